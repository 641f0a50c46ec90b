#include "meta/tasks_system.hpp"

#include "state/game_state.hpp"

namespace quorbel::qarn::mg {

std::optional<db::orm::Task> TasksSystem::InsertTaskToDB(const std::string& textId, bool available, bool completed) {
    if (!gameState) return std::nullopt;
    if (auto existing = gameState->getTask(textId)) return existing;
    gameState->insertTask({textId, available, completed, std::nullopt});
    return gameState->getTask(textId);
}

std::vector<const db::propSO::Task*> TasksSystem::GetCurrentTasks(TaskType type) {
    return {};  // PENDING
}

std::vector<const db::propSO::Task*> TasksSystem::GetCurrentTasksWithSorting(TaskType type) {
    return {};  // PENDING
}

bool TasksSystem::isChipRequiredForTask(const std::string& chipTextID) {
    return false;  // PENDING
}

bool TasksSystem::IsTaskCompleted(const std::string& taskTextID) {
    if (taskTextID.empty() || !gameState) return false;
    auto row = gameState->getTask(taskTextID);
    return row && row->isCompleted;
}

std::optional<db::orm::Task> TasksSystem::GetTaskORM(const std::string& taskTextID) {
    return gameState ? gameState->getTask(taskTextID) : std::nullopt;
}

}  // namespace quorbel::qarn::mg
