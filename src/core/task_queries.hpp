#pragma once
// What the game asks of the meta layer's tasks and chapters. The meta system answers while its
// registration (`app::Registration<TaskQueries>`) lives; AppInfo's task queries read through
// this port, so no folder below the meta layer includes it. A caller may rely on this: with
// nothing registered AppInfo answers as for a game without progress.

#include <string>
#include <vector>

#include "core/app_info.hpp"

namespace quorbel::qarn {

class TaskQueries {
public:
    virtual ~TaskQueries() = default;

    virtual bool IsTaskCompleted(const std::string& taskTextID) const = 0;
    /// The open time orders, orders or story tasks (these in the order the list shows them);
    /// none for another type.
    virtual std::vector<const db::propSO::Task*> getCurrentTasks(AppInfo::TaskType type) = 0;
    virtual bool isChipRequiredForTask(const std::string& chipTextID) = 0;
    /// The chapter in progress, or none.
    virtual const db::propSO::Chapter* CurrentChapter() const = 0;
};

}  // namespace quorbel::qarn
