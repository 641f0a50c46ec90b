/*
 * Runs one dialogue from Init to endOnce. Init asks for the cutscene, looks up its parts and shows
 * speech 0; after that ShowSpeech is reached by a tap through OnClickNext or by a part's end
 * through onEndPart, and running past the last speech leads to Complete. The cutscene's controls
 * decide which elements are up, and applyControls plays them as a routine that a newer part
 * replaces. closing_ and ended_ shut out taps and cutscene signals once the ending has begun, and
 * endOnce closes the action whether closeRoutine or onDisable gets there first.
 */
#include "meta/dialogs/dialog_popup.hpp"

#include <utility>

#include "core/game_play_statistics.hpp"
#include "core/sound_system.hpp"
#include "core/ui/interaction.hpp"
#include "engine/anim/animator.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/log.hpp"
#include "engine/locale/localisation.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/text/utf8.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "meta/dialogs/dialogue_behaviour.hpp"
#include "meta/dialogs/speech_icon_view.hpp"
#include "meta/meta_signals.hpp"

namespace quorbel::qarn::mg {
namespace {

std::size_t at(DialogElements e) { return static_cast<std::size_t>(e); }

struct ClipSource {
    AnimationClips clip;
    DialogElements element;
    const char* name;
};

// Init stores each length under the row's own clip value, so the order of the rows is free. A clip
// without a row keeps a length of 0, and applyControls would not wait for it.
constexpr std::array<ClipSource, 8> clipSources{{
    {AnimationClips::COVERS_SHOW, DialogElements::COVERS, "dialogCovers_show"},
    {AnimationClips::COVERS_HIDE, DialogElements::COVERS, "dialogCovers_hide"},
    {AnimationClips::SPEECH_BUBBLE_SHOW, DialogElements::SPEECH_BUBBLE, "dialogSpeechBubble_show"},
    {AnimationClips::SPEECH_BUBBLE_HIDE, DialogElements::SPEECH_BUBBLE, "dialogSpeechBubble_hide"},
    {AnimationClips::SKIP_BUTTON_SHOW, DialogElements::SKIP_BUTTON, "dialogSkipButton_show"},
    {AnimationClips::SKIP_BUTTON_HIDE, DialogElements::SKIP_BUTTON, "dialogSkipButton_hide"},
    {AnimationClips::CHARACTERS_SHOW, DialogElements::CHARACTERS, "dialogSpeechIcons_show"},
    {AnimationClips::CHARACTERS_HIDE, DialogElements::CHARACTERS, "dialogSpeechIcons_hide"},
}};

}  // namespace

void DialogPopup::load(const eng::Props& props) {
    PopupClosing::load(props);
    speechIconLeft = &eng::bindChild<SpeechIconView>(node(), "Container/Portraits/LeftPortrait");
    speechIconRight = &eng::bindChild<SpeechIconView>(node(), "Container/Portraits/RightPortrait");
    text_ = &eng::bindChild<eng::Label>(node(), "Container/Bubble/Text");
    nextArrow_ = &eng::bindNode(node(), "Container/Bubble/NextArrow");
    next_ = &eng::bindChild<eng::Button>(node(), "Container/NextButton");
    skip_ = &eng::bindChild<eng::Button>(node(), "Container/SkipButton");
    elements_[at(DialogElements::COVERS)] = &eng::bindNode(node(), "Container/Covers");
    elements_[at(DialogElements::SPEECH_BUBBLE)] = &eng::bindNode(node(), "Container/Bubble");
    elements_[at(DialogElements::CHARACTERS)] = &eng::bindNode(node(), "Container/Portraits");
    // Taken from the bound button, so skip_ has to be bound before this line.
    elements_[at(DialogElements::SKIP_BUTTON)] = &skip_->node();
    coversAnimator = &eng::bindChild<eng::Animator>(node(), "Container/Covers");
    speechBubbleAnimator = &eng::bindChild<eng::Animator>(node(), "Container/Bubble");
    speechIconsAnimator = &eng::bindChild<eng::Animator>(node(), "Container/Portraits");
    skipButtonAnimator = &eng::bindChild<eng::Animator>(node(), "Container/SkipButton");
}

void DialogPopup::SetButtonCallbacks() {
    PopupClosing::SetButtonCallbacks();
    click_ = next_->onClick.connect([this] { OnClickNext(); });
    skipClick_ = skip_->onClick.connect([this] { OnClickSkip(); });
}

void DialogPopup::onEnable() {
    PopupClosing::onEnable();
    listen<signals::EndCutscenePartSignal>([this](bool hasToPause) { onEndPart(hasToPause); });
    listen<signals::ControlDialogElementFromTimelineSignal>([this](const ControlsInfo& c) { onControls(c); });
    listen<signals::InvertDialogElementStateFromTimelineSignal>([this](DialogElements e) { invert(e); });
    Interaction::SetVisibleHUDElements(false, HIDE_HUD_SECONDS);
}

void DialogPopup::onDisable() {
    PopupClosing::onDisable();
    click_ = {};
    skipClick_ = {};
    // Removed by another popup or the scene: the dialogue still ends, once.
    endOnce();
}

// Needs load to have run, since it uses the portraits and animators at once. Clearing ended_,
// which starts as true, is what arms the popup: until then the signal handlers return early and
// endOnce does nothing.
void DialogPopup::Init(const Dialog& dialog, MetaActionLease lease) {
    dialog_ = dialog;
    lease_ = std::move(lease);
    closing_ = false;
    ended_ = false;
    finishedSent_ = false;
    speechIconLeft->Reset();
    speechIconRight->Reset();
    for (const auto& source : clipSources) {
        clipLengthDictionary[static_cast<std::size_t>(source.clip)] =
            animatorOf(source.element)->clipLength(source.name);
    }
    // The popup opens with every element up at once; the first part's controls take away what it does not need.
    for (auto* animator : {coversAnimator, speechBubbleAnimator, speechIconsAnimator, skipButtonAnimator})
        animator->play("show", 1);
    // The cutscene is built as it is added, and with it the controls of its parts.
    cutsceneView = {};
    {
        // The answer has to come inside the dispatch below, as the connection lasts only for this
        // block. With no answer for this dialogue's name the handle stays empty.
        const auto handed = signals::CutsceneShownSignal::connect([this](const std::string& id, DialogCutscene& v) {
            if (id == dialog_.name) cutsceneView = eng::Handle<DialogCutscene>(&v);
        });
        signals::TryAddedCutsceneSignal::dispatch(dialog_.name);
    }
    // Read after the dispatch, because attaching the cutscene's parts is what fills the
    // dictionary. One speech with a matching part is enough to count the dialogue as paced by a
    // cutscene.
    const auto& parts = DialogueBehaviour::cutsceneControlsDict();
    hasCutsceneParts_ = false;
    for (const auto& s : dialog_.speeches) hasCutsceneParts_ = hasCutsceneParts_ || parts.count(s.Text) > 0;
    ShowSpeech(0);
    services::GamePlayStatistics::DialogStart(dialog_.name);
    eng::logInfo("Dialog {} has started", dialog_.name);
    eng::spawn(fadeHudAgain(this));
}

// Static and given a handle, because the popup may be gone when the second is over. Init spawns it
// apart from the popup's own routines, so the stopRoutines of a new part does not cancel it.
eng::Task<> DialogPopup::fadeHudAgain(eng::Handle<DialogPopup> self) {
    co_await eng::delay(1.0);
    // A dialogue closed within the second keeps the HUD it gave back.
    if (auto* p = self.get(); p && !p->ended_ && !p->closing_)
        Interaction::SetVisibleHUDElements(false, HIDE_HUD_SECONDS);
}

// An index past the last speech ends the dialogue as finished: with 3 speeches, moving on from
// speech 2 asks for 3 and lands in Complete.
void DialogPopup::ShowSpeech(std::size_t index) {
    if (closing_ || ended_) return;
    index_ = index;
    if (index_ >= dialog_.speeches.size()) {
        Complete(false);
        return;
    }
    const auto& s = dialog_.speeches[index_];
    speechIconLeft->ShowLabelEvent();
    speechIconRight->ShowLabelEvent();
    nextArrow_->setActive(false);
    next_->interactable = false;
    const auto& parts = DialogueBehaviour::cutsceneControlsDict();
    // A speech with a part takes its controls. One without a part, in a dialogue where others have
    // them, leaves controls_ empty, so taps do nothing. If no speech has a part, the default
    // controls apply.
    if (const auto it = parts.find(s.Text); it != parts.end()) {
        controls_ = it->second;
    } else if (hasCutsceneParts_) {
        eng::logError("Can't find controls for {}. Wrong cutscene part name.", s.Text);
        controls_.reset();
        // Only skip can end it now: the button is there whatever the last part said.
        showElement(DialogElements::SKIP_BUTTON);
    } else {
        controls_ = ControlsInfo{};  // a dialogue without a cutscene waits for a tap on every speech
    }
    if (controls_) {
        if (controls_->showSpeechBubble) {
            auto& loc = eng::localisation();
            // A text without a translation is shown as its own id. Decoding first lets the typing
            // count code points, so a letter of several bytes is never cut in half.
            full_ = eng::decodeUtf8(loc.find(s.Text).value_or(s.Text));
            revealed_ = 0;
            typing_ = true;
            showLetters();
        }
        setPortraits(s, controls_->showCharacters);
    }
    next_->interactable = true;
    // The first speech sends nothing, so the cutscene is left to play from where it stands; a
    // later one sends it to the start of the part with this name.
    if (index_ > 0) signals::ShowDialogSpeechSignal::dispatch(s.Text);
}

void DialogPopup::setPortraits(const Speech& s, bool full) {
    // A part that shows the characters sets both sides up afresh; one that does not only moves
    // the name plate and the speaker's step forward.
    for (auto [view, icon] : {std::pair{speechIconLeft, &s.IconLeft}, std::pair{speechIconRight, &s.IconRight}}) {
        if (full) {
            view->Init(*icon);
        } else {
            view->SetLabel(icon->CharacterTextId);
            view->SetIsActiveSpeeker(icon->IsActive);
        }
        if (!s.Visibility) view->EndAnimatedEvent();
    }
}

bool DialogPopup::IsAnimatingText() const { return typing_; }

void DialogPopup::onUpdate(float dt) {
    // An element whose hide has played out is switched off, so the hidden skip button takes no taps.
    // The portraits take none and stay on: switching them off would reset their own animators to
    // unseen, and a cutscene that sets them aside for a moment would bring back only the name plate.
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        const auto element = static_cast<DialogElements>(i);
        if (element == DialogElements::CHARACTERS) continue;
        auto* n = elements_[i].get();
        if (n && n->activeSelf() && animatorOf(element)->isInState("idle")) n->setActive(false);
    }
    // The loop above has to run while closing too, since it switches off the elements that the
    // ending hides; only the typing stops here.
    if (!typing_ || closing_) return;
    // At 0.05 s a character, a frame of 0.1 s adds 2 and a line of 10 takes half a second. The
    // fraction is kept between frames, so short frames still add up.
    revealed_ = std::min(static_cast<float>(full_.size()), revealed_ + dt / CHAR_TIME);
    showLetters();
    if (revealed_ >= static_cast<float>(full_.size())) completeLetters();
}

void DialogPopup::showLetters() {
    // The rest of the line is laid out unseen, so the words never jump to another line.
    const auto count = std::min(full_.size(), static_cast<std::size_t>(revealed_));
    const std::u32string_view all(full_);
    std::string text = eng::encodeUtf8(all.substr(0, count));
    if (count < full_.size()) text += "<color=#00000000>" + eng::encodeUtf8(all.substr(count)) + "</color>";
    text_->setText(text);
}

void DialogPopup::completeLetters() {
    if (!typing_) return;
    typing_ = false;
    revealed_ = static_cast<float>(full_.size());
    showLetters();
    ShowNextButton();
}

void DialogPopup::ShowNextButton() {
    if (currentWaitsForTap()) nextArrow_->setActive(true);
}

bool DialogPopup::currentWaitsForTap() const { return controls_ && controls_->hasToPause; }

// Parts that do not wait ignore taps, as onEndPart moves them on.
void DialogPopup::OnClickNext() {
    if (closing_ || ended_ || !currentWaitsForTap()) return;
    SoundSystem::PlaySound("common_CutScene_Dialogue_Sound");
    if (typing_) {
        completeLetters();
        return;
    }
    ShowSpeech(index_ + 1);
}

// A part that pauses reports its end too, but there the tap decides when to go on.
void DialogPopup::onEndPart(bool hasToPause) {
    if (closing_ || ended_ || hasToPause) return;
    if (index_ < dialog_.speeches.size()) ShowSpeech(index_ + 1);
}

// The guard has to come before stopRoutines: a late part would otherwise stop closeRoutine and
// leave the popup up.
void DialogPopup::onControls(const ControlsInfo& controls) {
    if (closing_ || ended_) return;
    // Each part restarts the elements' choreography.
    stopRoutines();
    startRoutine(applyControls(controls));
}

// Takes its controls by value, as the routine outlives the signal that brought them. Hides come
// before shows, and a wait follows only a clip that was really started, so a part that changes
// nothing passes without delay. With everything up, all flags false and hide clips of 0.4 s for
// the characters and 0.3 s for the covers, the bubble and covers start to go at 0.2 s and the
// routine ends at 0.5 s.
eng::Task<> DialogPopup::applyControls(ControlsInfo c) {
    using E = DialogElements;
    using C = AnimationClips;
    if (!c.showSkipButton) hideElement(E::SKIP_BUTTON);
    if (!c.showCharacters && hideElement(E::CHARACTERS)) co_await eng::delay(clipLength(C::CHARACTERS_HIDE) * 0.5f);
    if (!c.showSpeechBubble) hideElement(E::SPEECH_BUBBLE);
    if (!c.showCovers && hideElement(E::COVERS)) co_await eng::delay(clipLength(C::COVERS_HIDE));
    if (c.showCovers && showElement(E::COVERS)) co_await eng::delay(clipLength(C::COVERS_SHOW));
    // The bubble's wait is half the skip button's show, not its own.
    if (c.showSpeechBubble && showElement(E::SPEECH_BUBBLE))
        co_await eng::delay(clipLength(C::SKIP_BUTTON_SHOW) * 0.5f);
    if (c.showCharacters) showElement(E::CHARACTERS);
    if (c.showSkipButton) showElement(E::SKIP_BUTTON);
}

float DialogPopup::clipLength(AnimationClips clip) const {
    return clipLengthDictionary[static_cast<std::size_t>(clip)];
}

// Callers use the result without a check, so a new element needs its own case here.
eng::Animator* DialogPopup::animatorOf(DialogElements element) const {
    switch (element) {
        case DialogElements::COVERS:
            return coversAnimator;
        case DialogElements::SPEECH_BUBBLE:
            return speechBubbleAnimator;
        case DialogElements::CHARACTERS:
            return speechIconsAnimator;
        case DialogElements::SKIP_BUTTON:
            return skipButtonAnimator;
    }
    return nullptr;
}

bool DialogPopup::elementShown(DialogElements element) const { return animatorOf(element)->isInState("show"); }

// The node is switched on before the clip plays, since onUpdate may have switched it off after the
// last hide. An element already in its show state is left alone, so its clip does not start over.
bool DialogPopup::showElement(DialogElements element) {
    auto* n = elements_[at(element)].get();
    if (!n || elementShown(element)) return false;
    n->setActive(true);
    animatorOf(element)->play("show");
    return true;
}

// Only starts the clip; onUpdate switches the node off once its animator is idle.
bool DialogPopup::hideElement(DialogElements element) {
    if (!elementShown(element)) return false;
    animatorOf(element)->play("hide");
    return true;
}

void DialogPopup::invert(DialogElements element) {
    if (closing_ || ended_) return;
    if (elementShown(element))
        hideElement(element);
    else
        showElement(element);
}

void DialogPopup::OnClickSkip() {
    if (closing_ || ended_) return;
    SoundSystem::PlaySound("common_Close_Sound");
    services::GamePlayStatistics::SkipDialog(dialog_.name);
    Complete(true);
}

// closing_ is set first, so a second tap, a Hide or a part's signal during the closing is ignored.
// The old routines are stopped before closeRoutine starts, or it would be stopped with them.
void DialogPopup::Complete(bool isSkipped) {
    if (closing_ || ended_) return;
    closing_ = true;
    services::GamePlayStatistics::DialogEnd(dialog_.name, isSkipped);
    eng::logInfo("Dialog {} has ended. Skip == {}", dialog_.name, isSkipped);
    click_ = {};
    skipClick_ = {};
    stopRoutines();
    startRoutine(closeRoutine());
}

eng::Task<> DialogPopup::closeRoutine() {
    co_await applyControls(ControlsInfo{false, false, false, false, false});
    // Set before the signal goes out, so an endOnce reached from a listener or from the hide below
    // does not send it again.
    finishedSent_ = true;
    signals::DialogFinishedSignal::dispatch(dialog_.name);
    PopupClosing::Hide();
    endOnce();
}

// Before the end this only starts Complete, and during the closing it changes nothing, as
// closeRoutine will hide the popup itself.
void DialogPopup::Hide() {
    if (ended_) {
        PopupClosing::Hide();
        return;
    }
    Complete(false);
}

// Marks the end before anything else, so a call that comes back here through a signal returns at
// once.
void DialogPopup::endOnce() {
    if (ended_) return;
    ended_ = true;
    // The name and the HUD choice are taken before the signals: once the cutscene is removed its
    // handle may be empty, and that would read as a dialogue without a cutscene.
    const auto id = dialog_.name;
    // Without a cutscene view the HUD comes back.
    const bool hudBack = !cutsceneView || cutsceneView->showTopHudAndTaskIconsOnFinished;
    // closeRoutine has normally sent this already; it goes out here when the popup is disabled
    // before that point.
    if (!std::exchange(finishedSent_, true)) signals::DialogFinishedSignal::dispatch(id);
    // The next action may start inside this call.
    lease_.finish();
    signals::TryRemoveCutsceneSignal::dispatch(id);
    if (hudBack) Interaction::SetVisibleHUDElements(true, HIDE_HUD_SECONDS);
}

}  // namespace quorbel::qarn::mg
