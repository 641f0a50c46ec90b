/*
 * Carries out what special chips do when used: a resource is paid into the player profile, a totem
 * starts or extends a shared timer, a sundial sends a wave over the board, and a fallen star is
 * unlocked for gems. The handlers look up the current cell by prop ID or tile and do nothing to a
 * chip that is gone. Saved state changes inside an ActionScope, while tiles and effects are
 * optional, so the rules also run with no board shown. The two coroutines must look at the board
 * again after each wait.
 */
#include <algorithm>

#include "board/rules/action_scope.hpp"
#include "board/rules/board_display.hpp"
#include "board/rules/board_effects.hpp"
#include "board/rules/chip_tile.hpp"
#include "board/rules/merge_signals.hpp"
#include "board/rules/merge_system.hpp"
#include "core/time_system.hpp"
#include "core/visualisation_signals.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "state/config/field.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::mergeSystem {

using namespace quorbel::qarn::signals;
using gamestate::VisInfoType;
using gamestate::VisualisationInfo;

const db::Resource* MergeSystem::getResource(const std::string& textID) const {
    for (const auto* h : content_.chipHierarhies)
        for (const auto* r : h->resources)
            if (r->name == textID) return r;
    return nullptr;
}

void MergeSystem::CollectResource(std::int32_t propID, const db::orm::PropView& view) {
    auto fcv = gs().getFieldCellViewByPropID(propID);
    const auto* resource = getResource(view.textID);
    // A prop marked busy is refused here, for instance while sellChipOnField holds it across its
    // waits.
    if (!fcv || !resource || isBusy(propID)) return;
    fcv->layerTextID = chipsLayer();
    fcv->propTypeTextID = view.textID;
    // Copied before the deletion, because the effect and the flight still need the chip's type and
    // tile.
    const FCV shown = *fcv;
    auto diff = resource->GetResourceValues();
    diff.GPS_isShouldLogThisChange = true;
    diff.GPS_changeSource = view.textID;
    // The chip's removal and the profile change share one scope; the visualisation signal goes out
    // after it has ended.
    ActionScope work(gs());
    gs().deleteChipOnField(*fcv, false);
    if (auto* effects = boardEffects()) effects->PlayDisappearEffect(shown);
    RequestPlayerProfileChangeSignal::dispatch(diff, false);
    work.end();
    VisualisationInfo vis;
    vis.propTypeTextID = view.textID;
    vis.tilePos = shown.tilePos();
    vis.type = VisInfoType::collectResource;
    RequestPlayerProfileChangeVisualisationSignal::dispatch(diff, vis);
}

const db::Totem* MergeSystem::GetTotem(const std::string& textID) const {
    if (textID.empty()) {
        eng::logError("getTotem(NULL)");
        return nullptr;
    }
    // A match by name wins over the lookup by chip level below.
    for (const auto* h : content_.chipHierarhies)
        for (const auto* t : h->totems)
            if (t->name == textID) return t;
    // A totem written in place in its hierarchy belongs to the chip of the same position.
    const auto* h = getHierarchyByChipTextId(textID);
    const auto* chip = h ? h->getChip(textID) : nullptr;
    // Levels count from 1 and the list from 0: with three totems, level 3 gives index 2 and level
    // 4 gives null. Levels below 1 are rejected first, since a negative one would turn into a huge
    // size_t.
    if (!chip || chip->level < 1 || static_cast<std::size_t>(chip->level) > h->totems.size()) return nullptr;
    return h->totems[static_cast<std::size_t>(chip->level - 1)];
}

bool MergeSystem::IsTotem(const std::string& textID) const {
    // Asked of every chip, empty cells included: only a named chip can be a totem.
    return !textID.empty() && GetTotem(textID) != nullptr;
}

void MergeSystem::ConsumeTotem(const db::orm::PropView& view) {
    auto fcv = gs().getFieldCellViewByPropID(view.ID);
    const auto* totem = GetTotem(view.textID);
    if (!fcv || !totem || isBusy(view.ID)) return;
    fcv->layerTextID = chipsLayer();
    fcv->propTypeTextID = view.textID;
    const FCV shown = *fcv;
    VisualisationInfo vis;
    vis.propTypeTextID = view.textID;
    vis.tilePos = shown.tilePos();
    vis.type = VisInfoType::totemFlightAnimation;
    RequestPlayerProfileChangeVisualisationSignal::dispatch(db::PlayerProfileDiff{}, vis);
    ActionScope work(gs());
    SetInfinityEnergyTimer(totem->totemLifeTime, view.ID);
    gs().clearFieldCell(*fcv, false);  // the prop stays: it carries the timer
    work.end();
    if (auto* effects = boardEffects()) effects->PlayDisappearEffect(shown);
}

// Keeps one totem timer running: a new one starts on propID, or on a freshly created timer prop
// when propID is -1. If one is already active it is extended instead, propID is not used and
// StartTotemSignal is not sent.
void MergeSystem::SetInfinityEnergyTimer(std::int32_t lifeTime, std::int32_t propID) {
    ActionScope work(gs());
    const auto timers = GetAnyActiveTotemTimers();
    if (timers.empty()) {
        if (propID == -1) propID = gs().createTimerProp("");
        timeSystem_.startTimer(propID, totemTimeConsumer, lifeTime);
        StartTotemSignal::dispatch(propID);
        return;
    }
    auto t = timers.front();
    // With 40 seconds left and a lifeTime of 300, the timer becomes 340 seconds counted from now.
    // Duration and start must change together, or time already spent would be counted wrongly.
    t.durationSecs = lifeTime + t.getRemainingSecs();
    t.startedAt = eng::clock().now();
    timeSystem_.updateTimer(t);
}

std::vector<MergeSystem::QarnTimer> MergeSystem::GetAnyActiveTotemTimers() {
    return timeSystem_.getTimersByConsumerTypeName(totemTimeConsumer.name());
}

// Sorts its own copy, lowest weight first, so the caller's list keeps its order. std::sort leaves
// cells of equal weight in no particular order.
std::vector<MergeSystem::FCV> MergeSystem::GetCellsAroundOf(const FCV& centre, std::vector<FCV> cells) const {
    std::sort(cells.begin(), cells.end(), [&](const FCV& a, const FCV& b) {
        return field_.weightFrom(centre.colNumber, centre.rowNumber, a.colNumber, a.rowNumber) <
               field_.weightFrom(centre.colNumber, centre.rowNumber, b.colNumber, b.rowNumber);
    });
    return cells;
}

// The view is taken by value because a reference could dangle once the coroutine is suspended.
eng::Task<> MergeSystem::ConsumeSundial(db::orm::PropView view) {
    auto where = gs().getFieldCellViewByPropID(view.ID);
    if (!where || isBusy(view.ID)) co_return;
    auto cells = gs().getFieldCells(chipsLayer());
    for (auto& c : cells) c.layerTextID = chipsLayer();
    // A wave begun without a board runs to its end unseen; one begun with a board stops when that
    // board goes, leaving the remaining cells untouched.
    const bool hadBoard = board() != nullptr;
    for (const auto& listed : GetCellsAroundOf(*where, cells)) {
        if (hadBoard && !board()) co_return;  // the board was left mid-wave
        auto* view_ = board();
        // Each cell as it is now: a chip merged or moved since the wave began is skipped.
        auto cell = freshCell(listed);
        if (!cell || cell->propID != listed.propID) continue;
        cell->propTypeTextID = listed.propTypeTextID;
        auto* presenter = view_ ? view_->chipTileAt(*cell, false) : nullptr;
        // The sundial's own cell is counted and cleared, and is never sped up. Its scope ends
        // before the delay, so it is not held while waiting.
        if (cell->propID == view.ID) {
            if (presenter) presenter->activateSundialSelfEffect();
            ActionScope work(gs());
            gs().incrementSundialCounter();
            gs().clearFieldCell(*cell, true);
            work.end();
            if (view_) view_->DeselectCursorAndShowMergeItemsLabel();
            co_await eng::delay(content_.sundialExplosionDelay / 1000.0);
            continue;
        }
        const auto details = getChipDetails(*cell);
        if (details.isSpeedUpAble || details.isUnlockable) {
            ActionScope work(gs());
            // The lock is tested first, so a locked fallen star is unlocked rather than sped up.
            if (details.isLockedFallenStar) {
                DoFallenStarUnlock(*cell, true);
                if (presenter) presenter->Unblock();
            } else {
                DoSpeedUpGenerator(cell->propID, details.isChestWithTimer);
            }
        }
        if (presenter && !presenter->hiddenUnderLock()) presenter->ActivateSundialEffect();
        co_await eng::delay(SUNDIAL_DELAY_EFFECT / 1000.0);
    }
}

eng::Task<> MergeSystem::FallenStarUnlockSignalHandler(FCV fcv, std::int32_t price) {
    const auto lock = lockAt(fcv.tilePos());
    const auto* l = lock ? getLock(lock->propTypeTextID) : nullptr;
    const auto now = freshCell(withLayer(fcv, chipsLayer()));
    const bool stillStar = l && l->isFallenStar && sameChip(now, fcv);
    bool isBought = false;
    ActionScope work(gs());
    // Having exactly the price is enough. The shop opens on too few gems even if the star is
    // already gone; with enough gems and no star, nothing is charged.
    if (gs().gems() < price) {
        openGemShop(services::ShopOpeningSource::SandAuto);
    } else if (stillStar) {
        // Passes false because the change is announced below, after the tile is unblocked; true
        // would announce it twice.
        DoFallenStarUnlock(fcv, false);
        chargeGems(price, fcv.propTypeTextID, db::BalanceSpendAction::unblock);
        isBought = true;
    }
    const auto details = co_await getChipDetailsAsync(fcv);
    // Fetched after the wait, during which the board may have closed.
    auto* view = board();
    if (isBought) {
        if (view)
            if (auto* p = view->chipTileAt(fcv, false)) p->Unblock();
        dispatchCellChanged(withLayer(fcv, chipsLayer()));
    }
    work.end();
    if (view) view->SetInfoPanel(details);
}

void MergeSystem::DoFallenStarUnlock(const FCV& fcv, bool dispatchSignal) {
    kickLockAt(fcv.tilePos(), true);
    timeSystem_.destroyTimers(fcv.propID, eventsSystem_.fallenStarTimeConsumer());
    if (dispatchSignal) dispatchCellChanged(withLayer(fcv, chipsLayer()));
}

}  // namespace quorbel::qarn::mergeSystem
