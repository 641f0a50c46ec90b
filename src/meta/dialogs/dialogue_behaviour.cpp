/*
 * Ties the clips of a cutscene's dialogue track to the popup through signals. attach publishes
 * each part's controls and listens for the speech the popup asks for; onShowSpeech then moves the
 * playhead to the matching part, onStart sends its controls, and processFrame or onEnd leads to
 * reachEnd, which holds the cutscene if the part pauses and reports the end. _scheduledPause marks
 * a part held at its end and endPartSignalSent keeps the report to one for each run of the part.
 */
#include "meta/dialogs/dialogue_behaviour.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.hpp"
#include "engine/anim/timeline_player.hpp"
#include "engine/anim/timeline_tracks.hpp"
#include "engine/core/context.hpp"
#include "engine/scene/node.hpp"
#include "meta/meta_signals.hpp"

namespace quorbel::qarn::mg {
namespace {

struct CutsceneControls {
    std::map<std::string, ControlsInfo> byPart;
    eng::Handle<eng::TimelinePlayer> builtBy;
};
CutsceneControls& controlsService() { return eng::Context::current().service<CutsceneControls>(); }

// The part's own end is kept just inside the clip, so that holding there does not leave it.
constexpr double HOLD_BEFORE_END = 1e-3;

}  // namespace

// A flag left out of the clip counts as true, so a clip with only a name shows every element and
// pauses.
DialogueBehaviour::DialogueBehaviour(const nlohmann::json& clip) {
    name_ = clip.value("name", std::string());
    groupNameForAnimators = clip.value("groupNameForAnimators", std::string());
    controls_.hasToPause = clip.value("hasToPause", true);
    controls_.showCovers = clip.value("showCovers", true);
    controls_.showSkipButton = clip.value("showSkipButton", true);
    controls_.showSpeechBubble = clip.value("showSpeechBubble", true);
    controls_.showCharacters = clip.value("showCharacters", true);
}

void DialogueBehaviour::registerTrack() {
    eng::TimelineTracks::add("dialogue", [](const nlohmann::json& clip, const std::string&) {
        return std::make_unique<DialogueBehaviour>(clip);
    });
}

std::map<std::string, ControlsInfo>& DialogueBehaviour::cutsceneControlsDict() { return controlsService().byPart; }

void DialogueBehaviour::attach(eng::TimelinePlayer& player, const eng::Timeline::Track&,
                               const eng::Timeline::Clip& clip) {
    auto& service = controlsService();
    // The cutscene built last owns the dictionary.
    if (service.builtBy.get() != &player) {
        // The first part attached by a new player empties the dictionary and the player's other
        // parts add to it. Two parts with one name leave the controls of the later one.
        service.byPart.clear();
        service.builtBy = &player;
    }
    service.byPart[name_] = controls_;
    _director = &player;
    start_ = clip.start;
    end_ = clip.end;
    showSpeech_ = signals::ShowDialogSpeechSignal::connect([this](const std::string& name) { onShowSpeech(name); });
}

void DialogueBehaviour::onStart(eng::Node*) {
    if (_scheduledPause) return;  // back inside after holding at the end
    endPartSignalSent = false;
    signals::ControlDialogElementFromTimelineSignal::dispatch(controls_);
}

void DialogueBehaviour::processFrame(eng::Node*, double localTime) {
    // For a clip from 2 s to 5 s, a local time of 2.95 leaves 0.05 s and counts as the end. This
    // holds on each later frame in the window too, so reachEnd relies on its flags to act once.
    if (end_ - (start_ + localTime) <= END_WINDOW) reachEnd();
}

void DialogueBehaviour::onEnd(eng::Node*) {
    auto* director = _director.get();
    if (!director) return;
    const double now = director->time();
    if (_scheduledPause) {
        // Held at the end and now moved elsewhere: the hold is over.
        if (now < start_ || now >= end_) _scheduledPause = false;
        return;
    }
    // A long frame may carry the playhead over the end window: leaving past the end is reaching it.
    if (!endPartSignalSent && now >= end_ - END_WINDOW) reachEnd();
}

void DialogueBehaviour::reachEnd() {
    auto* director = _director.get();
    if (!director) return;
    // Only the part the dialogue is on reports or holds; parts jumped over do neither.
    if (!_dialogSpeechTextId.empty() && _dialogSpeechTextId != name_) return;
    if (controls_.hasToPause && !_scheduledPause) {
        // Set before the playhead moves, so that entering or leaving the clip because of the hold
        // is not taken for a new run.
        _scheduledPause = true;
        director->setTime(end_ - HOLD_BEFORE_END);
        director->pause();
        holdPoses(end_ - HOLD_BEFORE_END);
    }
    if (!endPartSignalSent && director->time() > 0) {
        // Set before the dispatch, because the popup may ask for the next speech inside it. If
        // that is this same part again, onShowSpeech clears the flag, and setting it afterwards
        // would silence the new run.
        endPartSignalSent = true;
        signals::EndCutscenePartSignal::dispatch(controls_.hasToPause);
    }
}

void DialogueBehaviour::holdPoses(double time) {
    auto* director = _director.get();
    const auto* timeline = director ? director->timeline() : nullptr;
    if (!timeline || groupNameForAnimators.empty()) return;
    const double partDuration = end_ - start_;
    const auto& tracks = timeline->tracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const auto& track = tracks[i];
        if (track.type != "animation" || track.groups.empty() || track.groups.front() != groupNameForAnimators)
            continue;
        auto* bound = director->trackBinding(i);
        auto* animator = bound ? bound->component<eng::Animator>() : nullptr;
        if (!animator) continue;
        for (const auto& clip : track.clips) {
            // The start is excluded and the end included, so where two clips meet the earlier one
            // gives the pose.
            if (!(clip.start < time && time <= clip.end) || !clip.data) continue;
            const auto state = clip.data->value("state", std::string());
            if (state.empty()) continue;
            const float length = animator->clipLength(state);
            // The state is taken to loop for the whole part: with a part of 5 s and a state of 2
            // s, the remainder is 1 s and the pose is taken at 0.5 of the clip.
            const float at = length > 0 ? static_cast<float>(std::fmod(partDuration, length) / length) : 0.f;
            animator->play(state, at);
        }
    }
}

void DialogueBehaviour::onShowSpeech(const std::string& name) {
    // Stored before the name check, since the other parts need it too: reachEnd uses it to keep
    // them quiet.
    _dialogSpeechTextId = name;
    if (name != name_) return;
    auto* director = _director.get();
    if (!director) return;
    // Both flags are cleared before the playhead moves; with the hold still set, onStart would
    // return early and the part's controls would not be sent.
    _scheduledPause = false;
    endPartSignalSent = false;
    director->setTime(start_);
    director->play();
}

}  // namespace quorbel::qarn::mg
