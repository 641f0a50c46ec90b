#pragma once
// The story's chapters: the first one opens on a fresh save, a chapter completes once all its
// tasks are done, credits its energy reward exactly once and opens the next one. The screens only
// show what was credited, so closing them early or quitting loses nothing.

#include <vector>

#include "engine/signals/signal.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::db {
class GameState;
class ConfigStore;
}  // namespace quorbel::qarn::db

namespace quorbel::qarn::mg {

class ChaptersSystem {
public:
    void configure(db::GameState* gs, const db::ConfigStore* content);
    /// The chapter in progress after a (re)load; completes one whose tasks a quit left done.
    void InitCurrentChapter();
    const db::propSO::Chapter* CurrentChapter() const;
    void UnlockChapter(const db::propSO::Chapter& chapter);
    void TryToCompleteChapter();
    void CompleteChapter(const db::propSO::Chapter& chapter);
    /// The chapter's chips go into the pocket.
    void CollectChapterRewards(const db::propSO::Chapter& chapter);
    /// Done tasks of the chapter and its task count.
    std::pair<int, int> Progress(const db::propSO::Chapter& chapter) const;
    bool IsLast(const db::propSO::Chapter& chapter) const { return next(chapter) == nullptr; }
    /// Developer jump: every chapter before the task's is done, the task's chapter is current.
    void GoToChapterForCheats(const std::string& taskTextId);

private:
    const db::propSO::Chapter* next(const db::propSO::Chapter& chapter) const;

    db::GameState* gs_ = nullptr;
    const db::ConfigStore* content_ = nullptr;
    std::vector<const db::propSO::Chapter*> chapters_;
    std::vector<eng::Connection> conns_;
};

}  // namespace quorbel::qarn::mg
