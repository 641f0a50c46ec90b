/*
 * Runs a switch behind a popup that covers the screen, in steps spread over several callbacks.
 * Show stores the callback and the earlier touch lock in the per-context CurtainState.
 * OnShowAnimationFinished takes the callback out and runs it, and a mode signal then starts the
 * timed hide. When that hide completes, the stored lock flag decides whether touches are released.
 */
#include "core/popups/curtain_popup.hpp"

#include "core/popups/locked_touches_view.hpp"
#include "core/popups/popup_signals.hpp"
#include "core/signals/app_signals.hpp"
#include "core/sound_system.hpp"
#include "core/ui/interaction.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/context.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/world.hpp"

namespace quorbel::qarn::ui {

namespace {
// The curtain's statics, per context, so a second game in one process starts clean.
struct CurtainState {
    eng::Handle<eng::Popup> popUp;
    std::function<void()> action;
    eng::Handle<LockedTouchesView> lockedTouchesView;
    bool previousIsLockedTouches = false;
};
CurtainState& state() { return eng::Context::current().service<CurtainState>(); }

LockedTouchesView* sceneTouchBlocker() {
    auto& s = state();
    // The search goes through the scene from its root, so the result is kept and the search
    // repeated only while the handle is empty.
    if (!s.lockedTouchesView) {
        std::vector<LockedTouchesView*> views;
        eng::world().root().componentsInChildren(views, true);
        if (!views.empty()) s.lockedTouchesView = views.front();
    }
    return s.lockedTouchesView.get();
}
}  // namespace

void CurtainPopup::load(const eng::Props& props) {
    PopupClosing::load(props);
    hidesTextHints_ = false;
    curtainStayClosedTime = props.get<float>("curtainStayClosedTime", curtainStayClosedTime);
}

void CurtainPopup::Show(Scene, Scene, std::function<void()> callbackAction) {
    auto& s = state();
    // Nothing here clears popUp, so even a hidden curtain turns a new call away until its node is
    // destroyed. The callback of a refused call is never run.
    if (s.popUp && !s.popUp->node().destroyed()) return;
    // Shown beside whatever is up, never as the current popup: a popup waiting in the queue
    // comes up after the switch as it would have before it.
    eng::Popup* popup = eng::popups().get(className);
    if (!popup) {
        // No curtain in the content: switch without one.
        if (callbackAction) callbackAction();
        return;
    }
    s.popUp = popup;
    s.action = std::move(callbackAction);
    auto* view = sceneTouchBlocker();
    // Read this before the lock signal goes out: LockedTouchesView::lock sets the same flag, and
    // the curtain would then take its own lock for an earlier one and leave touches locked at the
    // end. Without a blocker view it counts as unlocked.
    s.previousIsLockedTouches = view && view->IsLocked();
    signals::LockedTouchesSignal::dispatch();
    Interaction::SetVisibleHUDElements(false, 0.5f);
    SoundSystem::PlaySound("common_NewScene_Click_Sound");
    eng::popups().show(*popup, false);
}

bool CurtainPopup::IsHidden() {
    auto& s = state();
    if (!s.popUp || s.popUp->node().destroyed()) return true;
    return s.popUp->state() == eng::Popup::State::Hidden;
}

// Call it after Show, which overwrites the flag with the lock state it finds.
void CurtainPopup::SetUnlockedTouchesOnHideFinished() { state().previousIsLockedTouches = false; }

void CurtainPopup::onCreate() {
    BasePopup::onCreate();
    sceneTouchBlocker();
}

void CurtainPopup::onEnable() {
    PopupClosing::onEnable();
    listen<signals::MetaIsActiveSignal>([this] { OnModeActive(); });
    listen<signals::MergeIsActiveSignal>([this] { OnModeActive(); });
}

// The inherited handler is left out on purpose: it would switch closing by overlay tap back on.
void CurtainPopup::OnShowAnimationFinished() {
    // The switch may run its callback only once, whatever happens during it.
    auto action = std::exchange(state().action, {});
    if (action) action();
}

// The modes can report themselves active with no curtain up, so a hide is scheduled only for a
// visible one.
void CurtainPopup::OnModeActive() {
    if (auto* popup = node().component<eng::Popup>(); popup && popup->visible())
        startRoutine(hideAfterStay(curtainStayClosedTime));
}

eng::Task<> CurtainPopup::hideAfterStay(float seconds) {
    co_await eng::delay(seconds);
    HidePopup();
}

void CurtainPopup::HidePopup() {
    if (auto* popup = node().component<eng::Popup>()) eng::popups().hide(*popup, false);
}

void CurtainPopup::OnPopUpHideCompletedHandler() {
    Interaction::SetVisibleHUDElements(true, 0.5f);
    if (!state().previousIsLockedTouches) signals::UnlockedTouchesSignal::dispatch();
}

}  // namespace quorbel::qarn::ui
