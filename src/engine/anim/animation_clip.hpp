#pragma once
// A clip: keyframed tracks of node properties below one root, and named events at times.
// Clips are data (content/animations/NAME.json, see docs/animation.md). Sampling a clip at a
// time sets every track's property to its value then; events are reported by the player.
// A track whose path names no node is a ContentError naming the clip's file and the key.

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/anim/ease.hpp"
#include "engine/core/handle.hpp"

namespace eng {

class Node;

class AnimationClip {
public:
    enum class Property { Position, X, Y, Scale, Rotation, Alpha, Color, Active, Sprite };

    struct Track {
        std::string path;  // below the animated root; empty for the root itself
        Property property = Property::Position;
        Ease ease = Ease::Linear;  // within each pair of keys
        std::vector<double> times;
        std::vector<glm::vec4> values;     // numbers, vectors, colours, flags
        std::vector<std::string> sprites;  // for sprite tracks
        std::string key;                   // "tracks[2]", for messages
    };
    struct Event {
        double time;
        std::string name;
    };

    /// The nodes a clip's tracks drive, resolved once per root.
    struct Binding {
        Handle<Node> root;
        std::vector<Handle<Node>> nodes;
        std::vector<long> stepShown;  // the key a sprite track last applied, so it applies once
    };

    /// Reads a clip; `where` names the file for errors.
    static AnimationClip parse(const nlohmann::json& data, std::string where);

    const std::string& where() const { return where_; }
    double length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<Track>& tracks() const { return tracks_; }
    const std::vector<Event>& events() const { return events_; }

    /// Resolves the tracks below `root`; ContentError naming the file and track if a path is missing.
    Binding bind(Node& root) const;
    /// Sets every bound property to its value at `time` (clamped to the clip).
    void sample(Binding& binding, double time) const;
    /// The events with time in (from, to], for a playhead moving forward inside one pass.
    template <class F>
    void eventsBetween(double from, double to, F&& fn) const {
        for (auto& e : events_)
            if (e.time > from && e.time <= to) fn(e);
    }

private:
    std::string where_;
    double length_ = 0;
    bool loop_ = false;
    std::vector<Track> tracks_;
    std::vector<Event> events_;
};

}  // namespace eng
