/*
 * Lists the open story tasks as pooled rows. Init receives the meta system and either hides the
 * popup, when there is none, or calls Refresh. Refresh returns the shown rows through Clear, then
 * takes one row per task, places it and hands it the task. _cells records the rows on show and
 * drives the order, the empty notice and what goes back to the pool.
 */
#include "meta/aggregator/tasks_aggregator_popup.hpp"

#include "core/ui/toolkit.hpp"
#include "engine/core/log.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "meta/aggregator/task_cell_view.hpp"
#include "meta/meta_system.hpp"

namespace quorbel::qarn::mg {

TasksAggregatorPopup::TasksAggregatorPopup() = default;
// The pool's type is incomplete in the header, so the destructor that deletes it has to be defined
// here.
TasksAggregatorPopup::~TasksAggregatorPopup() = default;

void TasksAggregatorPopup::load(const eng::Props& props) {
    PopupClosing::load(props);
    _titleText = &eng::bindChild<eng::Label>(node(), "Container/Title");
    _cellsParent = &eng::bindNode(node(), "Container/Scroll/Cells");
    _empty = &eng::bindNode(node(), "Container/Empty");
    eng::bindChild<eng::Button>(node(), "Container/CloseButton");
}

void TasksAggregatorPopup::onEnable() { PopupClosing::onEnable(); }

void TasksAggregatorPopup::onDisable() { PopupClosing::onDisable(); }

void TasksAggregatorPopup::onCreate() {
    BasePopup::onCreate();
    if (auto* parent = _cellsParent.get())
        _pool = std::make_unique<qarn::ui::ObjectsPool>(1, ROW_TEMPLATE, *parent, true);
}

void TasksAggregatorPopup::Init(MetaSystem* metaSystem) {
    // The popup does not own the meta system; the pointer stays stored for later calls of Refresh.
    _metaSystem = metaSystem;
    if (!_metaSystem) {
        // Nothing to list without the story: the list does not stay up empty.
        eng::logError("TasksAggregatorPopup: opened without the meta layer");
        // Returning right after this keeps Refresh from running without a model.
        if (auto* popup = node().component<eng::Popup>()) eng::popups().hide(*popup, true);
        return;
    }
    Refresh();
}

void TasksAggregatorPopup::Refresh() {
    // Old rows go back before new ones are taken: going from three tasks to two returns three rows
    // and takes two, placed at 0 and 1.
    Clear();
    if (!_metaSystem || !_pool) return;
    // The rows show what the model holds now; a later completion refreshes the badge, not the list.
    const auto tasks = _metaSystem->tasksSystem().GetCurrentTasksWithSorting(TasksSystem::TaskType::Task);
    for (const auto* task : tasks) {
        auto* row = _pool->Pop();
        auto* view = row ? row->component<ui::TaskCellView>() : nullptr;
        if (!view) {
            eng::logError("TasksAggregatorPopup: the row template has no TaskCellView");
            return;
        }
        // A reused row keeps its old place among its siblings; the list's order is the model's.
        row->setSiblingIndex(_cells.size());
        // The row keeps the task's address. The local list holds only pointers, so its end does
        // not matter, but the records must outlive the rows' use of them.
        view->Init(*task);
        _cells.emplace_back(view);
    }
    // Set on every completed pass in both directions, so the notice goes away again once there are
    // tasks.
    if (auto* empty = _empty.get()) empty->setActive(_cells.empty());
}

void TasksAggregatorPopup::Clear() {
    // A row enters _cells only in Refresh, after its pool check, so _pool is set here. Rows whose
    // handle has expired are skipped.
    for (auto& cell : _cells)
        if (auto* view = cell.get()) _pool->Push(view->node());
    _cells.clear();
}

std::vector<ui::TaskCellView*> TasksAggregatorPopup::cells() const {
    std::vector<ui::TaskCellView*> out;
    // Expired handles are left out, so callers get no null pointers.
    for (const auto& cell : _cells)
        if (auto* view = cell.get()) out.push_back(view);
    return out;
}

}  // namespace quorbel::qarn::mg
