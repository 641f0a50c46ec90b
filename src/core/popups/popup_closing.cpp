/*
 * Connects a framework popup's events to virtual handlers that subclasses replace or extend. A
 * close normally runs from OnClickClose through PlayHideAnimation, which makes the buttons inert,
 * plays the closing clip and calls Hide after its length. The popup manager then hides the popup,
 * and its hideCompleted event leads to OnPopUpHideCompletedHandler, which moves the queue on. An
 * override that does not call the base handler drops that step for its popup.
 */
#include "core/popups/popup_closing.hpp"

#include "core/popups/popup_signals.hpp"
#include "core/popups/tutorial_popup_close_blocker.hpp"
#include "core/sound_system.hpp"
#include "core/util/util.hpp"
#include "engine/anim/animator.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/log.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/click_area.hpp"

namespace quorbel::qarn::ui {

void PopupClosing::load(const eng::Props& props) {
    closeButtonPath_ = props.get<std::string>("closeButton", closeButtonPath_);
    overlayCloses_ = props.get<bool>("overlayCloses", overlayCloses_);
}

// popUp_ is filled in onEnable, so before that the component is looked up on the node.
eng::Popup* PopupClosing::popUp() const { return popUp_ ? popUp_.get() : node().component<eng::Popup>(); }

void PopupClosing::onCreate() {
    // An empty path or a missing node leaves the popup without a close button, and
    // SetButtonCallbacks then connects nothing.
    if (eng::Node* close = closeButtonPath_.empty() ? nullptr : node().findTail(closeButtonPath_))
        _closeButton = close->component<eng::Button>();
    animator = node().component<eng::Animator>();
    std::vector<eng::Button*> all;
    node().componentsInChildren(all, true);
    for (auto* b : all) buttons.emplace_back(b);
}

void PopupClosing::onEnable() {
    // PlayHideAnimation does nothing while this is set, so a popup enabled a second time could not
    // close if it stayed true.
    _isHideAnimationPlaying = false;
    if (hidesTextHints_) signals::HideTextHintMessageSignal::dispatch(true);
    popUp_ = node().component<eng::Popup>();
    // onDisable leaves these connections alone, so without the clear a second enable would run
    // each handler twice.
    popupEvents_.clear();
    if (auto* p = popUp_.get()) {
        popupEvents_.push_back(p->hideCompleted.connect([this] { OnPopUpHideCompletedHandler(); }));
        popupEvents_.push_back(p->showStarted.connect([this] { OnShowAnimationStarted(); }));
        popupEvents_.push_back(p->showFinished.connect([this] { OnShowAnimationFinished(); }));
        popupEvents_.push_back(p->hideStarted.connect([this] { OnHideAnimationStarted(); }));
        _canvasGroup = p->node().component<eng::CanvasGroup>();
        if (eng::Node* overlay = p->overlay())
            if (auto* tap = overlay->component<eng::ClickArea>())
                popupEvents_.push_back(tap->onClick.connect([this] {
                    if (auto* q = popUp_.get()) q->clickOverlay();
                }));
    }
    SetButtonCallbacks();
}

void PopupClosing::onDisable() { closeClick_.reset(); }

void PopupClosing::onDestroy() { UnsubscribeOnHideComplete(); }

void PopupClosing::UnsubscribeOnHideComplete() { popupEvents_.clear(); }

void PopupClosing::SetButtonCallbacks() {
    if (auto* close = _closeButton.get()) closeClick_ = close->onClick.connect([this] { OnClickClose(); });
}

void PopupClosing::OnClickClose() {
    SoundSystem::PlaySound("common_Close_Sound");
    if (auto* close = _closeButton.get()) close->interactable = false;
    PlayHideAnimation();
}

void PopupClosing::PlayHideAnimation() {
    // A second call during the close must not start another clip and another timed Hide.
    if (!popUp_ || _isHideAnimationPlaying) return;
    _isHideAnimationPlaying = true;
    // A closing popup takes no more taps: a second tap on its button during the close would
    // run the button's action again.
    BlockAllPopupInteractions();
    auto* anim = animator.get();
    if (!anim || !anim->controller()) {
        Hide();
        return;
    }
    for (const auto& state : anim->controller()->states()) {
        // The first state with a clip and a matching prefix wins, so a name such as
        // popUp_close_fast would also do. The wait lasts as long as that clip.
        if (!state.clip || !state.name.starts_with(POPUP_CLOSE)) continue;
        anim->play(state.name);
        startRoutine(hideAfter(anim->clipLength(state.name)));
        return;
    }
    // Without its clip the popup would stay open for ever: say so, and close it anyway.
    util::DebugLogError("Wrong animation clip name. All close animator clip names should start with 'popUp_close'");
    Hide();
}

eng::Task<> PopupClosing::hideAfter(float seconds) {
    co_await eng::delay(seconds);
    Hide();
}

void PopupClosing::Hide() {
    if (auto* p = popUp_.get()) eng::popups().hide(*p, false);
}

void PopupClosing::InstantHide() {
    if (auto* p = popUp_.get()) eng::popups().hide(*p, true);
}

// The subclass hook runs first, so its finishing work is done before the next popup or meta action
// is asked for.
void PopupClosing::OnPopUpHideCompletedHandler() {
    OnHideAnimationFinished();
    signals::StartNextAction::dispatch(false);
}

// Overlay taps stay off while the popup opens; OnShowAnimationFinished sets the final choice.
void PopupClosing::OnShowAnimationStarted() {
    if (auto* p = popUp_.get()) p->setHideOnOverlayClick(false);
}

void PopupClosing::OnShowAnimationFinished() {
    // With an active tutorial blocker the call below is skipped, so the false set when the show
    // began still stands.
    if (auto* blocker = node().component<tutorial::TutorialPopupCloseBlocker>(); blocker && blocker->blockIsActive)
        closeOnOverlayBlockedByTutorial = true;
    if (!closeOnOverlayBlockedByTutorial)
        if (auto* p = popUp_.get()) p->setHideOnOverlayClick(overlayCloses_);
}

// Covers a close that reaches Hide or InstantHide without PlayHideAnimation; after
// PlayHideAnimation it changes nothing further.
void PopupClosing::OnHideAnimationStarted() { BlockAllPopupInteractions(); }

void PopupClosing::BlockAllPopupInteractions() {
    for (auto& b : buttons)
        if (auto* button = b.get()) button->interactable = false;
    if (auto* group = _canvasGroup.get()) group->interactable = false;
}

void PopupClosing::ReInitOverlayAndContainer(eng::Node* overlay, eng::Node* container) {
    if (auto* p = popUp_.get()) p->setOverlayAndContainer(overlay, container);
}

void PopupClosing::announce(eng::Popup* popup) { signals::OnShowPopup::dispatch(popup); }

}  // namespace quorbel::qarn::ui
