#pragma once
// The meta system's answers to what the game asks of its tasks and chapters
// (`core/task_queries.hpp`), registered for as long as this object lives; the meta system holds
// one, so every meta system answers while it lives.

#include <string>
#include <vector>

#include "core/inject_service.hpp"
#include "core/task_queries.hpp"

namespace quorbel::qarn::mg {

class MetaSystem;

class MetaTaskQueries final : public TaskQueries {
public:
    explicit MetaTaskQueries(MetaSystem& meta) : meta_(meta) {}
    MetaTaskQueries(const MetaTaskQueries&) = delete;
    MetaTaskQueries& operator=(const MetaTaskQueries&) = delete;

    bool IsTaskCompleted(const std::string& taskTextID) const override;
    std::vector<const db::propSO::Task*> getCurrentTasks(AppInfo::TaskType type) override;
    bool isChipRequiredForTask(const std::string& chipTextID) override;
    const db::propSO::Chapter* CurrentChapter() const override;

private:
    MetaSystem& meta_;
    app::Registration<TaskQueries> registration_{this};
};

}  // namespace quorbel::qarn::mg
