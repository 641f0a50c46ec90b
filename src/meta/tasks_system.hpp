#pragma once
// Story tasks, orders and their rows: which tasks are current, whether a chip is needed by one,
// and the insertion of a task's row (the start tasks of a fresh save).

#include <optional>
#include <string>
#include <vector>

#include "state/config/records.hpp"
#include "state/records/story.hpp"

namespace quorbel::qarn::db {
class GameState;
}

namespace quorbel::qarn::mg {

class TasksSystem {
public:
    enum class TaskType { TimeOrder = 0, None = 1, Task = 2, Order = 3 };

    db::GameState* gameState = nullptr;

    /// Inserts the task's row, or finds the one already there.
    std::optional<db::orm::Task> InsertTaskToDB(const std::string& textId, bool available, bool completed);
    std::vector<const db::propSO::Task*> GetCurrentTasks(TaskType type);
    std::vector<const db::propSO::Task*> GetCurrentTasksWithSorting(TaskType type);
    bool isChipRequiredForTask(const std::string& chipTextID);
    bool IsTaskCompleted(const std::string& taskTextID);
    std::optional<db::orm::Task> GetTaskORM(const std::string& taskTextID);
};

}  // namespace quorbel::qarn::mg
