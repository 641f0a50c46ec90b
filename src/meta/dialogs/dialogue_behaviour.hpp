#pragma once
// One part of a dialogue's cutscene: a clip of the cutscene's "dialogue" track named like the
// speech it plays with. When it begins it tells the popup which elements to show; near its end it
// reports the end of the part, and a part that pauses holds the cutscene at its end, with the
// animated figures of its group kept in the pose they had, until the popup asks for the next part.
// Crossing the end in one long frame counts as reaching it. The parts' controls are published by
// part name as soon as the cutscene is built.

#include <map>
#include <string>

#include "engine/anim/playable_behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/signals/signal.hpp"
#include "meta/dialogs/dialog.hpp"

namespace quorbel::qarn::mg {

class DialogueBehaviour : public eng::PlayableBehaviour {
public:
    /// Seconds before a part's end at which it reports its end.
    static constexpr double END_WINDOW = 0.1;

    /// The clip's data: "name" (the speech's text id), the five control flags, and
    /// "groupNameForAnimators" (the group track whose animation tracks hold their pose).
    explicit DialogueBehaviour(const nlohmann::json& clip);
    /// Registers the "dialogue" track type.
    static void registerTrack();
    /// The controls of every part of the cutscene built last, by part name.
    static std::map<std::string, ControlsInfo>& cutsceneControlsDict();

    void attach(eng::TimelinePlayer& player, const eng::Timeline::Track& track,
                const eng::Timeline::Clip& clip) override;
    void onStart(eng::Node* binding) override;
    void processFrame(eng::Node* binding, double localTime) override;
    void onEnd(eng::Node* binding) override;

    const ControlsInfo& controls() const { return controls_; }

private:
    void reachEnd();
    void holdPoses(double time);
    void onShowSpeech(const std::string& name);

    std::string name_;
    std::string groupNameForAnimators;
    ControlsInfo controls_;
    double start_ = 0, end_ = 0;
    bool endPartSignalSent = false;
    bool _scheduledPause = false;
    std::string _dialogSpeechTextId;
    eng::Handle<eng::TimelinePlayer> _director;
    eng::Connection showSpeech_;
};

}  // namespace quorbel::qarn::mg
