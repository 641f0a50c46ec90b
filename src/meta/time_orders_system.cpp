/*
 * Counts merges and opens the next limited-time order of the current chapter's cycle once enough
 * were made and its required tasks are completed. configure comes first, then Init, which connects
 * the signals and, a second later, derives the running order, the cycle and the counter from what
 * is stored. From then on onMerge drives the opening through TryToStartNextTimeOrder and
 * StartTimeOrder, and a hand-in or an ended countdown clears the order and restarts the counter.
 * The cycle position lives in the game state and the merge counter in the preferences, so both
 * outlast a session.
 */
#include "meta/time_orders_system.hpp"

#include <algorithm>

#include "board/rules/merge_signals.hpp"
#include "core/game_mode_selector.hpp"
#include "core/game_play_statistics.hpp"
#include "core/signals/app_signals.hpp"
#include "core/time_system.hpp"
#include "core/timer_signals.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/log.hpp"
#include "engine/core/preferences.hpp"
#include "meta/chapters_system.hpp"
#include "meta/meta_signals.hpp"
#include "meta/tasks_system.hpp"
#include "state/game_state.hpp"

namespace quorbel::qarn::mg {

using propSO = db::propSO::Task;

namespace {

// The cycle's row in the table it shares with the board's chip cycles.
std::string cycleRowName(const db::TimeOrderCycle& cycle) {
    // The chapter's name is part of the stored key, so renaming a chapter or changing the prefix
    // makes its cycle begin again at position 0. Cycles without a chapter would share one key, but
    // InitTimeOrderCyclesDict leaves them out.
    return "TimeOrderCycle_" + (cycle.requiredChapter ? cycle.requiredChapter->name : std::string());
}

}  // namespace

// Builds the progress text for the statistics from what the player could hand in now, not from the
// amounts required: two targets a and b with 2 and 0 accessible chips give "a:2, b:0". An order
// without targets gives an empty text.
std::string TimeOrdersSystem::taskProgress(const db::propSO::Task& order) const {
    std::string out;
    for (const auto& target : order.collectTargets) {
        if (!out.empty()) out += ", ";
        out += target.chipTextID + ":" +
               std::to_string(tasksSystem_ ? tasksSystem_->AccessibleChipCount(target.chipTextID) : 0);
    }
    return out;
}

void TimeOrderTimeConsumer::consume(const db::orm::QarnTimer& timer, ITimerVisualiser*) {
    // The cell draws the countdown itself from the tick; no timer view is rendered.
    signals::TimeOrderTimerTickSignal::dispatch(timer);
}

// The consumer knows nothing of the orders system; the signal reaches onTimerComplete through the
// connection made in Init.
void TimeOrderTimeConsumer::processComplete(const db::orm::QarnTimer& timer) {
    signals::TimeOrderTimerCompleteSignal::dispatch(timer);
}

void TimeOrdersSystem::configure(TimeSystem* timeSystem, const ChaptersSystem* chapters,
                                 const db::propSO::Task* firstTimeOrder) {
    timeSystem_ = timeSystem;
    chapters_ = chapters;
    firstTimeOrder_ = firstTimeOrder;
    // Forgets the replacement merge count, so the first time order uses its own configured count
    // again until it has been opened once more.
    firstTimeOrderMergeCount_.reset();
    // The service owns the kind: it keeps no state, and a later layer of the same run reuses it.
    if (timeSystem_ && !timeSystem_->getTimeConsumerByTextID(KIND_NAME))
        timeSystem_->addTimeConsumer(std::make_unique<TimeOrderTimeConsumer>());
}

void TimeOrdersSystem::Init(TasksSystem* tasksSystem, std::vector<db::TimeOrderCycle> cycles,
                            db::GameState* gameState) {
    using namespace signals;
    conns_.clear();
    conns_.push_back(TimeOrderTimerCompleteSignal::connect([this](const db::orm::QarnTimer&) { onTimerComplete(); }));
    conns_.push_back(TimeOrderCompletedSignal::connect([this](const propSO* const& t) { onTimeOrderCompleted(t); }));
    conns_.push_back(ChapterStartedSignal::connect([this](const db::propSO::Chapter* const& chapter) {
        eng::spawn(SetCurrentTargetTimeOrderCycle(chapter, true));
    }));
    conns_.push_back(
        MergeSignal::connect([this](const db::orm::FieldCellView&, const db::orm::FieldCellView&) { onMerge(); }));
    conns_.push_back(CompleteTaskSignal::connect([this](const propSO* const& t) { onTaskCompleteRequest(t); }));
    tasksSystem_ = tasksSystem;
    cycles_ = std::move(cycles);
    gameState_ = gameState;
    eng::spawn(initRoutine(eng::Handle<TimeOrdersSystem>(this)));
}

// For a game state that was replaced: everything taken from the old one is dropped, while the
// connections and cycles of Init stay. Setting mergeCount_ to 0 does not lose the count, because
// GetMergeCount then reads it from the preferences again.
void TimeOrdersSystem::Rederive(db::GameState* gameState) {
    gameState_ = gameState;
    currentCycle_ = nullptr;
    currentTimeOrder_ = nullptr;
    nextTimeOrderToStartTextID_.reset();
    mergeCount_ = 0;
    eng::spawn(initRoutine(eng::Handle<TimeOrdersSystem>(this)));
}

// Static and given a handle, because the system may be destroyed during the wait; the handle then
// yields null and nothing is derived.
eng::Task<> TimeOrdersSystem::initRoutine(eng::Handle<TimeOrdersSystem> self) {
    co_await eng::delay(1.0);
    if (auto* s = self.get()) s->derive();
}

void TimeOrdersSystem::derive() {
    const auto active = GetActiveTimeOrders();
    currentTimeOrder_ = nullptr;
    if (active.size() > 1) {
        eng::logError("TimeOrdersSystem: {} time orders were open at once; all are removed", active.size());
        DeleteTimeOrdersDuplicates(active);
    } else if (active.size() == 1) {
        currentTimeOrder_ = active.front();
    }
    // Must come before the cycle is chosen, since SetCurrentTargetTimeOrderCycle looks the chapter
    // up in this table.
    InitTimeOrderCyclesDict();
    eng::spawn(SetCurrentTargetTimeOrderCycle(nullptr, true));
    if (!currentTimeOrder_) SetNextOrderToStart();
    mergeCount_ = GetMergeCount();
}

// Removes every order of the list and keeps none. The caller passes the copy made by
// GetActiveTimeOrders, so the loop is not disturbed when DeleteTimeOrder takes entries out of the
// live list.
void TimeOrdersSystem::DeleteTimeOrdersDuplicates(const std::vector<const db::propSO::Task*>& list) {
    if (!tasksSystem_) return;
    for (const auto* order : list) tasksSystem_->DeleteTimeOrder(tasksSystem_->GetTaskORM(order->name));
    // Their countdown would otherwise expire the next order early.
    DeleteTimeOrderTimer();
}

// Entries point into cycles_, so replacing cycles_ calls for this rebuild. When two cycles name
// the same chapter, the later one wins.
void TimeOrdersSystem::InitTimeOrderCyclesDict() {
    cyclesByChapter_.clear();
    for (const auto& cycle : cycles_) {
        if (!cycle.requiredChapter) continue;
        auto at = std::find_if(cyclesByChapter_.begin(), cyclesByChapter_.end(),
                               [&](const auto& e) { return e.first == cycle.requiredChapter; });
        if (at != cyclesByChapter_.end())
            at->second = &cycle;
        else
            cyclesByChapter_.emplace_back(cycle.requiredChapter, &cycle);
    }
}

// Chooses the cycle of the started chapter, or of the current one when null is passed. A chapter
// without a cycle leaves currentCycle_ as it was: with cycles for chapters 1 and 3 only, chapter 2
// goes on with the cycle of chapter 1.
eng::Task<> TimeOrdersSystem::SetCurrentTargetTimeOrderCycle(const db::propSO::Chapter* startedChapter,
                                                             bool withDelay) {
    eng::Handle<TimeOrdersSystem> self(this);
    auto currentChapter = [&self]() -> const db::propSO::Chapter* {
        auto* s = self.get();
        return s && s->chapters_ ? s->chapters_->CurrentChapter() : nullptr;
    };
    // Polls once a second until a current chapter exists, even when startedChapter is given. The
    // system may vanish between two polls, so the code below goes through the handle again instead
    // of using this.
    if (withDelay)
        while (self && !currentChapter()) co_await eng::delay(1.0);
    auto* s = self.get();
    if (!s) co_return;
    const auto* chapter = startedChapter ? startedChapter : currentChapter();
    if (chapter) {
        auto at = std::find_if(s->cyclesByChapter_.begin(), s->cyclesByChapter_.end(),
                               [&](const auto& e) { return e.first == chapter; });
        if (at != s->cyclesByChapter_.end()) {
            s->currentCycle_ = at->second;
            if (s->gameState_) (void)s->gameState_->getExistentOrCreateNewCycle(cycleRowName(*at->second));
        }
    }
    s->SetNextOrderToStart();
}

std::int32_t TimeOrdersSystem::cyclePosition() const {
    if (!currentCycle_ || !gameState_) return 0;
    const auto row = gameState_->getCycle(cycleRowName(*currentCycle_));
    return row ? row->position : 0;
}

std::optional<std::string> TimeOrdersSystem::GetNextTimeOrderToStartTextID() const {
    if (!currentCycle_ || currentCycle_->ordersInCycle.empty()) return std::nullopt;
    const auto n = static_cast<std::int32_t>(currentCycle_->ordersInCycle.size());
    // The stored position may lie beyond a cycle that has become shorter: position 5 with 3 orders
    // gives 2, the last one.
    const auto p = std::clamp(cyclePosition(), 0, n - 1);
    const auto* order = currentCycle_->ordersInCycle[static_cast<std::size_t>(p)];
    return order ? std::optional<std::string>(order->name) : std::nullopt;
}

void TimeOrdersSystem::SetNextOrderToStart() {
    nextTimeOrderToStartTextID_ = GetNextTimeOrderToStartTextID();
    if (!nextTimeOrderToStartTextID_ || !tasksSystem_) return;
    if (const auto* so = tasksSystem_->GetTaskSO(*nextTimeOrderToStartTextID_))
        nextTimeOrderToStartMergeCount_ = mergeCountOf(*so);
}

// The first time order has its own count only until it has been opened; after that StartTimeOrder
// has put the second order's count in its place.
std::int32_t TimeOrdersSystem::mergeCountOf(const db::propSO::Task& order) const {
    if (&order == firstTimeOrder_ && firstTimeOrderMergeCount_) return *firstTimeOrderMergeCount_;
    return order.mergeCount;
}

std::int32_t TimeOrdersSystem::GetMergeCount() const {
    // Zero in memory means "not loaded yet" as well as "no merges"; both are answered from the
    // preferences. That is why ResetMergeCount must clear both places, or the old count would come
    // back.
    if (mergeCount_ != 0) return mergeCount_;
    return eng::preferences().getInt(MERGE_COUNTER_KEY, 0);
}

void TimeOrdersSystem::ResetMergeCount() {
    mergeCount_ = 0;
    eng::preferences().setInt(MERGE_COUNTER_KEY, 0);
}

// Merges made while a time order runs are not counted. Otherwise the counter goes on past the
// threshold, so an order held back by an uncompleted task is tried again at each merge.
void TimeOrdersSystem::onMerge() {
    if (currentTimeOrder_) return;
    const auto count = GetMergeCount() + 1;
    eng::preferences().setInt(MERGE_COUNTER_KEY, count);
    mergeCount_ = count;
    TryToStartNextTimeOrder();
}

void TimeOrdersSystem::TryToStartNextTimeOrder() {
    if (!currentCycle_ || !nextTimeOrderToStartTextID_ || nextTimeOrderToStartTextID_->empty() || !tasksSystem_) return;
    if (GetMergeCount() < nextTimeOrderToStartMergeCount_) return;
    const auto* next = tasksSystem_->GetTaskSO(*nextTimeOrderToStartTextID_);
    if (!next) return;
    for (const auto* pre : next->requiredCompletedTasks)
        if (!pre || !tasksSystem_->IsTaskCompleted(pre->name)) return;
    StartTimeOrder();
}

// Takes the duration from nextTimeOrderToStartTextID_, so it must run before SetNextOrderToStart
// moves that name on to the following order.
void TimeOrdersSystem::StartTimeOrderTimer() {
    const auto* next = tasksSystem_ ? tasksSystem_->GetTaskSO(nextTimeOrderToStartTextID_.value_or("")) : nullptr;
    if (!timeSystem_ || !next) return;
    const auto prop = timeSystem_->CreateTimerPropId(KIND_NAME);
    if (auto* kind = timeSystem_->getTimeConsumerByTextID(KIND_NAME))
        timeSystem_->startTimer(prop, *kind, next->duration);
}

void TimeOrdersSystem::StartTimeOrder() {
    if (!currentCycle_ || !tasksSystem_ || !gameState_ || !nextTimeOrderToStartTextID_) return;
    const auto next = *nextTimeOrderToStartTextID_;
    const auto* nextSO = tasksSystem_->GetTaskSO(next);
    if (!nextSO) return;
    StartTimeOrderTimer();
    const auto& orders = currentCycle_->ordersInCycle;
    const auto n = static_cast<std::int32_t>(orders.size());
    auto row = gameState_->getExistentOrCreateNewCycle(cycleRowName(*currentCycle_));
    const auto p = std::clamp(row.position, 0, n - 1);
    // Opening the last order clears the whole cycle for its next round. This has to happen before
    // AskToStartTimeOrder, or the order just opened would be made unavailable again. With 3
    // orders, position 2 resets the rows and stores 0; position 1 just stores 2.
    if (p == n - 1) ResetOrdersInCycleCompletion(orders);
    // The position moves on before anything else reads it, so it always names the next order.
    gameState_->updateCycle(row.ID, p < n - 1 ? p + 1 : 0);
    tasksSystem_->AskToStartTimeOrder(next);
    const auto active = GetActiveTimeOrders();
    // Read back from the task lists rather than set to nextSO, so it stays null if the order did
    // not become current.
    currentTimeOrder_ = active.empty() ? nullptr : active.front();
    eng::logInfo("TimeOrdersSystem: time order {} opened for {} s", next, nextSO->duration);
    // When the cycle comes round again, the first order needs as many merges as the second: with
    // counts 5 and 30, it opens after 5 merges the first time and after 30 later. The value is
    // kept in memory only.
    if (nextSO == firstTimeOrder_) {
        if (orders.size() >= 2 && orders[1])
            firstTimeOrderMergeCount_ = orders[1]->mergeCount;
        else
            eng::logError("TimeOrdersSystem: the cycle of the first time order has no second order");
    }
    SetNextOrderToStart();
}

void TimeOrdersSystem::ResetOrdersInCycleCompletion(const std::vector<const db::propSO::Task*>& names) {
    if (!tasksSystem_) return;
    for (const auto* order : names) {
        if (!order) break;
        auto row = tasksSystem_->GetTaskORM(order->name);
        // Stops at the first order without a row; orders after it keep their flags.
        if (!row) break;
        tasksSystem_->UpdateTaskInDB(row, false, false);
    }
}

std::vector<const db::propSO::Task*> TimeOrdersSystem::GetActiveTimeOrders() const {
    if (!tasksSystem_) return {};
    return tasksSystem_->GetCurrentTasks(TasksSystem::TaskType::TimeOrder);
}

// Judged by the countdown, not by currentTimeOrder_, so it also answers before derive has run.
bool TimeOrdersSystem::IsTimeOrderInProgress() const {
    return timeSystem_ && !timeSystem_->getTimersByConsumerTypeName(KIND_NAME).empty();
}

void TimeOrdersSystem::DeleteTimeOrderTimer() {
    if (!timeSystem_) return;
    for (const auto& timer : timeSystem_->getTimersByConsumerTypeName(KIND_NAME))
        signals::AskToDeleteTimersPropSignal::dispatch(timer);
}

// Handles the request to complete the first required task of the first time order. The counter
// restarts here, so merges made before this moment do not count towards that order.
void TimeOrdersSystem::onTaskCompleteRequest(const db::propSO::Task* task) {
    if (!task || currentTimeOrder_ || !firstTimeOrder_ || firstTimeOrder_->requiredCompletedTasks.empty()) return;
    const auto* intro = firstTimeOrder_->requiredCompletedTasks.front();
    if (intro != task) return;
    // Without the delay the coroutine has nothing to wait for and runs through to its end once
    // started.
    if (!currentCycle_) eng::spawn(SetCurrentTargetTimeOrderCycle(nullptr, false));
    if (nextTimeOrderToStartTextID_ && *nextTimeOrderToStartTextID_ == firstTimeOrder_->name) {
        ResetMergeCount();
        TryToStartNextTimeOrder();
    }
}

void TimeOrdersSystem::onTimeOrderCompleted(const db::propSO::Task* task) {
    std::int32_t remaining = 0;
    if (timeSystem_) {
        // The remaining time must be read before DeleteTimeOrderTimer below; without a timer, or
        // with an overdue one, 0 is reported.
        const auto timers = timeSystem_->getTimersByConsumerTypeName(KIND_NAME);
        if (!timers.empty()) remaining = std::max(0, timers.front().getRemainingSecs());
    }
    if (task)
        services::GamePlayStatistics::TimeOrderComplete(task->name, task->duration, remaining, taskProgress(*task),
                                                        true);
    currentTimeOrder_ = nullptr;
    ResetMergeCount();
    DeleteTimeOrderTimer();
    signals::CheckIsProgressBlockedSignal::dispatch();
}

// The expiry path: the order is reported as not completed with 0 seconds left, which needs
// currentTimeOrder_ before it is cleared. The counter restarts even when no order was running.
void TimeOrdersSystem::onTimerComplete() {
    ResetMergeCount();
    if (currentTimeOrder_)
        services::GamePlayStatistics::TimeOrderComplete(currentTimeOrder_->name, currentTimeOrder_->duration, 0,
                                                        taskProgress(*currentTimeOrder_), false);
    else
        eng::logInfo("TimeOrdersSystem: a countdown ended with no time order running");
    currentTimeOrder_ = nullptr;
    if (GameModeSelector::IsShowMerge()) signals::CheckIsProgressBlockedSignal::dispatch();
}

}  // namespace quorbel::qarn::mg
