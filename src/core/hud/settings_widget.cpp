/*
 * Shows or hides one button on the mode switch signals, with a cancellable delay before showing,
 * and opens a popup on its click.
 */
#include "core/hud/settings_widget.hpp"

#include "core/popups/settings_popup.hpp"
#include "core/signals/app_signals.hpp"
#include "core/sound_system.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/scene/bind.hpp"
#include "engine/ui/button.hpp"

namespace quorbel::qarn::ui {

void SettingsWidget::onCreate() { settingsButton = &eng::bindChild<eng::Button>(node(), "SettingsButton"); }

void SettingsWidget::onEnable() {
    click_ = settingsButton->onClick.connect([this] { ClickHandler(); });
    listen<signals::SwitchToMetaSignal>([this] { startRoutine(showLater()); });
    // Stopping the routines cancels a showLater still waiting: a switch to the board 0.3 s after
    // one to the map would otherwise be followed by the button appearing over the board.
    listen<signals::SwitchToMergeSignal>([this] {
        stopRoutines();
        renderButton(false);
    });
}

void SettingsWidget::onDisable() { click_.reset(); }

eng::Task<> SettingsWidget::showLater() {
    co_await eng::delay(0.5);
    renderButton(true);
}

void SettingsWidget::renderButton(bool flag) { settingsButton->node().setActive(flag); }

void SettingsWidget::ClickHandler() {
    SoundSystem::PlaySound("common_Click_Sound");
    SettingsPopup::Show(true, true, SettingsPopup::TargetCanvases::Default);
}

}  // namespace quorbel::qarn::ui
