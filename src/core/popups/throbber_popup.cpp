/*
 * Keeps one busy spinner on screen and locks touches while it is enabled. The context holds a
 * handle to the spinner enabled last; Show and HidePopup go through live() to find it, so callers
 * need not keep a pointer. Enabling takes the touch lock and starts the rotation, and disabling
 * undoes both.
 */
#include "core/popups/throbber_popup.hpp"

#include "core/popups/locked_touches_view.hpp"
#include "core/popups/popup_signals.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/core/context.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/props.hpp"

namespace quorbel::qarn::ui {

namespace {
struct ThrobberState {
    eng::Handle<eng::Popup> popUp;
};
ThrobberState& state() { return eng::Context::current().service<ThrobberState>(); }
}  // namespace

void ThrobberPopup::load(const eng::Props& props) {
    PopupClosing::load(props);
    hidesTextHints_ = false;
    rotationTime = props.get<float>("rotationTime", rotationTime);
    trobberPath_ = props.get<std::string>("trobber", trobberPath_);
}

// Any state but Hidden counts as live as long as the node has not been destroyed, so Show hands
// back the existing spinner instead of stacking another.
eng::Popup* ThrobberPopup::live() {
    auto& s = state();
    if (s.popUp && !s.popUp->node().destroyed() && s.popUp->state() != eng::Popup::State::Hidden) return s.popUp.get();
    return nullptr;
}

eng::Popup* ThrobberPopup::Show() {
    if (auto* alive = live()) return alive;
    eng::Popup* popup = eng::popups().get(className);
    if (!popup) return nullptr;
    // Shown without being made current, so it leaves the current popup's place alone.
    eng::popups().show(*popup, false);
    return popup;
}

void ThrobberPopup::HidePopup() {
    if (auto* alive = live()) eng::popups().hide(*alive, false);
}

void ThrobberPopup::onEnable() {
    PopupClosing::onEnable();
    state().popUp = node().component<eng::Popup>();
    // Must be read before the lock signal below: afterwards the answer would be yes every time,
    // and onDisable would never unlock.
    touchesWereLocked_ = LockedTouchesView::SceneIsLocked();
    signals::LockedTouchesSignal::dispatch();
    auto& spinner = eng::bindNode(node(), trobberPath_);
    spinner.setRotation(0);
    // A full turn each time, not the short way back to 0.
    tween_ = eng::tween::rotate(spinner, -360.f, rotationTime).setEase(eng::Ease::Linear).setLoops(-1);
}

void ThrobberPopup::onDisable() {
    PopupClosing::onDisable();
    if (!touchesWereLocked_) signals::UnlockedTouchesSignal::dispatch();
    tween_.kill();
}

void ThrobberPopup::SetBusy(bool busy, const std::function<void(bool)>& custom) {
    // A custom handler replaces the spinner completely; neither Show nor HidePopup is called.
    if (custom) {
        custom(busy);
    } else if (busy) {
        Show();
    } else {
        HidePopup();
    }
}

}  // namespace quorbel::qarn::ui
