#include "meta/register_meta_components.hpp"

#include "engine/scene/component_registry.hpp"
#include "meta/aggregator/badge_view.hpp"
#include "meta/aggregator/task_cell_view.hpp"
#include "meta/aggregator/tasks_aggregator_button.hpp"
#include "meta/aggregator/tasks_aggregator_popup.hpp"
#include "meta/chapters/chapter_finished_popup.hpp"
#include "meta/chapters/chapter_reward_widget.hpp"
#include "meta/chapters/chapter_screen_canvas_controller.hpp"
#include "meta/chapters/chapter_started_popup.hpp"
#include "meta/characters/character_shadow.hpp"
#include "meta/characters/character_view.hpp"
#include "meta/dialogs/dialog_popup.hpp"
#include "meta/dialogs/dialogue_behaviour.hpp"
#include "meta/task_bar/task_bar_cell_view.hpp"
#include "meta/task_bar/task_bar_view.hpp"
#include "meta/task_popup.hpp"

namespace quorbel::qarn::mg {

void registerMetaComponents() {
    DialogueBehaviour::registerTrack();
    eng::ComponentRegistry::add<TaskBarView>("TaskBarView");
    eng::ComponentRegistry::add<TaskBarCellView>("TaskBarCellView");
    eng::ComponentRegistry::add<DialogPopup>("DialogPopup");
    eng::ComponentRegistry::add<ChapterStartedPopup>("ChapterStartedPopup");
    eng::ComponentRegistry::add<ChapterFinishedPopup>("ChapterFinishedPopup");
    eng::ComponentRegistry::add<ChapterRewardWidget>("ChapterRewardWidget");
    eng::ComponentRegistry::add<ChapterScreenCanvasController>("ChapterScreenCanvasController");
    eng::ComponentRegistry::add<TaskPopup>("TaskPopup");
    eng::ComponentRegistry::add<CharacterView>("CharacterView");
    eng::ComponentRegistry::add<CharacterShadow>("CharacterShadow");
    eng::ComponentRegistry::add<BadgeView>("BadgeView");
    eng::ComponentRegistry::add<TasksAggregatorButton>("TasksAggregatorButton");
    eng::ComponentRegistry::add<TasksAggregatorPopup>("TasksAggregatorPopup");
    eng::ComponentRegistry::add<ui::TaskCellView>("TaskCellView");
}

}  // namespace quorbel::qarn::mg
