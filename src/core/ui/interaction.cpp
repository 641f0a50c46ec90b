#include "core/ui/interaction.hpp"

#include <type_traits>

#include "core/app_info.hpp"
#include "core/game_mode_selector.hpp"
#include "core/hud/bottom_panel_mb.hpp"
#include "core/hud/info_message_controller.hpp"
#include "core/hud/top_panel_mb.hpp"
#include "core/popups/popup_signals.hpp"
#include "core/popups/throbber_popup.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/context.hpp"
#include "engine/input/fingers.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"

namespace quorbel::qarn {

bool Interaction::IsPopupShown() {
    auto* popup = eng::popups().current();
    return popup && popup->visible();
}

namespace {
// The running interface fade, per context.
struct HudFade {
    eng::Tween tween;
};
}  // namespace

bool Interaction::IsPopupOrMessageVisible() { return IsPopupShown() || ui::InfoMessageController::IsShowing(); }

void Interaction::BlockUserInputWithThrobber() { ui::ThrobberPopup::Show(); }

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

void Interaction::SetPlayerInputActivity(bool isActive) {
    // Switching the finger library off also lifts any finger still down, so a chip in the air
    // goes back to its cell.
    eng::fingers().setEnabled(isActive);
    if (!isActive)
        signals::LockedTouchesSignal::dispatch();
    else if (eng::fingers().enabled())  // a hold still keeps the input, and the touches, locked
        signals::UnlockedTouchesSignal::dispatch();
}

namespace {
// How many holds live, by context so a second game in one process starts with none.
struct InputHolds {
    int count = 0;
};
}  // namespace

Interaction::InputHold::InputHold() : lock_(std::make_unique<eng::Fingers::Lock>()) {
    if (++eng::Context::current().service<InputHolds>().count == 1) signals::LockedTouchesSignal::dispatch();
}

Interaction::InputHold::~InputHold() { release(); }

Interaction::InputHold& Interaction::InputHold::operator=(InputHold&& other) noexcept {
    if (this != &other) {
        release();
        lock_ = std::move(other.lock_);
    }
    return *this;
}

void Interaction::InputHold::release() {
    if (!lock_) return;
    lock_.reset();
    // A hold outliving its game (a routine's frame freed at shutdown) has nobody to tell.
    if (!eng::Context::exists()) return;
    auto& context = eng::Context::current();
    // Nor does one given back while the game closes: nothing may start from it then.
    const auto* world = context.world.get();
    if (--context.service<InputHolds>().count == 0 && eng::fingers().enabled() && world && !world->shuttingDown())
        signals::UnlockedTouchesSignal::dispatch();
}

void Interaction::SetBottomPanelInteractable(bool isInteractable) {
    auto* panel = AppInfo::bottomPanelMB();
    if (!panel) return;
    if (auto* group = panel->node().component<eng::CanvasGroup>()) group->interactable = isInteractable;
}

eng::Task<> Interaction::WaitForButtonAnimationRoutine(const eng::Button& button, float timeScaleKoef) {
    const float seconds = button.clickAnimationSeconds() * timeScaleKoef;
    if (seconds > 0) co_await eng::delay(seconds);
}

template <class Out>
void Interaction::relay(const eng::Finger& f) {
    // Any touch on the map moves a waiting tutorial step on, even one a popup swallows.
    constexpr bool touches =
        std::is_same_v<Out, InteractionFingerTapSignal> || std::is_same_v<Out, InteractionFingerDownSignal>;
    if (touches && !AppInfo::TutorialIsDisabled() && GameModeSelector::IsShowMeta())
        signals::TapAnyTutorialSignal::dispatch("meta");
    if (IsPopupOrMessageVisible()) {
        InteractionShowPopupSignal::dispatch();
        return;
    }
    Out::dispatch(f);
}

void Interaction::onEnable() {
    listen<eng::FingerTapSignal>([this](const eng::Finger& f) { relay<InteractionFingerTapSignal>(f); });
    listen<eng::FingerSwipeSignal>([this](const eng::Finger& f) { relay<InteractionFingerSwipeSignal>(f); });
    listen<eng::FingerDownSignal>([this](const eng::Finger& f) { relay<InteractionFingerDownSignal>(f); });
    listen<eng::FingerUpdateSignal>([this](const eng::Finger& f) { relay<InteractionFingerUpdateSignal>(f); });
    listen<eng::FingerUpSignal>([this](const eng::Finger& f) { relay<InteractionFingerUpSignal>(f); });
}

}  // namespace quorbel::qarn
