#pragma once
// Story tasks, orders and their rows: which tasks are current, the unlock rule and the order cap,
// and completion with its price, chips and rewards. Queries return the live lists; callers read
// them and never change them. A stored name without configuration is logged once and skipped.
// Completing a row that is missing or already completed takes and pays nothing.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/signals/signal.hpp"
#include "state/config/records.hpp"
#include "state/records/story.hpp"

namespace quorbel::qarn::db {
class GameState;
class ConfigStore;
}  // namespace quorbel::qarn::db

namespace quorbel::qarn::mg {

class TimeOrdersSystem;

class TasksSystem : public eng::Trackable {
public:
    enum class TaskType { TimeOrder = 0, None = 1, Task = 2, Order = 3 };

    TasksSystem();
    ~TasksSystem() override;
    TasksSystem(const TasksSystem&) = delete;
    TasksSystem& operator=(const TasksSystem&) = delete;

    db::GameState* gameState = nullptr;

    /// Takes the configurations and loads the rows; listens to completion requests from now on.
    /// The time orders start listening first, so they hear each request before this model does.
    void configure(db::GameState* gs, const db::ConfigStore* content, TimeOrdersSystem* timeOrders = nullptr);
    /// The map initialisation: finishes what a quit cut short, then announces the current rows.
    void Init(bool needRefresh, bool isFirstLaunch);
    /// Forgets every row and list; keeps the stored rows unless asked to delete them.
    void Reset(bool needRemoveFromDB);

    /// Inserts the task's row, or finds the one already there.
    std::optional<db::orm::Task> InsertTaskToDB(const std::string& textId, bool available = true,
                                                bool completed = false);
    void UpdateTaskInDB(std::optional<db::orm::Task> row, bool available, bool completed);
    void DeleteTaskFromDB(std::optional<db::orm::Task> row);
    std::optional<db::orm::Task> GetTaskORM(const std::string& taskTextID) const;
    const db::propSO::Task* GetTaskSO(const std::string& taskTextID) const;
    bool ExistTaskInSave(const std::string& taskTextID) const { return GetTaskORM(taskTextID).has_value(); }

    const db::propSO::Task* InsertTask(const std::string& textId, bool onPreviousTaskCompleted, bool silenceUnlock,
                                       bool ignoreAutocomplete, bool addedIconToMap);
    void UnlockNextTasks(bool silenceUnlock, bool needAddedTaskIconOnMap);
    void RemoveFromCurrentTasks(const db::propSO::Task* task);
    /// A time order opens: its row becomes available and it is announced like a new order.
    void AskToStartTimeOrder(const std::string& textId);
    /// A time order leaves its list and its row is deleted.
    void DeleteTimeOrder(std::optional<db::orm::Task> row);
    TimeOrdersSystem* timeOrdersSystem() const { return timeOrders_; }
    /// The repair of a storehouse left half built by an older save: its two half steps become the
    /// finished one.
    void CheckStorehouseMigration();
    /// Developer jump: the task becomes current without its announcements.
    void InsertTaskForCheats(const std::string& textId) { InsertTask(textId, false, false, false, false); }

    const std::vector<const db::propSO::Task*>& GetCurrentTasks(TaskType type);
    /// The current list of that kind, sorted in place by CompareTasks (equal tasks keep their order).
    const std::vector<const db::propSO::Task*>& GetCurrentTasksWithSorting(TaskType type);
    const std::vector<const db::propSO::Task*>& GetCurrentOrdersWithSorting() {
        return GetCurrentTasksWithSorting(TaskType::Order);
    }
    /// The sort rule of the current lists: true when `a` goes before `b`, that is when every
    /// target of `a` is on the board and some target of `b` is not. A task without targets counts
    /// as ready.
    bool CompareTasks(const db::propSO::Task& a, const db::propSO::Task& b) const;
    std::vector<const db::propSO::Task*> GetNotCompletedTasks() const;
    bool IsTaskCompleted(const std::string& taskTextID) const;
    bool IsAvailable(const std::string& taskTextID) const;
    const db::propSO::Task* GetTaskByChipTextID(const std::string& chipTextID);
    bool isChipRequiredForTask(const std::string& chipTextID);
    bool IsTaskTargetsAvailable(const std::string& textId) const;
    bool IsTaskTargetsAvailableStatic(const db::propSO::Task& task) const;
    /// Chips of a kind the player can hand in now (on the board, not sold, not under a lock). Read
    /// from the save at most once per kind and frame: the marks and the sort that follow one board
    /// change ask about the same kinds many times over. A change of the board or another save
    /// forgets what was read.
    std::int32_t AccessibleChipCount(const std::string& chipTextID) const;
    /// The next counts are read from the save again (a hand-in decides on fresh counts).
    void ForgetChipCounts() const { chipCounts_.clear(); }
    /// Affordable (and, for orders, every target on the board in full).
    bool IsAbleToComplete(const db::propSO::Task& task) const;
    /// The developer switch that buys a story task at a tap, without its popup.
    bool IsCheatTaskFastCompleteActivated() const { return cheatTaskFastComplete_; }
    std::int32_t GetCountTaskTargetsAvailable();
    std::vector<const db::propSO::Task*> GetActiveAndFollowingOrdersList(std::size_t followingOrdersDepth);
    std::string GetOrderUniqueCharacter(const db::propSO::Task& task);
    std::optional<std::string> GetOrderCharacter(const std::string& textId) const;
    db::PlayerProfileDiff CheckIsProgressBlockedAndGetValue();
    std::int32_t completedOrdersCount() const { return currentCompleteOrders_; }

    /// The completion of a task or order; a missing or completed row is logged and ignored.
    void CompleteTaskSignalHandler(const db::propSO::Task* task, bool silenceComplete);

    /// Developer auto-play: the meta queue ignores actions while it is on.
    static bool autoPlayActive();

    /// One error line for a debugging session: the prefix, then each name followed by four blanks.
    static void PrintStringsList(std::string_view prefix, const std::vector<std::string>& list);
    static void PrintTasksORMList(std::string_view prefix, const std::vector<db::orm::Task>& rows);

private:
    void loadRows();
    void rebuildLists();
    std::vector<const db::propSO::Task*>& listOf(const db::propSO::Task& task);
    bool prerequisitesMet(const db::propSO::Task& task) const;
    void RemovePropsForTask(const db::propSO::Task& task);
    void UpdateMapDecorations(const db::propSO::Task& task);
    void TaskRewardCollect(const db::propSO::Task& task);
    void finishStoryTask(const db::propSO::Task& task, bool silenceComplete);
    static eng::Task<> afterZoomOutDelay(eng::Handle<TasksSystem> self, const db::propSO::Task* task,
                                         bool silenceComplete);
    /// Analytics, the unlock walk, the tutorial's notice, the rate-us and double-coins offers.
    void afterCompletion(const db::propSO::Task& task, bool silenceComplete);
    /// With the coin flight of a handed-in order, the grant is shown when those coins land.
    void progressBlockedGrant(bool withOrderCoinFlight);
    /// After a hand-in: an advert may pay the order's coins once more.
    void offerDoubleCoins(const db::propSO::Task& order);
    void completeImpliedPrerequisites();
    void reapplyCompletedTasks();
    void countCompletedOrders();
    void onTimeOrderTimerComplete();

    const db::ConfigStore* content_ = nullptr;
    TimeOrdersSystem* timeOrders_ = nullptr;
    std::vector<const db::propSO::Task*> order_;  // every configuration, in configuration order
    std::map<std::string, const db::propSO::Task*> tasksSO_;
    std::map<std::string, db::orm::Task> tasksORM_;
    std::vector<const db::propSO::Task*> readyToCompleteTasks_, currentTasks_, currentOrders_, currentTimeOrders_;
    std::vector<const db::propSO::Task*> none_;
    std::int32_t currentCompleteOrders_ = 0;
    bool cheatOrdersComplete_ = false, cheatTaskFastComplete_ = false;
    std::vector<eng::Connection> conns_;
    mutable std::uint64_t chipCountsFrame_ = 0;
    mutable std::map<std::string, std::int32_t, std::less<>> chipCounts_;
};

}  // namespace quorbel::qarn::mg
