/*
 * Plays a click sound and dispatches the switch signal when the button is pressed, and matches the
 * button's visibility to the shown mode on every update. The button is found or added in load,
 * which must run before onEnable because that dereferences it.
 */
#include "board/view/play_board_button.hpp"

#include "core/game_mode_selector.hpp"
#include "core/signals/app_signals.hpp"
#include "core/sound_system.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"

namespace quorbel::qarn {

void PlayBoardButton::load(const eng::Props&) {
    button_ = node().component<eng::Button>();
    if (!button_) button_ = &node().addComponent<eng::Button>();
}

void PlayBoardButton::onEnable() {
    click_ = button_->onClick.connect([] {
        SoundSystem::PlaySound("common_Click_Sound");
        signals::SwitchToMergeSignal::dispatch();
    });
}

void PlayBoardButton::onDisable() { click_ = {}; }

void PlayBoardButton::onUpdate(float) {
    // Hidden, and out of the way of touches, while the board is shown.
    if (auto* group = node().component<eng::CanvasGroup>()) {
        // The mode is read afresh on each update, so no mode-change signal is needed here; a node
        // without a CanvasGroup is left as it is.
        const bool onMap = !GameModeSelector::IsShowMerge();
        group->alpha = onMap ? 1.0f : 0.0f;
        group->interactable = onMap;
        group->blocksRaycasts = onMap;
    }
}

}  // namespace quorbel::qarn
