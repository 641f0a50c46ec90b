/*
 * Starts the timers of generators, chests and chips with a follower, and carries out what happens
 * when they complete. A completion handler generally reads the prop again from the save, changes
 * it inside an ActionScope, ends the scope and then updates messages, effects or the info panel.
 * Follower and lifetime changes that complete while no board is shown are parked in
 * OnTimerCompleteActions under the prop id. A speed-up takes the same path as a normal completion,
 * by announcing the running timer as completed.
 */
#include "board/rules/action_scope.hpp"
#include "board/rules/board_display.hpp"
#include "board/rules/board_effects.hpp"
#include "board/rules/board_messages.hpp"
#include "board/rules/chip_tile.hpp"
#include "board/rules/generator_refill.hpp"
#include "board/rules/merge_signals.hpp"
#include "board/rules/merge_system.hpp"
#include "core/game_play_statistics.hpp"
#include "core/time_system.hpp"
#include "core/timer_signals.hpp"
#include "state/config/field.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::mergeSystem {

using namespace quorbel::qarn::signals;

namespace {

RefillNumbers numbersOf(const db::propSO::Generator& g) {
    return {g.minCapacity, g.maxCapacity, g.capacityIncreaseStepTime, g.capacityIncreaseStepAmount};
}

}  // namespace

std::string overdueFollower(const std::vector<const db::Chip*>& hierarchy, std::int32_t level, std::string follower,
                            std::int32_t remainingSecs) {
    // A timer with no overdue time keeps the follower it was given.
    if (remainingSecs >= 0) return follower;
    // The walk goes from the end of the list towards its start and does not visit the first entry;
    // chips above the given level and chips without a follower timer are passed over.
    for (std::size_t i = hierarchy.size(); i-- > 1;) {
        const auto* c = hierarchy[i];
        if (c->level > level || c->chipFollowerTimer == 0) continue;
        follower = c->chipFollower;
        remainingSecs += c->chipFollowerTimer;
        if (remainingSecs > 0) break;
    }
    return follower;
}

// Starts the timer a chip needs on the board: the first reboot for a generator that starts by
// itself, or the follower timer for a chip that turns into another.
void MergeSystem::TryToStartTimer(const ChipDetails& details) {
    if (!gameState) return;
    if (!details.isThereChipFollower) {
        const auto* g = getGenerator(details.fcv.propTypeTextID);
        if (!g || !g->autoInit) return;
        // A generator whose details say the first reboot was started is left alone, so calling
        // this again with current details does not restart the countdown.
        if (details.generatorView && details.generatorView->initialRebootWasStarted) return;
        auto row = gs().getGeneratorView(details.fcv.propID);
        if (!row) return;
        ActionScope work(gs());
        timeSystem_.startTimer(row->propID,
                               details.isChestWithTimer ? static_cast<const ATimeConsumer&>(chestTimeConsumer)
                                                        : rebootGeneratorTimeConsumer,
                               g->initialRebootTime);
        // The flag is set in the same scope as the timer start, so the save does not get one
        // without the other.
        gs().updadeGeneratorInitialRebootWasStartedFlag(row->ID, true);
        if (g->autoCreationChip) {
            // The row was read before the flag was written, so the copy is brought up to date by
            // hand before it joins the list.
            row->initialRebootWasStarted = true;
            // An outdated list is made from the save later, and finds this generator there.
            if (!autoGeneratorsOutdated_) _autoGenerators.push_back(*row);
        }
        return;
    }
    // A parked action means a timer of this prop has already completed and its change waits for
    // the board; a new follower timer would start the countdown over.
    if (OnTimerCompleteActions.count(details.fcv.propID) || !details.chip) return;
    ActionScope work(gs());
    timeSystem_.startTimerIfNotExistTimerInProgress(details.fcv.propID, chipFollowerTimeConsumer,
                                                    details.chip->chipFollowerTimer);
}

void MergeSystem::StartChestWithTimerHandler(const FCV& fcv) {
    const auto* g = getGenerator(fcv.propTypeTextID);
    // Both the configuration and the stored generator row are needed; with either missing, no
    // timer starts and no cell change is announced.
    if (!g || !gs().getGeneratorView(fcv.propID)) return;
    ActionScope work(gs());
    timeSystem_.startTimer(fcv.propID, chestTimeConsumer, g->initialRebootTime);
    dispatchCellChanged(withLayer(fcv, chipsLayer()));
}

// Refills a generator after its reboot. An ordinary one then goes on accumulating by timer, while
// an automatic one is asked to drop its chips if the board is enabled.
eng::Task<> MergeSystem::RebootGeneratorTimerCompleteSignalHandler(QarnTimer timer) {
    auto gView = co_await getGeneratorViewAsync(timer.propID);
    if (!gView) co_return;
    const auto* g = getGenerator(gView->textID);
    if (!g) co_return;
    const auto refill =
        refillAfterReboot(numbersOf(*g), capacityScaleOf(*g), gView->capacity, timer.getRemainingSecs());
    const bool isAuto = g->autoCreationChip;
    ActionScope work(gs());
    gs().updadeGeneratorCapacity(gView->ID, refill.capacity);
    if (!isAuto) {
        // Generators that start by themselves refill without a done message.
        if (auto* messages = boardMessages(); messages && !g->autoInit) messages->ShowDoneMessage(timer.propID);
        eng::spawn(OnGeneratorUpdate(timer.propID));
    }
    // The copy in memory follows the save, because the drop below is handed this copy and should
    // see the new capacity.
    gView->capacity = refill.capacity;
    if (refill.nextStepSecs && !isAuto)
        timeSystem_.startTimerIfNotExistTimerInProgress(gView->propID, accumulateCapacityTimeConsumer,
                                                        *refill.nextStepSecs);
    // The scope ends before the awaited drop, so this unit of work does not stay open while the
    // drop runs.
    work.end();
    if (auto* view = board(); view && view->isEnabled() && isAuto) {
        eng::spawn(OnGeneratorUpdate(gView->propID));
        co_await TryDropFromAutoGenerator(gView);
    }
}

// Adds the steps that are due and starts the next one. Each completion starts at most one
// successor, so the chain stops once refillAfterAccumulation returns no next step, as it does at
// maximum capacity.
eng::Task<> MergeSystem::AccumulateCapacityTimerCompleteSignalHandler(QarnTimer timer) {
    auto gView = co_await getGeneratorViewAsync(timer.propID);
    if (!gView) co_return;
    const auto* g = getGenerator(gView->textID);
    if (!g) co_return;
    const auto refill = refillAfterAccumulation(numbersOf(*g), gView->capacity, timer.getRemainingSecs());
    ActionScope work(gs());
    gs().updadeGeneratorCapacity(gView->ID, refill.capacity);
    if (refill.nextStepSecs)
        timeSystem_.startTimerIfNotExistTimerInProgress(gView->propID, accumulateCapacityTimeConsumer,
                                                        *refill.nextStepSecs, timer.ID);
}

void MergeSystem::GeneratorLifeTimerCompleteSignalHandler(const QarnTimer& timer) {
    auto fcv = gs().getFieldCellViewByPropID(timer.propID);
    // The prop may have left the field since the timer started, or be held by a BusyProp; in both
    // cases nothing is removed.
    if (!fcv || isBusy(timer.propID)) return;
    // Done before the board is looked for, so an expired generator leaves the automatic list even
    // when its deletion has to wait.
    removeAutoGenerator(timer.propID);
    auto* view = board();
    if (!view) {
        // Off the board the generator goes once the board shows again, as a follower changes
        // then: its timer is gone, so nothing else would ever end its life.
        OnTimerCompleteActions[timer.propID] = [this, timer] { GeneratorLifeTimerCompleteSignalHandler(timer); };
        return;
    }
    fcv->layerTextID = chipsLayer();
    // Copied before the deletion, so that the effect still knows which chip vanished and where.
    const FCV shown = *fcv;
    ActionScope work(gs());
    gs().deleteChipOnField(*fcv, false);
    work.end();
    if (auto* effects = boardEffects()) effects->PlayDisappearEffect(shown);
    view->DeselectCursorAndShowMergeItemsLabel();
}

eng::Task<> MergeSystem::OnChestTimerCompleteHandler(QarnTimer timer) {
    auto gView = co_await getGeneratorViewAsync(timer.propID);
    if (!gView) co_return;
    const auto* g = getGenerator(gView->textID);
    if (!g) co_return;
    ActionScope work(gs());
    // The opened chest holds exactly minCapacity, whatever was stored before and without the
    // capacity scale; no accumulation timer follows.
    gs().updadeGeneratorCapacity(gView->ID, g->minCapacity);
    work.end();
    if (auto* messages = boardMessages()) messages->ShowDoneMessage(timer.propID);
    eng::spawn(OnGeneratorUpdate(timer.propID));
}

void MergeSystem::ChipFollowerTimerCompleteHandler(const QarnTimer& timer) {
    if (board()) {
        eng::spawn(ChipFollowerTimerComplete(timer));
        return;
    }
    // The timer is captured by value, since the handler's argument is gone when the action runs. A
    // second entry for the same prop replaces the first.
    OnTimerCompleteActions[timer.propID] = [this, timer] { eng::spawn(ChipFollowerTimerComplete(timer)); };
}

eng::Task<> MergeSystem::ChipFollowerTimerComplete(QarnTimer timer) {
    auto fcv = gs().getFieldCellViewByPropID(timer.propID);
    // The chip is released from the player's hand before it is replaced, so that a drag does not
    // go on with a deleted chip.
    detachDragged(timer.propID);
    auto* view = board();
    // Checked at this point because the action may have been parked for long: the chip can be
    // gone, the board closed again or the prop in use.
    if (!fcv || !view || isBusy(timer.propID)) co_return;
    // The chip is read from the save: a pooled presenter may already show another chip.
    const auto prop = gs().getPropViewByID(timer.propID);
    const auto* chip = prop ? getChipByTextID(prop->textID) : nullptr;
    // The id may name another chip by now (ids are reused); one without a follower stays.
    if (!chip || chip->chipFollower.empty()) co_return;
    std::string follower = chip->chipFollower;
    if (const auto* h = getHierarchyByChipTextId(chip->name))
        follower = overdueFollower(h->chips, chip->level, follower, timer.getRemainingSecs());
    fcv->layerTextID = chipsLayer();
    // The type comes from the prop just read, so the deletion and the cell search work with the
    // chip that is really there.
    fcv->propTypeTextID = chip->name;
    const FCV at = *fcv;
    ActionScope work(gs());
    // Deleting first empties the chip's own cell, which makes it a candidate for the follower even
    // on an otherwise full board, unless it is reserved.
    DeleteChipOnFieldAndReturnToPool(*fcv, true);
    std::optional<FCV> landed;
    if (const auto cell = nearestFreeFieldCell(at)) landed = placeNewChip(follower, *cell, true, true);
    work.end();
    if (landed)
        if (auto* p = view->chipTileAt(*landed, true)) {
            // The marks are hidden before the appearance starts, as that effect is what brings
            // them back; the other order could leave them hidden.
            p->hideExtraVisualisations();
            p->activateAppearance();
            p->activateFollowerChipEffect();
        }
    view->DeselectCursorAndShowMergeItemsLabel();
}

void MergeSystem::SpeedUpGenerator(const FCV& fcv, std::int32_t price) {
    eng::spawn(SpeedUpGeneratorAsync(fcv, price));
}

eng::Task<> MergeSystem::SpeedUpGeneratorAsync(FCV fcv, std::int32_t price) {
    const auto details = co_await getChipDetailsAsync(fcv);
    const bool chest = details.isChestWithTimer;
    const ATimeConsumer& kind =
        chest ? static_cast<const ATimeConsumer&>(chestTimeConsumer) : rebootGeneratorTimeConsumer;
    // A balance equal to the price is enough: 10 gems pay for a price of 10, while 9 open the shop
    // and leave the timer running.
    if (gs().gems() < price) {
        openGemShop(chest ? services::ShopOpeningSource::ChestUnlockAuto : services::ShopOpeningSource::GenAuto);
    } else if (!GetTimersByPropIDAndConsumerName(fcv.propID, kind.name()).empty()) {
        // Paid only while there is a timer to skip.
        ActionScope work(gs());
        // The charge and the skipped timer share one scope, so the price is not saved apart from
        // the completion request.
        chargeGems(price, fcv.propTypeTextID, db::BalanceSpendAction::speed_up);
        DoSpeedUpGenerator(details.fcv.propID, chest);
        work.end();
        if (chest)
            services::GamePlayStatistics::ChestUnlockSpeedUp(fcv.propTypeTextID, price);
        else
            services::GamePlayStatistics::GeneratorSpeedUp(details.chip ? details.chip->hierarchy : "", price);
    }
    // The first details describe the generator before the speed-up, so the panel gets a fresh
    // reading. The board is fetched afterwards because it may have closed during the wait.
    const auto refreshed = co_await getChipDetailsAsync(fcv);
    if (auto* view = board()) view->SetInfoPanel(refreshed);
}

void MergeSystem::DoSpeedUpGenerator(std::int32_t propID, bool isChestWithTimer) {
    const ATimeConsumer& kind =
        isChestWithTimer ? static_cast<const ATimeConsumer&>(chestTimeConsumer) : rebootGeneratorTimeConsumer;
    for (const auto& t : timeSystem_.getTimersByConsumerTypeName(kind.name()))
        if (t.propID == propID) {
            // The timer is sent with its time still to run, so a reboot refill sees negative
            // overdue seconds: 25 s left with a step of 10 s count as -2 steps. The refill's lower
            // bound still grants the scaled minimum.
            AskToProcessCompletedTimersSignal::dispatch(std::vector{t});
            return;
        }
}

// Tells the board that a generator changed. Without a board, a cell or a tile for the prop it ends
// quietly, as there is nothing to redraw.
eng::Task<> MergeSystem::OnGeneratorUpdate(std::int32_t propID) {
    auto* view = board();
    if (!view || !gameState) co_return;
    const auto where = gs().getFieldCellViewByPropID(propID);
    if (!where) co_return;
    const auto cell = getFieldCellView(chipsLayer(), where->colNumber, where->rowNumber);
    if (!cell) co_return;
    auto* presenter = view->chipTileAt(*cell, false);
    if (!presenter) co_return;
    const FCV shown = presenter->shownCell();
    // The panel is refreshed only while it is open and in focus and no chip is being dragged.
    if (view->infoPanelPropID() && !view->isChipDragged() && view->infoPanelInFocus()) {
        const auto details = co_await getChipDetailsAsync(shown);
        // During the wait the board may have closed or the player picked another chip, so the
        // details are shown only if the panel is still on this prop.
        view = board();
        if (view && view->infoPanelPropID() == details.fcv.propID) view->SetInfoPanel(details);
    }
    OnGeneratorUpdateSignal::dispatch(*cell);
}

std::vector<MergeSystem::QarnTimer> MergeSystem::GetTimersByPropIDAndConsumerName(std::int32_t propID,
                                                                                  const std::string& kind,
                                                                                  std::int32_t skipTimerID) {
    return gs().getTimersByPropIDAndConsumerName(propID, kind, skipTimerID);
}

std::vector<MergeSystem::QarnTimer> MergeSystem::GetTimersByConsumerType(const std::string& kind) {
    return gs().getTimersByConsumerType(kind);
}

// A chest counts as opening for as long as the save holds a chest timer for it; no separate flag
// is kept here.
bool MergeSystem::IsChestTimerOpenState(std::int32_t propID) {
    return !GetTimersByPropIDAndConsumerName(propID, chestTimeConsumer.name()).empty();
}

bool MergeSystem::IsThereAnyChestTimerOpenState(const FCV& a, const FCV& b) {
    return IsChestTimerOpenState(a.propID) || IsChestTimerOpenState(b.propID);
}

void MergeSystem::detachDragged(std::int32_t propID) const {
    auto* view = board();
    if (!view) return;
    // Only a drag of this very prop is cancelled; another chip in the player's hand stays there.
    if (const auto held = view->draggedChip(); held && held->propID == propID) view->detachDraggedChip();
}

}  // namespace quorbel::qarn::mergeSystem
