/*
 * Builds the record lists the bar draws from and asks the bar on the same node to reload when they
 * may have changed. Signals lead to the Set methods, which refill a list from the task model or
 * the events service, and then to LoadData, which copies the lists into the bar. Task changes are
 * handled a frame later, while board changes are handled at once and reload only if the orders
 * moved.
 */
#include "meta/task_bar/task_bar_controller.hpp"

#include <algorithm>

#include "core/active_events.hpp"
#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/inject_service.hpp"
#include "core/signals/dev_panel_signals.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/scene/node.hpp"
#include "meta/meta_signals.hpp"
#include "meta/meta_system.hpp"
#include "meta/task_bar/stable_order.hpp"
#include "meta/task_bar/task_bar_scroll_controller.hpp"
#include "meta/time_orders_system.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::mg {
namespace {

// Null while the configuration or its meta system is not there; the callers then leave their lists
// empty, and CompareOrders counts no order as ready.
TasksSystem* taskModel() {
    auto* conf = AppInfo::conf();
    return conf && conf->metaSystem ? &conf->metaSystem->tasksSystem() : nullptr;
}

}  // namespace

void TaskBarController::onCreate() {
    auto updated = [this](const db::propSO::Task*) { TasksUpdatedSignalHandler(); };
    conns_.push_back(signals::CompleteTaskSignal::connect(updated));
    conns_.push_back(signals::TimeOrderDeletedOnTimerCompletedSignal::connect(updated));
    conns_.push_back(signals::InsertOrderSignal::connect(updated));
    // The flag keeps a board change from touching the orders before the first fill at the end of
    // onCreate. After it, a reload follows only if the order names or their sequence changed.
    conns_.push_back(signals::FieldCellWasChangedSignal::connect([this](const std::vector<db::orm::FieldCellView>&) {
        if (isDataSetOnAwake && SetOrdersData())
            if (auto* b = bar()) b->LoadData();
    }));
    conns_.push_back(signals::SpecialEventSignal::connect([this](const std::string&) { SpecialEventsChanged(); }));
    conns_.push_back(signals::MetaActionFinish::connect([this](MetaActionType type) {
        if (type == MetaActionType::SHOW_CHAPTER_STARTED_SCREEN) SetOrdersData();
        if (type == MetaActionType::SHOW_SE_FINISHED_SCREEN) {
            SetSEData();
            // The event's cell starts its hide in this same dispatch; the reload waits for it.
            eng::spawn([](eng::Handle<TaskBarController> self) -> eng::Task<> {
                co_await eng::nextFrame();
                if (auto* me = self.get())
                    if (auto* b = me->bar()) b->LoadData();
            }(eng::Handle<TaskBarController>(this)));
            return;
        }
        if (auto* b = bar()) b->LoadData();
    }));
    conns_.push_back(signals::AutoPlayUpdateSignal::connect([this] {
        if (SetOrdersData())
            if (auto* b = bar()) b->LoadData();
    }));
    // Another save took over, or the map was set up again: nothing of the old lists stays.
    conns_.push_back(signals::InitMapCompleteSignal::connect([this] { rebuildAll(); }));
    conns_.push_back(signals::RefreshGameStateSignal::connect([this](db::GameState*) { rebuildAll(); }));
    // The first fill asks for no reload; the bar runs its own first load in onStart.
    SetSEData();
    SetOrdersData();
    SetTasksData();
    SetTimeOrdersData();
    isDataSetOnAwake = true;
}

void TaskBarController::onDestroy() { conns_.clear(); }

TaskBarScrollController* TaskBarController::bar() const { return node().component<TaskBarScrollController>(); }

void TaskBarController::rebuildAll() {
    SetSEData();
    SetOrdersData();
    SetTasksData();
    SetTimeOrdersData();
    // Comes last, since the bar copies the lists when it loads and would otherwise show the old
    // records.
    if (auto* b = bar()) b->LoadData();
}

void TaskBarController::SpecialEventsChanged() {
    if (SetSEData())
        if (auto* b = bar()) b->LoadData();
}

bool TaskBarController::SetSEData() {
    const auto before = seData.size();
    seData.clear();
    auto* events = app::InjectService::Get<ActiveEvents>();
    // Returns true with the list already emptied, so the caller reloads and the event cells go.
    if (!events || events->IsCurrentSpecialEventFinished()) return true;
    for (const auto& row : events->GetCurrentSpecialEvents())
        if (events->IsSpecialEventStarted(row.textID)) seData.push_back(std::make_shared<SpecialEventCellData>(row));
    return seData.size() != before;
}

void TaskBarController::TasksUpdatedSignalHandler() {
    // The lambda captures nothing and takes a handle instead: its parameter lives in the coroutine
    // across the wait, while a capture would die with the lambda. The handle also tells whether
    // the controller is still there on the next frame.
    eng::spawn([](eng::Handle<TaskBarController> self) -> eng::Task<> {
        co_await eng::nextFrame();
        auto* me = self.get();
        if (!me || !me->isDataSetOnAwake) co_return;
        me->SetOrdersData();
        me->SetTimeOrdersData();
        if (auto* b = me->bar()) b->LoadData();
    }(eng::Handle<TaskBarController>(this)));
}

// Null orders go last. Take A not ready with 3 targets, B ready with 1 and C ready with 2: B and C
// pass A because they can be handed in, and C passes B on 2 against 1, giving C, B, A. Two orders
// that are not ready compare equal whatever their size, so the stable sort leaves them in the
// model's order.
int TaskBarController::CompareOrders(const db::propSO::Task* a, const db::propSO::Task* b) {
    if (!a || !b) return !a && !b ? 0 : (a ? -1 : 1);
    auto* t = taskModel();
    const bool ca = t && t->IsAbleToComplete(*a);
    const bool cb = t && t->IsAbleToComplete(*b);
    if (ca != cb) return ca ? -1 : 1;
    if (!ca) return 0;
    const auto na = a->collectTargets.size(), nb = b->collectTargets.size();
    return na == nb ? 0 : (na > nb ? -1 : 1);
}

bool TaskBarController::SetOrdersData() {
    // The old sequence must be saved before the list is cleared, as it is what
    // GetOrdersWereReordered compares with.
    prevActiveOrders = activeOrders;
    ordersData.clear();
    activeOrders.clear();
    auto* t = taskModel();
    if (!t) return !prevActiveOrders.empty();
    for (const auto* order : t->GetCurrentTasks(TasksSystem::TaskType::Order))
        if (order && !t->IsTaskCompleted(order->name)) activeOrders.push_back(order);
    stableOrder(activeOrders, [](const auto* a, const auto* b) { return CompareOrders(a, b) < 0; });
    if (activeOrders.empty()) return !prevActiveOrders.empty();
    for (const auto* order : activeOrders) ordersData.push_back(std::make_shared<OrderCellData>(*order));
    return GetOrdersWereReordered();
}

// Compares by position and by name. When B becomes ready, A, B turns into B, A, which differs at
// index 0 and counts as a change although the same orders are open.
bool TaskBarController::GetOrdersWereReordered() const {
    if (activeOrders.size() != prevActiveOrders.size()) return true;
    for (std::size_t i = 0; i < activeOrders.size(); ++i)
        if (!prevActiveOrders[i] || activeOrders[i]->name != prevActiveOrders[i]->name) return true;
    return false;
}

bool TaskBarController::SetTimeOrdersData() {
    timeOrdersData.clear();
    auto* t = taskModel();
    auto* timed = t ? t->timeOrdersSystem() : nullptr;
    // Only the front one of the active time orders gets a record, so the bar holds at most one
    // such cell.
    if (timed)
        if (const auto active = timed->GetActiveTimeOrders(); !active.empty() && active.front())
            timeOrdersData.push_back(std::make_shared<TimeOrderCellData>(*active.front()));
    return true;
}

// These records are not among those the bar copies in its load; it finds the affordable story
// tasks from the model itself.
void TaskBarController::SetTasksData() {
    tasksData.clear();
    auto* t = taskModel();
    if (!t) return;
    for (const auto* task : t->GetCurrentTasks(TasksSystem::TaskType::Task))
        if (task && !t->IsTaskCompleted(task->name)) tasksData.push_back(std::make_shared<TaskCellData>(*task));
}

}  // namespace quorbel::qarn::mg
