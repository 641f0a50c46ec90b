/*
 * Keeps the strip's cells in step with the task model: signal handlers call LoadData to rebuild
 * data_, and the recycling list reads it back through the data source set in onEnable. A rebuild
 * decides afresh which cells exist and in what order, while RefreshCells only re-marks the bound
 * ones where they stand. The list takes its count and contents from data_, so each path through
 * LoadData ends in reload().
 */
#include "meta/task_bar/task_bar_view.hpp"

#include <utility>

#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "devtools/devtools_signals.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/recycling_list.hpp"
#include "meta/meta_signals.hpp"
#include "meta/meta_system.hpp"
#include "meta/task_bar/task_bar_cell_view.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::mg {

void TaskBarView::load(const eng::Props&) { list_ = &eng::bindChild<eng::RecyclingList>(node(), "List"); }

void TaskBarView::onEnable() {
    listen<signals::InsertOrderSignal>([this](const db::propSO::Task*) { LoadData(); });
    listen<signals::InsertTaskSignal>([this](const db::propSO::Task*, bool) { LoadData(); });
    listen<signals::FieldCellWasChangedSignal>([this](const std::vector<db::orm::FieldCellView>&) { LoadData(); });
    listen<signals::MetaActionFinish>([this](MetaActionType) { LoadData(); });
    listen<signals::InitMapCompleteSignal>([this] { LoadData(); });
    listen<signals::OnCheckEndTaskSignal>([this] { RefreshCells(); });
    listen<signals::TimeOrderCompletedSignal>([this](const db::propSO::Task*) { LoadData(); });
    listen<signals::TimeOrderDeletedOnTimerCompletedSignal>([this](const db::propSO::Task*) { LoadData(); });
    listen<signals::RefreshGameStateSignal>([this](db::GameState*) { LoadData(); });
    listen<signals::AskToJumpToSEWidgetSignal>([this](const std::string&) { JumpToSpecialEventWidget(); });
    listen<signals::AutoPlayUpdateSignal>([this] { LoadData(); });
    list_->setDataSource({
        [this] { return static_cast<int>(data_.size()); },
        [](eng::Node& content) -> eng::Node& { return eng::templates().instantiate("meta/order_cell", content); },
        [this](eng::Node& cell, int index) {
            // An index outside the current data leaves the cell as it was instead of reading past
            // the end of data_.
            if (index < 0 || index >= static_cast<int>(data_.size())) return;
            if (auto* view = cell.component<TaskBarCellView>()) {
                const auto& d = data_[static_cast<std::size_t>(index)];
                view->SetData(d.type, d.task);
            }
        },
    });
    LoadData();
    // Reading the flag also clears it, so one request moves the bar once. The jump follows
    // LoadData so that it acts on the freshly filled list.
    if (std::exchange(shouldJumpToSeWidget, false)) JumpToSpecialEventWidget();
}

void TaskBarView::JumpToSpecialEventWidget() { list_->scrollTo({0, 0}); }

void TaskBarView::RefreshCells() {
    auto* conf = AppInfo::conf();
    if (!conf || !conf->metaSystem) return;
    // The pass lives until the function returns, so all the Refresh calls below run within it.
    TasksSystem::ChipCountPass pass(conf->metaSystem->tasksSystem());
    for (int index : list_->boundIndices())
        if (auto* cell = list_->cellAt(index))
            if (auto* view = cell->component<TaskBarCellView>()) view->Refresh();
}

void TaskBarView::LoadData() {
    auto* conf = AppInfo::conf();
    data_.clear();
    // With no meta system there are no tasks to ask for; the reload still runs so that the list
    // drops to zero cells.
    if (!conf || !conf->metaSystem) {
        list_->reload();
        return;
    }
    auto& tasks = conf->metaSystem->tasksSystem();
    // One read of the board for the sort and every cell's marks.
    TasksSystem::ChipCountPass pass(tasks);
    for (const auto* t : tasks.GetCurrentTasks(TasksSystem::TaskType::Task))
        data_.push_back({TaskBarCellType::Task, t});
    // One time order runs at a time; it stands left of the orders.
    const auto& timed = tasks.GetCurrentTasks(TasksSystem::TaskType::TimeOrder);
    if (!timed.empty()) data_.push_back({TaskBarCellType::TimeOrder, timed.front()});
    // Two lists keep the model's order within each group. With orders A waiting, B ready and C
    // waiting, the bar gets B, A, C.
    std::vector<Cell> ready, waiting;
    for (const auto* t : tasks.GetCurrentTasks(TasksSystem::TaskType::Order))
        (tasks.IsAbleToComplete(*t) ? ready : waiting).push_back({TaskBarCellType::Order, t});
    data_.insert(data_.end(), ready.begin(), ready.end());
    data_.insert(data_.end(), waiting.begin(), waiting.end());
    // Story tasks don't count here: a bar holding just a story task still gets the no-orders cell
    // after it.
    if (timed.empty() && ready.empty() && waiting.empty()) data_.push_back({TaskBarCellType::NoOrders, nullptr});
    list_->reload();
}

}  // namespace quorbel::qarn::mg
