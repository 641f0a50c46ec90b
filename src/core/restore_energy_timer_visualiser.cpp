/*
 * Shows a timer's remaining time on the child node "Label" over this node's own image, and
 * announces itself by signal. Enabling and a reinitialised game state both run the same
 * hide-then-register sequence, so the display restarts from the current save.
 */
#include "core/restore_energy_timer_visualiser.hpp"

#include "core/app_info.hpp"
#include "core/signals/app_signals.hpp"
#include "core/util/util.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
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
    // Showing switches the background back on, which hideTimerGO may have switched off.
    if (!isVisible) show();
    showText(util::fmtTimeInSeconds(timer.getRemainingSecs()));
}

void RestoreEnergyTimerVisualiser::show() {
    ATimerVisualiser::show();
    if (auto* bg = node().component<eng::Image>()) bg->setEnabled(true);
}

void RestoreEnergyTimerVisualiser::hide() {
    ATimerVisualiser::hide();
    util::DebugMark();
    // The order matters: energy is asked about only once the save is ready. Otherwise the text and
    // background are left as the base class leaves them.
    if (!db::GameState::isSyncReady() || AppInfo::IsEnergyFullyRestored()) hideTimerGO();
}

void RestoreEnergyTimerVisualiser::hideTimerGO() {
    util::DebugMark();
    showText("");
    if (auto* bg = node().component<eng::Image>()) bg->setEnabled(false);
}

// Switches the whole label node, whereas hideTimerGO only empties its text.
void RestoreEnergyTimerVisualiser::setTimerLabelActive(bool active) {
    if (auto* label = node().find("Label")) label->setActive(active);
}

// Without the child or its label component, the text is silently dropped.
void RestoreEnergyTimerVisualiser::showText(const std::string& text) {
    if (auto* label = node().find("Label"))
        if (auto* l = label->component<eng::Label>()) l->setText(text);
}

}  // namespace quorbel::qarn
