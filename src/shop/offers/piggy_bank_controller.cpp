/*
 * Turns the coins of completed orders into gems, mirrors the count in the save, and requests the
 * start of a bank that is neither active nor bought. The order handler set up in enable() runs
 * ConvertCoinsToGems and then AddGems, which stores the new count before announcing it. The
 * updatingSOIsInProgress_ flag covers the time between the start request and PiggyBankStarted.
 */
#include "shop/offers/piggy_bank_controller.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "meta/meta_signals.hpp"
#include "shop/shop_signals.hpp"
#include "shop/shop_system.hpp"
#include "state/config/records.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::shop {

void PiggyBankController::enable() {
    // A repeated enable() replaces the handlers; two order handlers would add the gems of one
    // order twice.
    connections_.clear();
    connections_.push_back(signals::PiggyBankStarted::connect([this] { updatingSOIsInProgress_ = false; }));
    // A save swapped in by the cloud brings its own count and its own piggy bank.
    connections_.push_back(signals::GameStateReinitializedSignal::connect([this] {
        // The flag belongs to a request made for the old save; left set, it would block a start
        // for the new one.
        updatingSOIsInProgress_ = false;
        reload();
    }));
    // Every order that pays coins drops gems into a collecting piggy bank.
    connections_.push_back(signals::OrderCompletedSignal::connect([this](const db::propSO::Task* order) {
        if (!order || !IsCollecting() || IsFull()) return;
        if (order->rewardCoins > 0) AddGems(ConvertCoinsToGems(order->rewardCoins));
    }));
}

const db::PiggyBank* PiggyBankController::currentPiggyBank() const {
    return shop_.shopConf ? shop_.shopConf->piggyBank : nullptr;
}
std::int32_t PiggyBankController::MinGemsTarget() const {
    return currentPiggyBank() ? currentPiggyBank()->minNeededGems : 0;
}
std::int32_t PiggyBankController::GemsTarget() const {
    // Without a configured bank the capacity is 0, so IsFull() holds.
    return currentPiggyBank() ? currentPiggyBank()->maxCapacityGems : 0;
}

bool PiggyBankController::IsCollecting() const { return currentPiggyBank() && shop_.IsPiggyBankActiveAndAvailable(); }

void PiggyBankController::reload() {
    if (shop_.gameState) gemsCount_ = std::max(0, shop_.gameState->getPiggyBankGemsCollected());
}

void PiggyBankController::AskToStartPiggyBankOnStart() {
    if (!shop_.gameState) return;
    if (shop_.GetPiggyBankBlockHasOffersAvailable()) UpdateCurrentPiggyBank();
}

void PiggyBankController::UpdateCurrentPiggyBank() {
    if (updatingSOIsInProgress_) return;
    updatingSOIsInProgress_ = true;
    const bool purchased = shop_.gameState->getPiggyBankIsPurchased();
    const auto offer = shop_.getActivePiggyBank(true);
    reload();
    // Only this path keeps the flag set, until the start is reported; when nothing is requested it
    // is released at once so that a later call can try again.
    if (!offer && !purchased && currentPiggyBank())
        signals::PiggyBankWasUpdatedSignal::dispatch(currentPiggyBank());
    else
        updatingSOIsInProgress_ = false;
}

std::int32_t PiggyBankController::ConvertCoinsToGems(std::int32_t coins) const {
    const auto* bank = currentPiggyBank();
    if (!bank || bank->tips <= 0.f || bank->tips > 1.f || coins <= 0) return 0;
    // Single precision on purpose: 1 / 0.1f is 10 there, where double arithmetic gives 9.
    const auto perGem = static_cast<std::int32_t>(1.f / bank->tips);
    // A started share counts in full: with tips of 0.1, 25 coins give 2 + 1 = 3 gems. If the bank
    // holds 98 of 100, the next line cuts that to 2.
    std::int32_t gems = coins / perGem + (coins % perGem > 0 ? 1 : 0);
    return std::min(gems, std::max(0, GemsTarget() - gemsCount_));
}

void PiggyBankController::AddGems(std::int32_t gems) {
    if (!shop_.gameState || gems <= 0) return;
    const auto before = gemsCount_;
    // Clamped here too, because a caller may pass an amount that did not come from
    // ConvertCoinsToGems.
    gemsCount_ = std::min(gemsCount_ + gems, GemsTarget());
    lastAddedGems_ = gemsCount_ - before;
    shop_.gameState->setPiggyBankGemsCollected(gemsCount_);
    eng::logInfo("piggy bank: {} gems", gemsCount_);
    signals::PiggyBankGemsCountChangedSignal::dispatch(gemsCount_);
}

}  // namespace quorbel::qarn::shop
