/*
 * Keeps the chapters sorted by number and works out the current one from the saved rows: the first
 * that is available and not completed. Completing a chapter saves its row, requests its energy,
 * sends its chips to the pocket, queues the finished screen and unlocks the next chapter, which
 * queues the started screen. configure has to come first, as it supplies the list and the game
 * state and connects the signals.
 */
#include "meta/chapters_system.hpp"

#include <algorithm>

#include "core/game_play_statistics.hpp"
#include "engine/core/log.hpp"
#include "meta/meta_actions_system.hpp"
#include "meta/meta_signals.hpp"
#include "state/config/config_store.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::mg {

void ChaptersSystem::configure(db::GameState* gs, const db::ConfigStore* content) {
    gs_ = gs;
    content_ = content;
    chapters_.clear();
    // The list only borrows the records, so the store has to outlive it or be replaced through
    // another configure.
    if (content_)
        for (const auto& c : content_->chapters.all()) chapters_.push_back(c.get());
    // Insertion keeps file order among equal numbers.
    for (std::size_t i = 1; i < chapters_.size(); ++i)
        for (std::size_t j = i; j > 0 && chapters_[j]->chapterNumber() < chapters_[j - 1]->chapterNumber(); --j)
            std::swap(chapters_[j], chapters_[j - 1]);
    // Dropping the old connections keeps a second configure from handling each signal twice.
    conns_.clear();
    conns_.push_back(signals::UnlockFirstChapterSignal::connect([this] {
        // A row of any kind, even a completed one, means the first chapter was already opened.
        if (!chapters_.empty() && gs_ && !gs_->getChapter(chapters_.front()->name)) UnlockChapter(*chapters_.front());
    }));
    conns_.push_back(signals::TryToCompleteChapterSignal::connect([this] { TryToCompleteChapter(); }));
}

const db::propSO::Chapter* ChaptersSystem::CurrentChapter() const {
    if (!gs_) return nullptr;
    for (const auto* c : chapters_) {
        auto row = gs_->getChapter(c->name);
        if (row && row->isAvailable && !row->isCompleted) return c;
    }
    return nullptr;
}

void ChaptersSystem::InitCurrentChapter() {
    if (!CurrentChapter() && gs_) {
        // Content may have added a chapter after the last one the player finished.
        const auto fresh = std::find_if(chapters_.begin(), chapters_.end(),
                                        [this](const db::propSO::Chapter* c) { return !gs_->getChapter(c->name); });
        if (fresh != chapters_.end()) UnlockChapter(**fresh);
    }
    // Asked again because the step above may just have unlocked a chapter.
    if (!CurrentChapter()) {
        eng::logInfo("ChaptersSystem: no chapter in progress");
        return;
    }
    TryToCompleteChapter();
}

std::pair<int, int> ChaptersSystem::Progress(const db::propSO::Chapter& chapter) const {
    int done = 0;
    int counted = 0;
    // Orders never count towards a chapter; automatic tasks do, though no display shows them.
    for (const auto* t : chapter.TasksTextID) {
        if (!t || t->isOrder()) continue;
        ++counted;
        // A task without a saved row counts as not done. With five entries, one of them an order,
        // and three completed tasks, the result is {3, 4}.
        auto row = gs_ ? gs_->getTask(t->name) : std::nullopt;
        done += row && row->isCompleted;
    }
    return {done, counted};
}

void ChaptersSystem::UnlockChapter(const db::propSO::Chapter& chapter) {
    if (!gs_) return;
    auto row = gs_->getChapter(chapter.name);
    if (row && row->isCompleted) return;
    // A missing row is inserted and a locked one is made available; an available row stays as it
    // is, but the screen and the signal below still follow.
    if (!row)
        gs_->insertChapter({chapter.name, true, false});
    else if (!row->isAvailable)
        gs_->updateChapter({chapter.name, true, false});
    eng::logInfo("Chapter started = {}", chapter.name);
    MetaActionsSystem::AddedMetaAction(MetaActionType::SHOW_CHAPTER_STARTED_SCREEN, &chapter);
    signals::ChapterStartedSignal::dispatch(&chapter);
}

void ChaptersSystem::GoToChapterForCheats(const std::string& taskTextId) {
    if (!gs_) return;
    for (const auto& row : gs_->getAllChapters()) gs_->deleteChapter(row);
    for (const auto* c : chapters_) {
        const bool holds = std::any_of(c->TasksTextID.begin(), c->TasksTextID.end(),
                                       [&](const db::propSO::Task* t) { return t && t->name == taskTextId; });
        // With the task in the third chapter, the first two rows are saved as completed, the third
        // as available, and later chapters get no row. An id found in no chapter marks them all
        // completed.
        gs_->insertChapter({c->name, holds, !holds});
        if (holds) break;
    }
    InitCurrentChapter();
}

void ChaptersSystem::TryToCompleteChapter() {
    const auto* current = CurrentChapter();
    if (!current) return;
    const auto [done, total] = Progress(*current);
    // Without the check on total, a chapter with no counted tasks would complete at once, as 0
    // equals 0.
    if (total > 0 && done == total) CompleteChapter(*current);
}

void ChaptersSystem::CollectChapterRewards(const db::propSO::Chapter& chapter) {
    for (const auto& chip : chapter.RewardsTextID)
        if (!chip.empty()) signals::AskToPutInPocketNewChipWithTextIDSignal::dispatch(chip, true);
}

const db::propSO::Chapter* ChaptersSystem::next(const db::propSO::Chapter& chapter) const {
    // Compares addresses, so the argument has to be the store's own record; a copy is not found
    // and would pass for the last chapter.
    auto at = std::find(chapters_.begin(), chapters_.end(), &chapter);
    if (at == chapters_.end()) return nullptr;
    ++at;
    if (at == chapters_.end()) return nullptr;
    return *at;
}

void ChaptersSystem::CompleteChapter(const db::propSO::Chapter& chapter) {
    if (!gs_) return;
    auto row = gs_->getChapter(chapter.name);
    // This check keeps the rewards from being credited twice.
    if (row && row->isCompleted) {
        eng::logInfo("ChaptersSystem: chapter {} is already completed", chapter.name);
        return;
    }
    {
        auto work = gs_->beginAction();
        if (row)
            gs_->updateChapter({chapter.name, false, true});
        else
            gs_->insertChapter({chapter.name, false, true});
        // A positive reward is added as it is; a negative one fills the energy up to capacity.
        // With capacity 100 and energy 70 it gives 30, and with energy 120 it gives 0, so nothing
        // is taken away.
        if (chapter.EnergyReward != 0) {
            db::PlayerProfileDiff diff;
            diff.energy =
                chapter.EnergyReward > 0 ? chapter.EnergyReward : std::max(0, gs_->energyCapacity() - gs_->energy());
            diff.GPS_isShouldLogThisChange = true;
            diff.GPS_changeSource = chapter.name;
            signals::RequestPlayerProfileChangeSignal::dispatch(diff, true);
        }
        work.done();
    }
    CollectChapterRewards(chapter);
    eng::logInfo("Chapter completed = {}", chapter.name);
    const auto pp = gs_->pp();
    // Finishing chapter 3 is reported as level 4.
    services::GamePlayStatistics::LevelUp(chapter.chapterNumber() + 1, pp.gems, pp.coins);
    signals::ChapterCompletedSignal::dispatch(&chapter);
    // Added before the next chapter is unlocked, so the finished screen is requested ahead of the
    // next started screen.
    MetaActionsSystem::AddedMetaAction(MetaActionType::SHOW_CHAPTER_FINISHED_SCREEN, &chapter);
    if (const auto* n = next(chapter)) UnlockChapter(*n);
}

}  // namespace quorbel::qarn::mg
