/*
 * Passes the HUD's task button requests straight on to the popup opener and the meta actions
 * queue, adding no checks.
 */
#include "meta/meta_task_buttons.hpp"

#include "engine/scene/node.hpp"
#include "meta/aggregator/tasks_aggregator_button.hpp"
#include "meta/meta_actions_system.hpp"
#include "meta/task_popup_opener.hpp"

namespace quorbel::qarn::mg {

void MetaTaskButtons::ShowAggregator() { TaskPopupOpener::ShowAggregator(); }

void MetaTaskButtons::Show(const std::string& taskTextID) { TaskPopupOpener::Show(taskTextID); }

bool MetaTaskButtons::isQueueEmpty() const { return MetaActionsSystem::isQueueEmpty(); }

// The answer rests on the node's components alone: any node carrying a TasksAggregatorButton
// counts.
bool MetaTaskButtons::handlesItsOwnTap(const eng::Node& button) const {
    return button.component<TasksAggregatorButton>() != nullptr;
}

}  // namespace quorbel::qarn::mg
