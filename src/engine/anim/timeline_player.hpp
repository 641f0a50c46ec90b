#pragma once
// Plays a Timeline below its node: tracks bind to nodes by path (or at run time by track
// name), clips run their behaviours, markers reach listeners and the AnimationEventReceivers
// on the marker track's node. A caller may rely on this: every clip the playhead enters gets
// onStart before processFrame and onEnd when it leaves, also when a frame or setTime jumps
// over the whole clip, and stop() ends every clip still running. Markers fire as playback
// passes them, not on setTime.
//
// Template properties: "cutscene" (a name under cutscenes/) or "timeline" (inline), "playOnEnable",
// "wrap" ("none": stop at the end, "hold": stay on the last frame, "loop"), "speed", "unscaled",
// "bindings" ({"track name": "path"}).

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/event_listeners.hpp"
#include "engine/anim/playable_behaviour.hpp"
#include "engine/anim/timeline.hpp"
#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"

namespace eng {

class TimelinePlayer : public Component {
public:
    enum class Wrap { None, Hold, Loop };

    Wrap wrap = Wrap::None;
    float speed = 1;
    bool playOnEnable = false;
    bool unscaled = false;

    void load(const eng::Props& props) override;
    void setTimeline(std::shared_ptr<const Timeline> timeline);
    const Timeline* timeline() const { return timeline_.get(); }

    void play();
    void pause();
    /// Ends every running clip and goes back to the start; listeners of stop hear it.
    void stop();
    /// Moves the playhead to `seconds` now, running the clips it enters, leaves or passes.
    void setTime(double seconds);
    double time() const { return time_; }
    double duration() const;
    bool playing() const { return playing_; }

    /// The index of the track so named (tracks of groups are listed flat, in file order).
    std::optional<std::size_t> findTrack(std::string_view name) const;
    /// The node a track is bound to once playing has begun; null if none.
    Node* trackBinding(std::size_t track) const;

    /// Binds the named track (or every track of the named group) to `node` from now on.
    void bind(std::string_view track, Node& node);
    /// Mutes or unmutes the named track or group; a muted track's running clips end.
    void mute(std::string_view trackOrGroup, bool muted);
    /// Makes the clips' behaviours afresh (after the timeline's data or bindings changed).
    void rebuild();

    [[nodiscard]] Connection listenMarkers(EventListeners::Fn fn) { return markers_.connect(std::move(fn)); }
    [[nodiscard]] Connection listenStopped(std::function<void()> fn) {
        return stopped_.connect([fn = std::move(fn)](const std::string&) { fn(); });
    }

protected:
    void onEnable() override;
    void onUpdate(float dt) override;
    void onDisable() override;

private:
    struct TrackState {
        Handle<Node> binding;
        bool muted = false;
        std::vector<std::unique_ptr<PlayableBehaviour>> behaviours;
        std::vector<bool> running;
    };

    void build();
    void evaluate(double from, double to);
    void fireMarkers(double from, double to);
    void endAll();
    void settle();
    void endTrack(TrackState& st, const Timeline::Track& track);
    bool mutedByName(const Timeline::Track& track) const;
    Node* resolve(const Timeline::Track& track);
    bool matches(const Timeline::Track& track, std::string_view name) const;

    std::shared_ptr<const Timeline> timeline_;
    std::vector<TrackState> tracks_;
    std::map<std::string, Handle<Node>, std::less<>> boundByName_;
    std::map<std::string, std::string, std::less<>> overridePaths_;
    std::map<std::string, bool, std::less<>> mutedNames_;
    double time_ = 0;
    bool playing_ = false;
    bool built_ = false;
    bool started_ = false;  // the clips under the playhead have been entered
    int evaluating_ = 0;
    bool stopPending_ = false;
    std::optional<double> seekPending_;
    EventListeners markers_, stopped_;
};

}  // namespace eng
