/*
 * Adds the meta layer's views to the engine's component registry, each C++ type under a string
 * name, and first has the dialogue behaviour register its track. It is one flat list run by a
 * single call, with no state kept here. A view that is not on the list gets no name from this
 * function.
 */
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
#include "meta/dialogs/speech_icon_view.hpp"
#include "meta/task_bar/no_orders_cell_view.hpp"
#include "meta/task_bar/order_cell_view.hpp"
#include "meta/task_bar/order_collect_resource_widget.hpp"
#include "meta/task_bar/order_widget_required_item.hpp"
#include "meta/task_bar/pocket_cell_view.hpp"
#include "meta/task_bar/ready_to_complete_cell_view.hpp"
#include "meta/task_bar/task_bar_controller.hpp"
#include "meta/task_bar/task_bar_scroll_controller.hpp"
#include "meta/task_bar/task_bar_task_cell_view.hpp"
#include "meta/task_bar/time_order_cell_view.hpp"
#include "meta/task_popup.hpp"
#include "meta/task_text_hint_performer.hpp"

namespace quorbel::qarn::mg {

// Call this before loading the first template that names one of these components, since a name can
// be looked up only once it has been entered.
void registerMetaComponents() {
    DialogueBehaviour::registerTrack();
    // The names are plain string literals, not derived from the types: renaming a class leaves its
    // key unchanged, and changing a key means changing each template that uses it.
    eng::ComponentRegistry::add<TaskBarScrollController>("TaskBarScrollController");
    eng::ComponentRegistry::add<TaskBarController>("TaskBarController");
    eng::ComponentRegistry::add<OrderCellView>("OrderCellView");
    eng::ComponentRegistry::add<TimeOrderCellView>("TimeOrderCellView");
    eng::ComponentRegistry::add<OrderWidgetRequiredItem>("OrderWidgetRequiredItem");
    // This type has no header of its own; it is declared next to OrderCollectResourceWidget, whose
    // chip flights it receives.
    eng::ComponentRegistry::add<OrderGetPropIndicator>("OrderGetPropIndicator");
    eng::ComponentRegistry::add<OrderCollectResourceWidget>("OrderCollectResourceWidget");
    eng::ComponentRegistry::add<ReadyToCompleteCellView>("ReadyToCompleteCellView");
    // The class body is empty, but it is still a distinct type and so needs its own entry.
    eng::ComponentRegistry::add<NoOrdersCellView>("NoOrdersCellView");
    eng::ComponentRegistry::add<PocketCellView>("PocketCellView");
    eng::ComponentRegistry::add<TaskBarTaskCellView>("TaskBarTaskCellView");
    eng::ComponentRegistry::add<SpeechIconView>("SpeechIconView");
    eng::ComponentRegistry::add<DialogPopup>("DialogPopup");
    eng::ComponentRegistry::add<ChapterStartedPopup>("ChapterStartedPopup");
    eng::ComponentRegistry::add<ChapterFinishedPopup>("ChapterFinishedPopup");
    eng::ComponentRegistry::add<ChapterRewardWidget>("ChapterRewardWidget");
    eng::ComponentRegistry::add<ChapterScreenCanvasController>("ChapterScreenCanvasController");
    eng::ComponentRegistry::add<TaskPopup>("TaskPopup");
    eng::ComponentRegistry::add<TaskTextHintPerformer>("TaskTextHintPerformer");
    eng::ComponentRegistry::add<CharacterView>("CharacterView");
    eng::ComponentRegistry::add<CharacterShadow>("CharacterShadow");
    eng::ComponentRegistry::add<BadgeView>("BadgeView");
    eng::ComponentRegistry::add<TasksAggregatorButton>("TasksAggregatorButton");
    eng::ComponentRegistry::add<TasksAggregatorPopup>("TasksAggregatorPopup");
    // The one entry whose type sits in the nested ui namespace; the key leaves that out.
    eng::ComponentRegistry::add<ui::TaskCellView>("TaskCellView");
}

}  // namespace quorbel::qarn::mg
