/*
 * Turns a tap on a generator into a chip on the board. kickGenerator lets taps through one by one,
 * reads the generator again from the save, and tests energy, capacity and room before it changes
 * anything. It then places the next chip of the generator's cycle and pays for it with capacity or
 * a boost, the cycle position, energy and timers. The last drop of a generator that cannot be
 * reused goes through CanDropOnNonReusableAndLastDropGenerator, which also takes the generator off
 * the board. The flight and the selection come after the save work has ended.
 */
#include "board/rules/action_scope.hpp"
#include "board/rules/board_display.hpp"
#include "board/rules/board_effects.hpp"
#include "board/rules/board_flights.hpp"
#include "board/rules/board_messages.hpp"
#include "board/rules/board_tutorial_signals.hpp"
#include "board/rules/chip_tile.hpp"
#include "board/rules/merge_signals.hpp"
#include "board/rules/merge_system.hpp"
#include "core/app_info.hpp"
#include "core/game_play_statistics.hpp"
#include "core/hud/hud_signals.hpp"
#include "core/sound_system.hpp"
#include "core/time_system.hpp"
#include "core/visualisation_signals.hpp"
#include "engine/core/log.hpp"
#include "state/config/field.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::mergeSystem {

using namespace quorbel::qarn::signals;

// Searches the hierarchies in their stored order, and the first generator with this name wins. The
// pointer leads into the configuration, so callers do not own it. An unknown name gives null
// without a log line; an empty one is logged as well.
const db::propSO::Generator* MergeSystem::getGenerator(const std::string& textID) const {
    if (textID.empty()) {
        eng::logError("getGenerator(NULL)");
        return nullptr;
    }
    for (const auto* h : content_.chipHierarhies)
        for (const auto* g : h->generators)
            if (g->name == textID) return g;
    return nullptr;
}

std::optional<MergeSystem::GeneratorView> MergeSystem::getGeneratorView(std::int32_t propID) const {
    return gs().getGeneratorView(propID);
}

eng::Task<std::optional<MergeSystem::GeneratorView>> MergeSystem::getGeneratorViewAsync(std::int32_t propID) {
    co_return co_await gs().getGeneratorViewAsync(propID);
}

// True means a chip was placed. False covers the refusals, and also a last drop whose generator
// was removed while no cell could be found for its chip, so false does not prove that the board is
// unchanged.
eng::Task<bool> MergeSystem::kickGenerator(GeneratorView gView) {
    // One tap at a time, each reading the generator, the energy and the board afresh: two quick
    // taps on the last unit must not both drop.
    auto permit = co_await tapSemaphore_.acquire();
    co_await eng::nextFrame();
    const auto* gSO = getGenerator(gView.textID);
    const auto* chip = getChipByTextID(gView.textID);
    // The test for an empty cycle also protects the modulo by n further down, which would
    // otherwise divide by zero.
    if (!gSO || !chip || !gSO->cycle || gSO->cycle->chips.empty()) co_return false;
    // An active totem waives both the energy test and the energy charge. It is read once, so the
    // two agree within one tap.
    const bool isTotemActive = !GetAnyActiveTotemTimers().empty();
    // The caller's view may be older than the previous tap. With capacity 1 and two quick taps,
    // the first leaves 0 and the second reads that 0 here, then stops at the capacity test.
    const auto fresh = gs().getGeneratorView(gView.propID);
    if (!fresh) co_return false;
    gView = *fresh;
    const auto propID = gView.propID;
    auto* view = board();
    auto* messages = boardMessages();

    // The price of a drop is 1, so an energy of 1 passes and 0 does not. Until the tutorial step
    // is completed a tutorial signal replaces the shop.
    if (gSO->useEnergy && gs().energy() <= 0 && !isTotemActive) {
        if (AppInfo::GetNoEnergyTutorialStepIsCompleted()) {
            ShowShopWithMessageSignal::dispatch(db::propSO::ShopBlock::BlockType::ENERGY,
                                                AppInfo::GetFCVScreenPositionByPropID(propID, glm::vec3(0, 1, 0)),
                                                shop::InfoMessageType::mergeField);
            services::GamePlayStatistics::ShopOpen(services::ShopOpeningSource::EnergyAuto);
        } else {
            KickGeneratorNoEnergy::dispatch();
        }
        co_return false;
    }
    auto generatorFCV = gs().getFieldCellViewByPropID(propID);
    if (!generatorFCV || isBusy(propID)) co_return false;
    // The view is completed here because it is later handed to the deletion, the flight and the
    // selection.
    generatorFCV->propTypeTextID = gView.textID;
    generatorFCV->layerTextID = chipsLayer();

    // Boosted drops are used before capacity: with 2 boosts and capacity 0 the generator still
    // drops. It counts as empty once both have run out.
    std::int32_t boostedCount = gs().getGenBoostedAdsCount(propID);
    if (boostedCount <= 0 && gView.capacity <= 0) {
        // A chest whose timer was never started says nothing.
        if (!chip->isChestWithTimer || IsChestTimerOpenState(propID)) {
            if (messages) messages->ShowRechargingMessage(propID);
            SoundSystem::PlaySound("common_EmptyGenerator_Sound");
        }
        co_return false;
    }

    const auto free = freeCells();
    const bool isAuto = gSO->autoCreationChip;
    auto nearestFor = [&](const FCV& around) {
        return isAuto ? nearestFreeCellInCircle(around) : nearestFreeFieldCell(around);
    };
    ActionScope work(gs());
    std::optional<FieldCell> target;
    bool removed = false;
    // The target is picked while the generator still stands on its cell. A full board does not
    // refuse this case by itself: with a chip follower the call returns false and the message
    // appears, without one the generator goes and the drop ends at the missing target below.
    if (gSO->isNonReusable() && gView.isLastDrop()) {
        target = nearestFor(*generatorFCV);
        if (!CanDropOnNonReusableAndLastDropGenerator(*generatorFCV, *gSO, free)) {
            if (messages) messages->ShowFullBoardMessageOnKickGenerator(generatorFCV->tilePos());
            co_return false;
        }
        removed = true;
    } else if (free.empty()) {
        if (messages && !isAuto) messages->ShowFullBoardMessageOnKickGenerator(generatorFCV->tilePos());
        co_return false;
    }
    // The list of free cells was read before any removal, so size 1 means that a single cell was
    // free when the tap was handled.
    if (free.size() == 1) KickGeneratorNoCellsLeftTutorialSignal::dispatch(gView.textID);
    KickGeneratorTutorialSignal::dispatch(gView.textID);
    if (!target) target = nearestFor(*generatorFCV);
    if (!target) {
        // A boxed-in last drop: the generator is gone and its chip with it.
        co_return false;
    }

    const auto& cycleChips = gSO->cycle->chips;
    const auto cycleORM = gs().getExistentOrCreateNewCycle(gSO->cycle->name);
    const auto n = static_cast<std::int32_t>(cycleChips.size());
    // With 5 chips, position 7 becomes 2 and position -1 becomes 4. The added n is needed because
    // the remainder of a negative number is negative in C++.
    const std::int32_t p = ((cycleORM.position % n) + n) % n;  // a stale position wraps
    if (!chip->isChestWithTimer && gSO->skipRebootForCrystals() != 0 && gView.capacity == 1)
        KickGeneratorSpeedUp::dispatch(gView.textID);
    const db::Chip* cycleChip = cycleChips[static_cast<std::size_t>(p)];
    const db::Chip* dropChip = cycleChip;
    // A boost raises the drop by one level. A cycle chip with no next level drops as it is, and
    // the boost is still used up.
    if (boostedCount >= 1 && cycleChip->nextLevelChip) dropChip = cycleChip->nextLevelChip;
    // The chip lands first: a drop that cannot be made spends nothing.
    const auto landed = placeNewChip(dropChip->name, *target, true, true);
    if (!landed) co_return false;
    // A drop is paid from one purse. Capacity 3 without boosts becomes 2; capacity 3 with 2 boosts
    // stays 3 and leaves 1 boost.
    if (boostedCount < 1) gs().updadeGeneratorCapacity(gView.ID, gView.capacity - 1);
    if (!isAuto) gs().updadeGeneratorInitialRebootWasStartedFlag(gView.ID, false);
    // The cycle moves on for boosted drops too. With 5 chips, position 3 goes to 4 and position 4
    // goes back to 0.
    gs().updateCycle(cycleORM.ID, p + 1 > n - 1 ? 0 : p + 1);
    if (boostedCount >= 1) {
        --boostedCount;
        if (boostedCount == 0) eng::spawn(OnGeneratorUpdate(propID));
        gs().setGenBoostedAdsCount(propID, std::to_string(boostedCount));
    }
    if (gSO->useEnergy && !isTotemActive) {
        db::PlayerProfileDiff diff;
        diff.energy = -1;
        RequestPlayerProfileChangeSignal::dispatch(diff, false);
        PlayerProfileChangeVisualisationFinishedSignal::dispatch(diff, gamestate::VisualisationInfo{});
    }
    // gView still holds the capacity from before the drop, so isLastDrop speaks of the unit just
    // spent. The last unit swaps the accumulation timer for the reboot timer. Earlier units start
    // the accumulation timer if none is running, so quick taps do not push its end further away.
    if (!isAuto && gSO->isReusable() && !removed) {
        if (gView.isLastDrop()) {
            timeSystem_.destroyTimers(propID, accumulateCapacityTimeConsumer);
            timeSystem_.startTimerIfNotExistTimerInProgress(propID, rebootGeneratorTimeConsumer, gSO->rebootTime);
            if (auto cell = getFieldCellView(chipsLayer(), generatorFCV->colNumber, generatorFCV->rowNumber))
                dispatchCellChanged(*cell);
        } else if (gSO->capacityIncreaseStepTime > 0) {
            timeSystem_.startTimerIfNotExistTimerInProgress(propID, accumulateCapacityTimeConsumer,
                                                            gSO->capacityIncreaseStepTime);
        }
    }
    // The save work ends before the permit is given back, so the next tap reads the finished
    // state. Both happen before the flight and the selection, so that tap need not wait for them.
    work.end();
    permit.release();

    view = board();
    if (!view) co_return true;
    const FCV& targetFCV = *landed;
    const int level = cycleChip->level;
    // The callback holds its own copies of the cell and the level, because this coroutine may have
    // finished when the chip lands. The effects and messages are looked up again at landing, since
    // the board may have closed by then.
    if (auto* flights = boardFlights())
        flights->runFlyingFromGenerator(targetFCV, *generatorFCV, [this, targetFCV, level] {
            if (auto* effects = boardEffects()) effects->ActivatePlopEffectAnimation(targetFCV);
            if (auto* messages = boardMessages()) messages->ShowMessageOnKickGenerator(targetFCV.tilePos(), level);
        });
    // A generator removed at its last drop is not selected again, and an automatic one drops
    // without taking the selection (and an undo offer with it) from what the player looks at.
    if (!removed && !isAuto) co_await view->selectAndShowChipInfo(*generatorFCV, false, false);
    co_return true;
}

// More than a question: when it returns true the generator has been deleted. With a follower and a
// free cell, the follower is placed near the old position. With a follower and a full board it
// returns false and changes nothing. Without a follower it deletes and returns true whatever the
// room.
bool MergeSystem::CanDropOnNonReusableAndLastDropGenerator(const FCV& generatorFCV, const db::propSO::Generator& gSO,
                                                           const std::vector<FieldCell>& free) {
    auto* view = board();
    if (gSO.chipFollower && !free.empty()) {
        // The deletion takes its view by reference and may change it, so it works on a copy; the
        // original still gives the position for the search, which runs once the generator's own
        // cell has been vacated.
        FCV gone = generatorFCV;
        DeleteChipOnFieldAndReturnToPool(gone, true);
        if (const auto cell = nearestFreeFieldCell(generatorFCV)) {
            if (const auto follower = placeNewChip(gSO.chipFollower->name, *cell, true, true); follower && view) {
                if (auto* p = view->chipTileAt(*follower, true)) {
                    p->hideExtraVisualisations();
                    p->activateAppearance();
                    p->activatePlopEffect();
                }
            }
        }
        if (view) view->DeselectCursorAndShowMergeItemsLabel();
        return true;
    }
    if (!gSO.chipFollower) {
        FCV gone = generatorFCV;
        gs().deleteChipOnField(gone, false);
        if (view) {
            if (auto* effects = boardEffects()) effects->PlayDisappearEffect(generatorFCV);
            view->DeselectCursorAndShowMergeItemsLabel();
        }
        return true;
    }
    return false;
}

void MergeSystem::removeAutoGenerator(std::int32_t propID) {
    std::erase_if(_autoGenerators, [&](const GeneratorView& g) { return g.propID == propID; });
}

}  // namespace quorbel::qarn::mergeSystem
