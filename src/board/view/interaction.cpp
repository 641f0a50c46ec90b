#include "board/view/interaction.hpp"

#include "core/app_info.hpp"
#include "core/hud/info_message_controller.hpp"
#include "core/hud/top_panel_mb.hpp"
#include "core/popups/popup_signals.hpp"
#include "core/popups/throbber_popup.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/core/context.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/canvas_group.hpp"

namespace quorbel::qarn {

namespace {
// The running interface fade, per context.
struct HudFade {
    eng::Tween tween;
};
}  // namespace

void Interaction::onCreate() {
    // PENDING: the finger gate of the board and the map.
}

void Interaction::BlockUserInputWithThrobber() {
    if (auto* popup = eng::popups().get("ThrobberPopup")) eng::popups().show(*popup, false);
}

void Interaction::UnblockUserInputWithThrobber() { ui::ThrobberPopup::HidePopup(); }

void Interaction::SetVisibleHUDElements(bool isVisible, float duration) {
    auto* top = AppInfo::topPanelMB();
    if (!top || !top->node().parent()) return;
    auto* group = top->node().parent()->component<eng::CanvasGroup>();
    if (!group) return;
    auto& fade = eng::Context::current().service<HudFade>();
    fade.tween.kill();
    fade.tween = eng::tween::fade(*group, isVisible ? 1.f : 0.f, duration).setEase(eng::Ease::Linear);
}

bool Interaction::IsPopupOrMessageVisible() {
    return eng::popups().current() != nullptr || ui::InfoMessageController::IsShowing();
}

void Interaction::SetPlayerInputActivity(bool isActive) {
    // PENDING: the finger library's touch, hover and mouse input follow isActive.
    if (isActive)
        signals::UnlockedTouchesSignal::dispatch();
    else
        signals::LockedTouchesSignal::dispatch();
}

}  // namespace quorbel::qarn
