#pragma once
// Time orders: orders opened by merging. Each chapter may run one cycle of them; after enough
// merges on the board the cycle's next order opens with a stored countdown, and it is handed in
// like an order or expires. At most one runs at a time and merges made meanwhile do not count.
// The stored cycle position always names the order that opens next, so a restart repeats none.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/a_time_consumer.hpp"
#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/signals/signal.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn {
class TimeSystem;
}
namespace quorbel::qarn::db {
class GameState;
}

namespace quorbel::qarn::mg {

class TasksSystem;
class ChaptersSystem;

/// The timer kind of time orders: every tick and the end of the countdown become signals.
class TimeOrderTimeConsumer : public ATimeConsumer {
public:
    TimeOrderTimeConsumer() : ATimeConsumer(KIND_NAME) {}
    static constexpr const char* KIND_NAME = "TimeOrderTimeConsumer";
    void consume(const db::orm::QarnTimer& timer, ITimerVisualiser* visualiser) override;
    void processComplete(const db::orm::QarnTimer& timer) override;
};

class TimeOrdersSystem : public eng::Trackable {
public:
    static constexpr const char* KIND_NAME = TimeOrderTimeConsumer::KIND_NAME;
    /// Preference key of the merges counted towards the next time order.
    static constexpr const char* MERGE_COUNTER_KEY = "MergeCounter";

    /// The timer service, the chapters and the authored first time order; the kind is
    /// registered with the service.
    void configure(TimeSystem* timeSystem, const ChaptersSystem* chapters, const db::propSO::Task* firstTimeOrder);
    /// Listens for the rest of the run (before the task model does) and derives the running
    /// order, the current cycle and the next order a second later.
    void Init(TasksSystem* tasksSystem, std::vector<db::TimeOrderCycle> cycles, db::GameState* gameState);
    /// The save was replaced: the same derivation from the new save, without listening twice.
    void Rederive(db::GameState* gameState);

    eng::Task<> SetCurrentTargetTimeOrderCycle(const db::propSO::Chapter* startedChapter, bool withDelay);
    void TryToStartNextTimeOrder();
    void StartTimeOrder();
    void SetNextOrderToStart();
    std::optional<std::string> GetNextTimeOrderToStartTextID() const;

    std::int32_t GetMergeCount() const;
    void ResetMergeCount();

    /// The current time orders, empty when none runs.
    std::vector<const db::propSO::Task*> GetActiveTimeOrders() const;
    bool IsCurrentTimeOrderExists() const { return currentTimeOrder_ != nullptr; }
    bool IsTimeOrderInProgress() const;
    const db::propSO::Task* currentTimeOrder() const { return currentTimeOrder_; }
    const db::TimeOrderCycle* currentCycle() const { return currentCycle_; }

    void DeleteTimeOrderTimer();
    void DeleteTimeOrdersDuplicates(const std::vector<const db::propSO::Task*>& list);
    void ResetOrdersInCycleCompletion(const std::vector<const db::propSO::Task*>& names);
    void InitTimeOrderCyclesDict();
    void StartTimeOrderTimer();

private:
    static eng::Task<> initRoutine(eng::Handle<TimeOrdersSystem> self);
    void derive();
    /// "chip:count" for each wanted chip, the count on the board now, for the outcome's report.
    std::string taskProgress(const db::propSO::Task& order) const;
    std::int32_t mergeCountOf(const db::propSO::Task& order) const;
    std::int32_t cyclePosition() const;
    void onMerge();
    void onTaskCompleteRequest(const db::propSO::Task* task);
    void onTimeOrderCompleted(const db::propSO::Task* task);
    void onTimerComplete();

    TimeSystem* timeSystem_ = nullptr;
    const ChaptersSystem* chapters_ = nullptr;
    const db::propSO::Task* firstTimeOrder_ = nullptr;
    std::optional<std::int32_t> firstTimeOrderMergeCount_;
    std::vector<db::TimeOrderCycle> cycles_;
    std::vector<std::pair<const db::propSO::Chapter*, const db::TimeOrderCycle*>> cyclesByChapter_;
    const db::TimeOrderCycle* currentCycle_ = nullptr;
    std::optional<std::string> nextTimeOrderToStartTextID_;
    std::int32_t nextTimeOrderToStartMergeCount_ = 0;
    TasksSystem* tasksSystem_ = nullptr;
    db::GameState* gameState_ = nullptr;
    const db::propSO::Task* currentTimeOrder_ = nullptr;
    std::int32_t mergeCount_ = 0;
    std::vector<eng::Connection> conns_;
};

}  // namespace quorbel::qarn::mg
