/*
 * Decides when a chip's advert button is shown and pays the reward after the advert. Three
 * counters in the save limit the offers for bubbles, empty generators and boosts; the reward
 * handler raises them, and a repeating timer sets them back to zero. Fallen stars use none of
 * these counters.
 */
#include "board/rules/action_scope.hpp"
#include "board/rules/board_display.hpp"
#include "board/rules/chip_tile.hpp"
#include "board/rules/merge_signals.hpp"
#include "board/rules/merge_system.hpp"
#include "core/app_info.hpp"
#include "core/game_play_statistics.hpp"
#include "core/time_system.hpp"
#include "state/config/field.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::mergeSystem {

using namespace quorbel::qarn::signals;

// The first matching kind decides, so a generator inside a bubble is judged as a bubble.
bool MergeSystem::ShouldAdsButtonBeVisible(const ChipDetails& details) {
    if (!AppInfo::IsAdsAllowed() || !details.cofp) return false;
    if (details.cofp->underFallenStar()) return true;
    if (details.cofp->inBubble())
        return gs().getCurrentBubbleAdsCount() < content_.bubbleAdsAmount && details.adsAbleForBubble;
    if (!details.isGenerator || !details.generatorView || !details.generator) return false;
    const auto& g = *details.generator;
    if (details.generatorView->capacity <= 0) {
        // An empty generator qualifies only in the second half of its reboot: with a rebootTime of
        // 600 the button appears at 300 seconds left. Without a running reboot there is no offer.
        const auto reboots = GetTimersByPropIDAndConsumerName(details.fcv.propID, rebootGeneratorTimeConsumer.name());
        return !reboots.empty() && g.adsChipsReward > 0 && reboots.front().getRemainingSecs() <= g.rebootTime / 2 &&
               gs().getCurrentGenAdsCount() < content_.generatorAdsAmount;
    }
    // Reached only with chips left; a generator whose earlier boost is not yet used up gets no
    // second one.
    if (details.adsBoostable)
        return gs().getCurrentGenBoostAdsCount() < content_.generatorBoostAdsAmount &&
               gs().getGenBoostedAdsCount(details.fcv.propID) <= 0;
    return false;
}

bool MergeSystem::IsBubbleAdsAllowed(const db::Chip* chip) {
    return AppInfo::IsAdsAllowed() && gs().getCurrentBubbleAdsCount() < content_.bubbleAdsAmount && chip &&
           chip->adsAbleForBubble;
}

// The reward depends on what the chip is now, except where the offer itself must decide. Without a
// shown advert the rewards are skipped, but the cell and the info panel are still refreshed.
eng::Task<> MergeSystem::ChipAdsHandler(ChipDetails details, bool adsWasShown, shop::AdsPlacement placement) {
    const auto propID = details.fcv.propID;
    glm::ivec3 pos = details.fcv.tilePos();
    if (adsWasShown) {
        // The advert took a while: the chip is read again, and a chip gone meanwhile gets nothing.
        auto now = gs().getFieldCellViewByPropID(propID);
        if (now) {
            // The chip may have been moved during the advert, and the refresh at the end must look
            // at its present cell.
            pos = now->tilePos();
            now->layerTextID = chipsLayer();
            now->propTypeTextID = details.fcv.propTypeTextID;
            const auto lock = lockAt(pos);
            const auto* l = lock ? getLock(lock->propTypeTextID) : nullptr;
            const auto gView = gs().getGeneratorView(propID);
            const auto* g = gView ? getGenerator(gView->textID) : nullptr;
            auto* view = board();
            auto* presenter = view ? view->chipTileAt(*now, false) : nullptr;
            ActionScope work(gs());
            if (l && l->isBubble) {
                gs().setCurrentBubbleAdsCount(std::to_string(gs().getCurrentBubbleAdsCount() + 1));
                // Read before the unlock below, which removes the lock.
                const bool isForced = lock && lock->propTypeTextID == FORCED_BUBBLE_LOCK_TEXT_ID;
                DoBubbleUnlock(*now, true);
                if (presenter) presenter->Unblock();
                const auto& type = now->propTypeTextID;
                const auto* chip = getChipByTextID(type);
                services::GamePlayStatistics::AdsBubble(type);
                services::GamePlayStatistics::Bubble(type, chip && chip->unlockBubblePrice > 0,
                                                     IsBubbleAdsAllowed(chip), "ads", 0,
                                                     isForced ? bubbleSystem_.GetOrderForBubble(type) : "False");
                bubbleSystem_.UnregisterBubble(type);
            } else if (l && l->isFallenStar) {
                DoFallenStarUnlock(*now, true);
                if (presenter) presenter->Unblock();
            } else if (gView && g && g->adsBoost > 0 && details.generatorView && details.generatorView->capacity > 0) {
                // The button pressed decides the reward: a boost was offered to a generator that had chips.
                services::GamePlayStatistics::AdsBoostGen(gView->textID);
                gs().setCurrentGenBoostAdsCount(std::to_string(gs().getCurrentGenBoostAdsCount() + 1));
                // While this count is above zero the boost button stays hidden for this generator.
                gs().setGenBoostedAdsCount(propID, std::to_string(g->adsBoost));
                eng::spawn(OnGeneratorUpdate(propID));
            } else if (gView && g) {
                // A generator that was empty when the button was pressed comes here even if it has
                // chips by now. With a reward of 5, a capacity of 2 becomes 5 and one of 8 stays
                // 8.
                gs().setCurrentGenAdsCount(std::to_string(gs().getCurrentGenAdsCount() + 1));
                // A refill that arrived during the advert is kept: the reward never lowers it.
                gs().updadeGeneratorCapacity(gView->ID, std::max(gView->capacity, g->adsChipsReward));
                eng::spawn(OnGeneratorUpdate(propID));
                services::GamePlayStatistics::AdsBonusChips(gView->textID);
            } else if (placement == shop::AdsPlacement::ads_SE_chip_levelup) {
                // Ended early so that this unit is not held open while the merge waits.
                work.end();
                co_await ChipLevelUpAsync(getChipDetails(*now));
            }
        }
    }
    if (auto cell = getFieldCellView(chipsLayer(), pos.x, pos.y)) {
        const auto refreshed = co_await getChipDetailsAsync(*cell);
        dispatchCellChanged(refreshed.fcv);
        if (auto* view = board()) view->SetInfoPanel(refreshed);
    }
}

// Raises the level by merging the chip with itself: the same cell is both source and target.
eng::Task<> MergeSystem::ChipLevelUpAsync(ChipDetails details) { co_await DoMerge(details.fcv, details.fcv); }

// Keeps exactly one restore period running. A single timer is left untouched, so calling this
// again does not postpone the reset.
void MergeSystem::StartRestoreAdsAmountTimer() {
    const auto timers = timeSystem_.getTimersByConsumerTypeName(restoreAdsTimeConsumer.name());
    if (timers.size() == 1) return;
    ActionScope work(gs());
    // More than one period running (an old save): all go, one starts.
    if (timers.size() > 1) timeSystem_.destroyTimerPropsByConsumerTypeNames({restoreAdsTimeConsumer.name()});
    const auto propID = timeSystem_.CreateTimerPropId(RESTORE_ADS_AMOUNT);
    // A prop ID of 0 means no timer prop was made, and then no period starts.
    if (propID != 0) timeSystem_.startTimer(propID, restoreAdsTimeConsumer, content_.restoreAdsTime);
}

// The inner block closes the unit before the delay, so it does not stay open across the wait.
// Starting the next period without that delay would find the completed timer still listed, take it
// for a running one and return.
eng::Task<> MergeSystem::RestoreAdsTimeCompleteHandler(QarnTimer timer) {
    {
        ActionScope work(gs());
        gs().setCurrentGenAdsCount("0");
        gs().setCurrentGenBoostAdsCount("0");
        gs().setCurrentBubbleAdsCount("0");
    }
    co_await eng::delay(0.3);  // by then the timer service has deleted the completed timer
    StartRestoreAdsAmountTimer();
}

}  // namespace quorbel::qarn::mergeSystem
