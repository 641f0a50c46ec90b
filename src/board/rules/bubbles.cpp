/*
 * Runs a bubble's life: a merge may drop a chip under a bubble lock with a timer, and the bubble
 * ends by purchase, by advert or when the timer completes. Forced bubbles come from a draw on an
 * open order's targets, ordinary ones from a count of merges. Chip, lock and timer are written
 * within one ActionScope. Pausing holds one bubble at a time through bubbleItemID and
 * remainingSeconds, and resuming needs both as the pause left them.
 */
#include <algorithm>

#include "board/rules/action_scope.hpp"
#include "board/rules/board_display.hpp"
#include "board/rules/board_effects.hpp"
#include "board/rules/board_flights.hpp"
#include "board/rules/board_tutorial_signals.hpp"
#include "board/rules/chip_tile.hpp"
#include "board/rules/merge_signals.hpp"
#include "board/rules/merge_system.hpp"
#include "core/app_info.hpp"
#include "core/game_play_statistics.hpp"
#include "core/time_system.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/random.hpp"
#include "state/config/field.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::mergeSystem {

using namespace quorbel::qarn::signals;

eng::Task<> MergeSystem::DropBubbleIfNeeded(const db::Chip* chip, FCV fcvDst) {
    // Counted before any check, so merges of chips that cannot be bubbled bring the next bubble
    // closer too.
    ++_bubbleCurProgress;
    if (!chip || !chip->isBubbleable) co_return;
    std::string name;
    const auto free = co_await gs().getFreeCellsAsync(chipsLayer());
    // Leaving before the draw keeps an order's forced bubble available for a later merge when the
    // board is full.
    if (free.empty()) co_return;
    std::string forcedChip, order;
    const bool forced = NeedToDropForcedBubble(chip->name, forcedChip, order);
    if (forced) name = forcedChip;
    const auto* rule = GetBubbleMerge(gs().getCurrentBubbleMergeConfigTextID().value_or(""));
    // The count may already be past the limit, as merges that returned early also raised it: with
    // a limit of 5, a count of 7 still fires and restarts from 0. A forced bubble falling on the
    // same merge uses up the count and keeps its own chip.
    if (rule && _bubbleCurProgress >= rule->mergeCount) {
        _bubbleCurProgress = 0;
        if (!forced) name = chip->name;
    }
    if (name.empty()) co_return;
    // A bubble needs a cell with no lock over it: its own lock goes there.
    auto open = freeCells();
    std::erase_if(open, [&](const FieldCell& c) { return lockAt({c.colNumber, c.rowNumber, 0}).has_value(); });
    const auto cell = getFreeCellAroundOf(fcvDst, open);
    if (!cell) co_return;
    // One bubble of a chip at a time; the counter and the forced mark stay spent.
    for (const auto& t : gs().getTimersByConsumerType(bubbleTimeConsumer.name()))
        if (const auto prop = gs().getPropViewByID(t.propID); prop && prop->textID == chip->name) co_return;
    co_await DropBubble(name, *cell, fcvDst, forced, order);
}

// Stops at the first target whose draw succeeds and marks it, so one target forces at most one
// bubble. Both output texts are emptied first and stay empty when the result is false.
bool MergeSystem::NeedToDropForcedBubble(const std::string& chipName, std::string& forcedChip, std::string& orderName) {
    forcedChip.clear();
    orderName.clear();
    for (const auto* task : AppInfo::getCurrentTasks(AppInfo::TaskType::Order)) {
        if (!task || AppInfo::IsTaskCompleted(task->name)) continue;
        for (const auto& target : task->collectTargets) {
            if (target.IsForcedBubbleDropped || chipName != target.forcedBubbleChipTextId ||
                target.forcedBubbleProbability <= 0)
                continue;
            // Each matching target draws for itself. A probability of 30 passes on a draw of 30
            // and fails on 31; 99 or more passes on every draw.
            const int draw = eng::random().range(1, 99);
            if (target.forcedBubbleProbability < draw) continue;
            forcedChip = target.forcedBubbleChipTextId;
            orderName = task->name;
            target.IsForcedBubbleDropped = true;
            return true;
        }
    }
    return false;
}

// An exact name wins over the numbered form. Null means no rule, and then only a forced bubble can
// drop.
const db::BubbleMerge* MergeSystem::GetBubbleMerge(const std::string& ruleTextID) const {
    const auto* h = content_.bubbleMergeHierarchy;
    if (ruleTextID.empty() || !h) return nullptr;
    for (const auto* rule : h->bubbleMerges)
        if (rule->name == ruleTextID) return rule;
    // Rules written in place are named like chips: "<hierarchy>_<NN>" is the NN-th.
    if (ruleTextID.rfind(h->name + "_", 0) != 0) return nullptr;
    // Numbers count from 1 and the vector from 0: with three rules, number 3 gives index 2, while
    // 0 and 4 give null.
    const auto number = db::trailingNumber(ruleTextID);
    if (!number || *number < 1 || static_cast<std::size_t>(*number) > h->bubbleMerges.size()) return nullptr;
    return h->bubbleMerges[static_cast<std::size_t>(*number - 1)];
}

eng::Task<> MergeSystem::DropBubble(std::string chipName, FieldCell cell, FCV fcvDst, bool isForced,
                                    std::string order) {
    // Keeps chip, lock and timer in one unit, so an error between them cannot leave a locked chip
    // that has no timer to end it.
    ActionScope work(gs());
    const auto landed = co_await dropNewChipAtCell(chipName, cell, false, false);
    if (!landed) co_return;
    putLockAtCell(isForced ? FORCED_BUBBLE_LOCK_TEXT_ID : BUBBLE_LOCK_TEXT_ID, *landed, true);
    dispatchCellChanged(*landed);
    DropChipLockedByBubbleTutorialSignal::dispatch(chipName);
    timeSystem_.startTimer(landed->propID, bubbleTimeConsumer, content_.bubbleLifeTimer);
    work.end();
    if (auto* flights = boardFlights()) {
        const FCV& at = *landed;
        // The cell is captured by value because the callback may run after this coroutine and its
        // local result are gone.
        flights->runFlyingFromField(at, fcvDst, [this, at] {
            if (auto* v = boardEffects()) v->ActivatePlopEffectAnimation(at);
        });
    }
    bubbleSystem_.RegisterBubble(chipName, isForced, order);
}

// Ends a bubble whose time ran out: its chip and lock are deleted and a consolation chip is placed
// nearby if a cell is free. The drag is detached first, so a late drop cannot move a chip that is
// about to be deleted.
eng::Task<> MergeSystem::BubbleTimerCompleteSignalHandler(QarnTimer timer) {
    detachDragged(timer.propID);
    const auto fcv = gs().getFieldCellViewByPropID(timer.propID);
    if (!fcv) co_return;
    const auto lock = lockAt(fcv->tilePos());
    // Read before the wait, while the lock still stands, because the statistics need to know which
    // kind of bubble it was.
    const bool isForced = lock && lock->propTypeTextID == FORCED_BUBBLE_LOCK_TEXT_ID;
    if (auto* view = board())
        if (auto* p = view->chipTileAt(fcv->tilePos(), false)) p->Unblock();
    const auto prop = gs().getPropViewByID(timer.propID);
    const std::string type = prop ? prop->textID : std::string();
    if (const auto* chip = getChipByTextID(type))
        services::GamePlayStatistics::Bubble(type, chip->unlockBubblePrice > 0, IsBubbleAdsAllowed(chip), "no", 0,
                                             isForced ? bubbleSystem_.GetOrderForBubble(type) : "False");
    bubbleSystem_.UnregisterBubble(type);
    co_await eng::nextFrame();
    // The bubble's own props go, wherever a swap has taken them meanwhile.
    auto chipCell = gs().getFieldCellViewByPropID(timer.propID);
    // A chip that is gone or busy is left alone; if it still stands in its bubble, CheckBubbles
    // will find it without a timer.
    if (!chipCell || isBusy(timer.propID)) co_return;
    chipCell->layerTextID = chipsLayer();
    const FCV at = *chipCell;
    ActionScope work(gs());
    // Only a bubble lock is removed; another lock at the cell stays.
    if (auto bubble = lockAt(at.tilePos())) {
        const auto* l = getLock(bubble->propTypeTextID);
        if (l && l->isBubble) gs().deleteLockOnField(*bubble, true);
    }
    gs().deleteChipOnField(*chipCell, true);
    std::optional<FCV> consolation;
    if (const auto cell = freeCellAround(at))
        consolation = placeNewChip(content_.bubbleDropAfterTimerIsFinished, *cell, true, true);
    work.end();
    if (!consolation) co_return;
    if (auto* flights = boardFlights()) {
        const FCV& target = *consolation;
        flights->runFlyingFromField(target, at, [this, at] {
            if (auto* v = boardEffects()) v->ActivatePlopEffectAnimation(at);
        });
    } else if (auto locks = getFieldCellView(locksLayer(), at.colNumber, at.rowNumber)) {
        ReadyToDeleteFieldCellViews.push_back(*locks);
    }
}

// Repairs bubbles that stand without a timer and would otherwise never expire. Each gets
// BUBBLE_REPAIR_SECS; a bubble with a timer keeps the time it has.
void MergeSystem::CheckBubbles() {
    ActionScope work(gs());
    const auto timers = gs().getTimersByConsumerType(bubbleTimeConsumer.name());
    for (const auto& lockCell : gs().getFieldCells(locksLayer())) {
        const auto* l = getLock(lockCell.propTypeTextID);
        if (!l || !l->isBubble) continue;
        const auto chip = getFieldCellView(chipsLayer(), lockCell.colNumber, lockCell.rowNumber);
        if (!chip || chip->isEmpty()) continue;
        const bool timed =
            std::any_of(timers.begin(), timers.end(), [&](const QarnTimer& t) { return t.propID == chip->propID; });
        if (!timed) timeSystem_.startTimer(chip->propID, bubbleTimeConsumer, BUBBLE_REPAIR_SECS);
    }
}

eng::Task<> MergeSystem::BubbleUnlock(FCV fcv, std::int32_t price) {
    const auto lock = lockAt(fcv.tilePos());
    const auto* l = lock ? getLock(lock->propTypeTextID) : nullptr;
    const auto now = freshCell(withLayer(fcv, chipsLayer()));
    // The view handed in may be old, so lock and chip are read again: a bubble that ended
    // meanwhile is neither unlocked nor charged for.
    const bool stillBubble = l && l->isBubble && sameChip(now, fcv);
    const bool isForced = lock && lock->propTypeTextID == FORCED_BUBBLE_LOCK_TEXT_ID;
    bool isBought = false;
    // One unit for the whole purchase, the redraw at its end included.
    ActionScope work(gs());
    if (gs().gems() < price) {
        openGemShop(services::ShopOpeningSource::BubbleAuto);
    } else if (stillBubble) {
        // No signal from here, because this purchase sends the cell change itself once the tile is
        // unblocked.
        DoBubbleUnlock(fcv, false);
        chargeGems(price, fcv.propTypeTextID, db::BalanceSpendAction::unblock);
        services::GamePlayStatistics::BubbleUnlock(fcv.propTypeTextID, price);
        isBought = true;
    }
    const auto details = co_await getChipDetailsAsync(fcv);
    auto* view = board();
    if (isBought) {
        if (view)
            if (auto* p = view->chipTileAt(fcv, false)) p->Unblock();
        const auto* chip = getChipByTextID(fcv.propTypeTextID);
        services::GamePlayStatistics::Bubble(fcv.propTypeTextID, chip && chip->unlockBubblePrice > 0,
                                             IsBubbleAdsAllowed(chip), "gems", price,
                                             isForced ? bubbleSystem_.GetOrderForBubble(fcv.propTypeTextID) : "False");
        dispatchCellChanged(withLayer(fcv, chipsLayer()));
    }
    work.end();
    if (view) view->SetInfoPanel(details);
    bubbleSystem_.UnregisterBubble(fcv.propTypeTextID);
}

// Shared by the purchase and the advert. The timer is destroyed along with the lock, otherwise it
// would later complete and delete a chip the player already owns.
void MergeSystem::DoBubbleUnlock(const FCV& fcv, bool dispatchSignal) {
    kickLockAt(fcv.tilePos(), true);
    timeSystem_.destroyTimers(fcv.propID, bubbleTimeConsumer);
    if (auto* flights = boardFlights()) flights->flyFromField(fcv, fcv, nullptr);
    if (dispatchSignal) dispatchCellChanged(withLayer(fcv, chipsLayer()));
}

void MergeSystem::PauseBubble(std::int32_t propID) {
    // A positive id means a bubble is already held, and a second pause would overwrite its saved
    // time.
    if (bubbleItemID > 0 || !gameState) return;
    ActionScope work(gs());
    const auto timers = gs().getTimersByPropIDAndConsumerName(propID, bubbleTimeConsumer.name(), 0);
    if (!timers.empty()) {
        auto t = timers.front();
        // Saved before the duration is replaced, and capped at ADS_BUBBLE_LIFE_TIME, so a pause
        // may shorten a long remaining time but never extends it.
        remainingSeconds = std::min(t.getRemainingSecs(), ADS_BUBBLE_LIFE_TIME);
        t.durationSecs = PAUSED_BUBBLE_SECS;
        t.startedAt = eng::clock().now();
        timeSystem_.updateTimer(t);
    }
    bubbleItemID = propID;
    isAllBubblesPaused = true;
}

void MergeSystem::UnpauseAllBubbles() {
    if (bubbleItemID <= 0 || !gameState) return;
    ActionScope work(gs());
    const auto timers = gs().getTimersByPropIDAndConsumerName(bubbleItemID, bubbleTimeConsumer.name(), 0);
    if (!timers.empty()) {
        auto t = timers.front();
        // The timer starts afresh with the saved time: 40 seconds left at the pause are 40 seconds
        // left now, however long the pause took.
        t.durationSecs = remainingSeconds;
        t.startedAt = eng::clock().now();
        timeSystem_.updateTimer(t);
    }
    // Set to -1 and not 0, so that the search for a bubble left by an earlier run does not start
    // again.
    bubbleItemID = -1;
    isAllBubblesPaused = false;
}

void MergeSystem::MetaIsActiveSignalHandler() {
    if (bubbleItemID == 0 && gameState) {
        // A bubble an earlier run left paused still stands at the stand-by duration; it gets the
        // longest time a resumed bubble may have. Any other timer is left alone.
        for (const auto& t : gs().getTimersByConsumerType(bubbleTimeConsumer.name()))
            if (t.durationSecs == PAUSED_BUBBLE_SECS) {
                // Taking over the id lets the ordinary resume below restore the timer. When none
                // is found the id stays 0 and the next signal searches again.
                bubbleItemID = t.propID;
                remainingSeconds = ADS_BUBBLE_LIFE_TIME;
                break;
            }
    }
    UnpauseAllBubbles();
}

}  // namespace quorbel::qarn::mergeSystem
