#include "core/restore_energy_timer_visualiser.hpp"

#include "core/app_info.hpp"
#include "core/signals/app_signals.hpp"
#include "core/util/util.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn {

void RestoreEnergyTimerVisualiser::onEnable() {
    hide();
    registerThis();
    listen<signals::GameStateReinitializedSignal>([this] {
        hide();
        registerThis();
    });
}

void RestoreEnergyTimerVisualiser::onDisable() { ATimerVisualiser::onDisable(); }

void RestoreEnergyTimerVisualiser::registerThis() {
    signals::binding::RegisterRestoreEnergyTimerVisualiserSignal::dispatch(
        eng::Handle<RestoreEnergyTimerVisualiser>(this));
}

void RestoreEnergyTimerVisualiser::render(const db::orm::QarnTimer& timer, const ATimeConsumer& kind) {
    if (!isVisible) show();
    showText(util::fmtTimeInSeconds(timer.getRemainingSecs()));
}

void RestoreEnergyTimerVisualiser::show() {
    ATimerVisualiser::show();
    // PENDING: the HUD's label background becomes visible.
}

void RestoreEnergyTimerVisualiser::hide() {
    ATimerVisualiser::hide();
    util::DebugMark();
    if (!db::GameState::isSyncReady() || AppInfo::IsEnergyFullyRestored()) hideTimerGO();
}

void RestoreEnergyTimerVisualiser::hideTimerGO() {
    util::DebugMark();
    showText("");
    // PENDING: the HUD's label background is hidden.
}

void RestoreEnergyTimerVisualiser::setTimerLabelActive(bool active) {
    // PENDING: the label's node follows `active`.
}

void RestoreEnergyTimerVisualiser::showText(const std::string& text) {
    // PENDING: the HUD's label shows `text`.
}

}  // namespace quorbel::qarn
