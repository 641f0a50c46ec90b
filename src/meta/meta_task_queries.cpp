/*
 * Answers the game's questions about tasks and chapters by asking the meta system's task and
 * chapter systems on each call, so nothing is cached here.
 */
#include "meta/meta_task_queries.hpp"

#include "meta/meta_system.hpp"

namespace quorbel::qarn::mg {

bool MetaTaskQueries::IsTaskCompleted(const std::string& taskTextID) const {
    return meta_.tasksSystem().IsTaskCompleted(taskTextID);
}

std::vector<const db::propSO::Task*> MetaTaskQueries::getCurrentTasks(AppInfo::TaskType type) {
    auto* t = &meta_.tasksSystem();
    // Maps the game's task type onto the task system's own enum. Only Task goes through the
    // sorting call, and a type not listed gives an empty list.
    switch (type) {
        case AppInfo::TaskType::TimeOrder:
            return t->GetCurrentTasks(mg::TasksSystem::TaskType::TimeOrder);
        case AppInfo::TaskType::Order:
            return t->GetCurrentTasks(mg::TasksSystem::TaskType::Order);
        case AppInfo::TaskType::Task:
            return t->GetCurrentTasksWithSorting(mg::TasksSystem::TaskType::Task);
        default:
            return {};
    }
}

bool MetaTaskQueries::isChipRequiredForTask(const std::string& chipTextID) {
    return meta_.tasksSystem().isChipRequiredForTask(chipTextID);
}

const db::propSO::Chapter* MetaTaskQueries::CurrentChapter() const { return meta_.chaptersSystem().CurrentChapter(); }

}  // namespace quorbel::qarn::mg
