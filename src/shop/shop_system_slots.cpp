// The special-offer and piggy-bank slots of the shop: which offer sits in each, how a slot is
// filled and emptied, the special offer's sale timer, and how each is bought. A bundle is
// granted only after its payment succeeded, and a real-money payment only once.

#include <algorithm>

#include "core/game_play_statistics.hpp"
#include "core/time_system.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/log.hpp"
#include "shop/offers/piggy_bank_controller.hpp"
#include "shop/offers/special_offers_controller.hpp"
#include "shop/shop_signals.hpp"
#include "shop/shop_system.hpp"
#include "shop/shop_time_consumer.hpp"
#include "shop/workers/purchase_manager.hpp"
#include "state/config/records.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::shop {

namespace {

// Passed when the slot's stock and state rows are created. Lookups in slotOffer go by the offer's
// own name, never by these two strings.
constexpr const char* kSpecialOfferProduct = "special offer";
constexpr const char* kPiggyBankProduct = "piggy bank";

}  // namespace

// Walks the block's offers and settles on the first one that has a stock row. With offers A and B
// and stock only for B, B is the result. Null means an empty slot, a stocked offer without a state
// row, or a bought slot when the caller did not ask for bought ones.
ShopOfferPtr ShopSystem::slotOffer(BlockType type, bool includePurchased, bool purchased) {
    const auto* block = firstBlockOfType(type);
    if (!block || block->offers.empty() || !gameState) return nullptr;
    for (const auto* offer : block->shopOffers()) {
        if (offer == nonpayingOfferConf()) continue;  // it has a slot of its own
        auto stock = gameState->getExistentConsumable(offer->name);
        if (!stock) continue;
        auto state = gameState->getExistentShopOfferState(offer->name);
        // The purchased flag belongs to the slot, not to one offer, so a bought slot ends the
        // search here and later offers are not tried.
        if (!state || (purchased && !includePurchased)) return nullptr;
        // A fresh object is built on each call, so two results for the same offer are different
        // pointers. Compare their conf to tell whether the slot still holds the same offer.
        auto o = std::make_shared<ShopOfferData>();
        o->conf = offer;
        o->consumable = std::move(stock);
        o->state = std::move(state);
        return o;
    }
    return nullptr;
}

ShopOfferPtr ShopSystem::getActiveSpecialOffer(bool includePurchased) {
    if (!gameState) return nullptr;
    return slotOffer(BlockType::SPECIALOFFER, includePurchased, gameState->getSpecialOfferIsPurchased());
}

ShopOfferPtr ShopSystem::getActivePiggyBank(bool includePurchased) {
    if (!gameState) return nullptr;
    return slotOffer(BlockType::PIGGYBANK, includePurchased, gameState->getPiggyBankIsPurchased());
}

// Both halves are needed. After a purchase the same timer kind is started again as a pause, so a
// running timer alone does not mean that something is on sale.
bool ShopSystem::IsSpecialOfferActiveAndAvailable() {
    return getActiveSpecialOffer(false) && isTimerInProgressByConsumerName(kSpecialOfferTimer);
}

bool ShopSystem::nonpayingOfferEnabled() const {
    return shopConf && shopConf->nonpayingOfferEnabled && shopConf->nonpayingOfferConf;
}

const db::propSO::ShopOffer* ShopSystem::nonpayingOfferConf() const {
    return shopConf ? shopConf->nonpayingOfferConf : nullptr;
}

// Unlike slotOffer, this creates the stock and state rows when they are missing, so a configured
// offer needs no refresh step first. It checks neither the enabled switch nor the timer; callers
// that care must ask for those separately.
ShopOfferPtr ShopSystem::getActiveNonpayingOffer() {
    const auto* conf = nonpayingOfferConf();
    if (!conf || !gameState) return nullptr;
    auto o = std::make_shared<ShopOfferData>();
    o->conf = conf;
    o->consumable = gameState->getExistentOrCreateNewConsumable(conf->name, conf->name, 1);
    o->state = gameState->getExistentOrCreateNewShopOfferState(conf->name, conf->name, 1, false, false);
    if (!o->consumable || !o->state) return nullptr;
    return o;
}

bool ShopSystem::IsNonpayingOfferActiveAndAvailable() { return isTimerInProgressByConsumerName(kNonpayingOfferTimer); }

// An empty result means that no timer exists, while 0 means that one exists but its time is up. A
// remaining time of -3 is reported as 0.
std::optional<std::int32_t> ShopSystem::nonpayingOfferSecondsLeft() const {
    if (!timeSystem) return std::nullopt;
    const auto timers = timeSystem->getTimersByConsumerTypeName(kNonpayingOfferTimer);
    if (timers.empty()) return std::nullopt;
    return std::max(0, timers.front().getRemainingSecs());
}

bool ShopSystem::GetSpecialOfferBlockHasOffersAvailable() const {
    const auto* block = firstBlockOfType(BlockType::SPECIALOFFER);
    return block && !block->offers.empty();
}

void ShopSystem::AbortCurrentSpecialOfferTimer() { deleteTimers(kSpecialOfferTimer); }

// Ends the sale early through the same signal that an open popup listens to for a timeout. The
// timers are read before they are deleted, because the signal needs one to carry.
void ShopSystem::ForceCompleteSpecialOfferTimer() {
    if (!timeSystem) return;
    const auto timers = timeSystem->getTimersByConsumerTypeName(kSpecialOfferTimer);
    deleteTimers(kSpecialOfferTimer);
    if (timers.empty()) {
        eng::logInfo("special offer: no timer to complete");
        return;
    }
    signals::ShopBlockSpecialOfferTimerCompleteSignal::dispatch(timers.front());
}

// The flag changes first, then the blocks are rebuilt, and the signal goes out last, so listeners
// find the new blocks in place.
void ShopSystem::HideSpecialOfferByCooldown() {
    specialOfferCooldown_ = true;
    rebuildBlocks();
    signals::SpecialOfferCooldownUpdatedSignal::dispatch();
}

void ShopSystem::UnhideSpecialOfferByCooldown() {
    specialOfferCooldown_ = false;
    rebuildBlocks();
    signals::SpecialOfferCooldownUpdatedSignal::dispatch();
}

bool ShopSystem::IsPiggyBankActiveAndAvailable() { return getActivePiggyBank(false) != nullptr; }

bool ShopSystem::GetPiggyBankBlockHasOffersAvailable() const {
    const auto* block = firstBlockOfType(BlockType::PIGGYBANK);
    return block && !block->offers.empty();
}

std::pair<std::int32_t, std::int32_t> ShopSystem::GetLastPurchasedSpecialOfferInfo() const {
    return {gameState->getLastPurchasedOfferCycleID(), gameState->getLastPurchasedOfferPositionInCycle()};
}

// Reads whichever timer of this kind is stored, so after a purchase it counts down the pause
// before the next offer rather than a sale.
std::optional<std::int32_t> ShopSystem::specialOfferSecondsLeft() const {
    if (!timeSystem) return std::nullopt;
    const auto timers = timeSystem->getTimersByConsumerTypeName(kSpecialOfferTimer);
    if (timers.empty()) return std::nullopt;
    return std::max(0, timers.front().getRemainingSecs());
}

// Empties the slot by deleting the stock rows of the block's offers, which is what slotOffer looks
// for. The state rows and the purchased flag stay, and RefreshSpecialOffer resets the flag itself.
// Needs gameState to be set.
void ShopSystem::ClearSpecialOfferOnTimerCompleted() {
    if (const auto* block = firstBlockOfType(BlockType::SPECIALOFFER))
        for (const auto* offer : offers_)
            if (offer->shopBlock == block)
                if (const auto row = gameState->getExistentConsumable(offer->name)) gameState->deleteProp(row->propID);
    deleteTimers(kSpecialOfferTimer);
}

// Puts a new offer on sale: waits until the shop is prepared, empties the slot, creates the rows,
// and about a second later starts the timer and announces the offer. During that second the slot
// is filled but has no timer, so IsSpecialOfferActiveAndAvailable is still false.
eng::Task<> ShopSystem::RefreshSpecialOffer(const SpecialOffer* offer) {
    // Held by the coroutine itself, so it can still be asked after the shop system is gone. It
    // must be tested before any member is read on each resume.
    std::weak_ptr<bool> alive = alive_;
    while (!alive.expired() && !shopIsPrepared) co_await eng::nextFrame();
    if (alive.expired() || !offer || !gameState) co_return;
    ClearSpecialOfferOnTimerCompleted();
    // The flag left by the previous offer would make slotOffer treat the new one as already
    // bought.
    gameState->setSpecialOfferIsPurchased(false);
    const auto* shopOffer = offerByName(offer->name);
    if (!shopOffer || !gameState->getExistentOrCreateNewConsumable(offer->name, kSpecialOfferProduct, 1)) {
        eng::logError("special offer {} has no shop offer of its name; nothing runs", offer->name);
        specialOffers_->finishUpdate();
        co_return;
    }
    // slotOffer needs a state row as well as stock; without it the slot would read as empty.
    gameState->getExistentOrCreateNewShopOfferState(offer->name, kSpecialOfferProduct, 0, true, false);
    const bool starterPack = specialOffers_->IsStarterPack(offer->name);
    co_await eng::delayRealtime(1.f);
    // The shop system or the game state may have gone during the delay. The alive test comes first
    // because gameState is itself a member.
    if (alive.expired() || !gameState) co_return;
    if (starterPack) gameState->setStarterPackWasShown(true);
    // The timer needs its kind object from timerKinds_, hence the search by name. A configured
    // duration of 0 or less becomes 1.
    for (const auto& k : timerKinds_)
        if (k->name() == kSpecialOfferTimer && timeSystem)
            timeSystem->startTimer(timeSystem->CreateTimerPropId(kSpecialOfferTimer), *k, std::max(1, offer->duration));
    signals::SpecialOfferTimerStarted::dispatch();
    // The pending mark is set when a special offer is bought and dropped here, once the paying
    // offer has really gone on sale.
    if (specialOffers_->IsPayingOffer(offer->name)) gameState->setPayingOfferIsPending(false);
    rebuildBlocks();
    signals::AllShopOffersInBlockWereRefreshedSignal::dispatch(BlockType::SPECIALOFFER);
}

// Fills the piggy-bank slot at once. It has no sale timer, so availability rests on the rows and
// the purchased flag alone.
void ShopSystem::RefreshPiggyBank(const PiggyBank* bank) {
    if (!bank || !gameState) return;
    gameState->setPiggyBankIsPurchased(false);
    gameState->getExistentOrCreateNewShopOfferState(bank->name, kPiggyBankProduct, 0, true, false);
    if (gameState->getExistentOrCreateNewConsumable(bank->name, kPiggyBankProduct, 1)) {
        rebuildBlocks();
        signals::AllShopOffersInBlockWereRefreshedSignal::dispatch(BlockType::PIGGYBANK);
    }
    // The piggy bank is on offer from now: its icon and prompts need not wait for the next start.
    signals::PiggyBankStarted::dispatch();
}

// Follows up a special-offer purchase: records which offer was bought, marks the paying offer as
// pending and turns the sale timer into a pause. Buying the paying offer itself does none of this.
void ShopSystem::SpecialOfferPurchaseCompleted(const ShopOfferPtr& offer) {
    if (!offer || !offer->conf || !gameState) return;
    const auto& name = offer->conf->name;
    auto& so = *specialOffers_;
    if (so.IsPayingOffer(name)) return;
    // The offer for players who never paid has a slot of its own: buying it leaves the special
    // offer on sale beside it, and its time, as they were.
    if (const auto* nonpaying = nonpayingOfferConf(); nonpaying && nonpaying->name == name) return;
    std::pair<std::int32_t, std::int32_t> bought{SpecialOffersController::starterPacks, 0};
    if (so.IsStarterPack(name))
        bought = {SpecialOffersController::starterPacks,
                  so.GetSOPositionInCycle(SpecialOffersController::starterPacks, name)};
    if (so.IsPayingOffer(name))
        bought = {SpecialOffersController::paying, so.GetSOPositionInCycle(SpecialOffersController::paying, name)};
    if (so.IsRegularOffer(name))
        bought = {SpecialOffersController::regular, so.GetSOPositionInCycle(SpecialOffersController::regular, name)};
    // Stored as the group first and the position within it second.
    gameState->SetPurchasedSOCycleAndPosition(bought);
    // The sale timer has to go before the pause starts, since both are of the same kind and a
    // later delete would remove the pause too.
    deleteTimers(kSpecialOfferTimer);
    gameState->setPayingOfferIsPending(true);
    for (const auto& k : timerKinds_)
        if (k->name() == kSpecialOfferTimer && timeSystem)
            timeSystem->startTimer(timeSystem->CreateTimerPropId(kSpecialOfferTimer), *k,
                                   std::max(1, shopConf->prePayingSpecialOfferCooldown));
}

// Collects up to three parts and skips a part with no chip name or an amount of 0 or less. Amounts
// of 50, 0 and 2 with all chips named give two parts.
std::vector<BundleChip> ShopSystem::specialOfferBundle(const std::string& offerName) const {
    std::vector<BundleChip> out;
    if (const auto* so = GetSpecialOfferConfigByOfferID(offerName))
        for (const auto& [chip, amount] : {std::pair{so->chip_01_textId, so->amount_01},
                                           {so->chip_02_textId, so->amount_02},
                                           {so->chip_03_textId, so->amount_03}})
            if (!chip.empty() && amount > 0) out.push_back({chip, amount});
    return out;
}

std::vector<BundleChip> ShopSystem::piggyBankBundle() const { return {{"gems_01", piggyBank_->GetGemsCount()}}; }

// Coins, gems and energy are only added up in the change, which the caller must commit afterwards.
// Infinite energy and pocket chips take effect right here, so this must run once per purchase.
void ShopSystem::grantBundle(const std::vector<BundleChip>& bundle, db::PlayerProfileDiff& change) {
    // Only the first chip of a hierarchy counts as currency. If gems_01 is first and gems_02
    // second, 10 of gems_01 add 10 gems, while 3 of gems_02 go to the pocket as chips.
    auto levelOne = [](const db::Hierarchy* h, const std::string& chip) {
        return h && !h->chips.empty() && h->chips.front() && h->chips.front()->name == chip;
    };
    for (const auto& part : bundle) {
        // Matched by a piece of the name and tested before the hierarchies, so such a chip is
        // never added as plain energy.
        if (part.chip.find("energyinfinity") != std::string::npos) {
            if (startInfiniteEnergy) startInfiniteEnergy(part.amount);
        } else if (levelOne(coinsHierarchy, part.chip)) {
            change.coins += part.amount;
        } else if (levelOne(gemsHierarchy, part.chip)) {
            change.gems += part.amount;
        } else if (levelOne(energyHierarchy, part.chip)) {
            change.energy += part.amount;
        } else {
            putChipsIntoPocket(part.chip, part.amount);
        }
    }
}

eng::Task<bool> ShopSystem::buySpecialOffer(ShopOfferPtr offer) {
    // The bundle is read while offer is still held, because the next line moves it away.
    auto bundle = offer && offer->conf ? specialOfferBundle(offer->conf->name) : std::vector<BundleChip>{};
    co_return co_await buyBundle(std::move(offer), std::move(bundle), false);
}

eng::Task<bool> ShopSystem::buyPiggyBank(ShopOfferPtr offer) {
    // Refused before any payment is started. Past this point the gem count is fixed in the bundle,
    // so gems collected while the store is open do not change what is granted.
    if (!piggyBank_->ReadyToBuy()) {
        eng::logInfo("piggy bank: not ready to buy ({} of {} gems)", piggyBank_->GetGemsCount(),
                     piggyBank_->MinGemsTarget());
        co_return false;
    }
    co_return co_await buyBundle(std::move(offer), piggyBankBundle(), true);
}

// The signal goes out while the timer still exists. Both deletes come after it, so a pause that a
// listener starts in response is removed as well.
void ShopSystem::endBoughtNonpayingOffer() {
    // Bought: the offer ends as if its time had run out, and its pause does not follow.
    if (timeSystem) {
        const auto timers = timeSystem->getTimersByConsumerTypeName(kNonpayingOfferTimer);
        if (!timers.empty()) signals::NonpayingOfferTimerCompleteSignal::dispatch(timers.front());
    }
    deleteTimers(kNonpayingOfferTimer);
    deleteTimers(kNonpayingOfferCooldownTimer);
}

// Shared purchase path for the special offer, the nonpaying offer and the piggy bank: pay, grant
// once, then announce. It returns true only when the bundle was granted by this call.
eng::Task<bool> ShopSystem::buyBundle(ShopOfferPtr offer, std::vector<BundleChip> bundle, bool piggy) {
    std::weak_ptr<bool> alive = alive_;
    if (!offer || !offer->conf || !gameState) co_return false;
    const auto* conf = offer->conf;
    Payment payment;
    // An offer with no money price counts as paid at once and has no receipt. A priced one needs a
    // receipt, so with no purchase manager the purchase fails.
    if (conf->costMoney > 0) {
        if (purchaseManager) payment.receipt = co_await purchaseManager->purchaseFromStore(conf->name);
        payment.paid = payment.receipt.has_value();
    } else {
        payment.paid = true;
    }
    // The store can keep the player for long, so the shop may be gone by now and no member may be
    // read before this test.
    if (alive.expired() || !gameState) co_return false;
    // The slot counts as bought only once paid: a cancelled payment leaves the offer on sale.
    if (!payment.paid) co_return false;
    db::PlayerProfileDiff change;
    change.GPS_isShouldLogThisChange = true;
    change.GPS_isBought = true;
    change.GPS_changeSource = conf->name;
    change.GPS_spendAction = db::BalanceSpendAction::shop_buy;
    // Compared by config pointer. This offer must not mark the special-offer slot as bought.
    const bool nonpaying = !piggy && conf == nonpayingOfferConf();
    // The payment may land after the slot moved on (the offer ran out while the store asked): its
    // bundle is still granted, but the slot is bought only while it still holds the offer paid for.
    bool slotBought = false;
    const bool granted = completeOnce(payment.receipt, [&] {
        // Bought offers are included, or a slot already marked as bought would read as empty and
        // not match. If A was paid for and the slot now holds B, A's bundle is granted and B stays
        // on sale.
        const auto current = piggy ? getActivePiggyBank(true) : getActiveSpecialOffer(true);
        slotBought = nonpaying || (current && current->conf == conf);
        if (slotBought && !nonpaying)
            piggy ? gameState->setPiggyBankIsPurchased(true) : gameState->setSpecialOfferIsPurchased(true);
        if (offer->consumable) offer->consumable->isNew = false;
        grantBundle(bundle, change);
        // Must follow grantBundle, which fills in the amounts committed here.
        gameState->commitChangeToPlayerProfile(change, true, true);
    });
    // The grant did not run in this call, so no signal may claim a purchase.
    if (!granted) co_return false;
    if (payment.receipt) afterRealMoneyPayment();
    signals::OfferPurchaseCompletedSignal::dispatch(offer);
    if (slotBought && piggy)
        signals::PiggyBankPurchaseCompletedSignal::dispatch(offer);
    else if (slotBought)
        signals::SpecialOfferPurchaseCompletedSignal::dispatch(offer);
    // Kept after the purchase signals, so an open popup closes as a purchase before the timer
    // signal could close it as a timeout.
    if (nonpaying) endBoughtNonpayingOffer();
    rebuildBlocks();
    signals::AllShopOffersInBlockWereRefreshedSignal::dispatch(piggy ? BlockType::PIGGYBANK : BlockType::SPECIALOFFER);
    co_return true;
}

}  // namespace quorbel::qarn::shop
