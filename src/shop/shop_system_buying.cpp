// Buying an offer of a shop block: for gems, for real money through the store, or for a
// watched advert. Nothing is taken before the payment succeeded, and a store receipt is granted
// once however often the store reports it.

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/game_play_statistics.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/log.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/sql/sql_error.hpp"
#include "shop/offers/piggy_bank_controller.hpp"
#include "shop/shop_signals.hpp"
#include "shop/shop_system.hpp"
#include "shop/workers/ads_manager.hpp"
#include "shop/workers/purchase_manager.hpp"
#include "state/db_signals.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::shop {

using db::propSO::ShopBlock;
using db::propSO::ShopOffer;

namespace {

// Written as the product of the consumable row that marks a receipt as granted, beside the
// receipt's own name. receiptGranted looks such rows up by name, so this text plays no part in
// recognising a receipt.
constexpr const char* kReceiptProduct = "store receipt";

// A store's transaction number alone does not tell receipts apart: a store that lost its own
// records numbers afresh. The purchase token its receipt carries does; receipts without one (from
// older stores) are known by their number, as they always were.
std::string receiptProp(const platform::StorePurchase& receipt) {
    // The receipt is JSON nested three deep: the outer object holds "Payload" as a string, that
    // string parses to an object holding "json" as a string, and the purchase token sits inside
    // that. With number 7 and token abc the name is "receipt 7 abc"; without a token it is
    // "receipt 7".
    std::string token;
    try {
        const auto outer = nlohmann::json::parse(receipt.receipt);
        const auto payload = nlohmann::json::parse(outer.at("Payload").get<std::string>());
        const auto data = nlohmann::json::parse(payload.at("json").get<std::string>());
        // A missing token gives an empty string here and does not throw. A missing level, broken
        // JSON or a value of the wrong type throws and lands in the catch below, so both cases end
        // with the name made of the number alone.
        token = data.value("purchaseToken", std::string());
    } catch (const nlohmann::json::exception&) {
        token.clear();
    }
    return token.empty() ? "receipt " + receipt.transactionId : "receipt " + receipt.transactionId + " " + token;
}

// Receives the receipt by value, because the caller's reference may be gone by the time the wait
// ends.
eng::Task<> confirmWhenSaved(std::weak_ptr<bool> alive, ShopSystem* shop, platform::StorePurchase receipt) {
    // The order inside the condition matters: alive is tested first, so the raw shop pointer is
    // not followed once the shop is gone. An expired shop also ends the wait, which would
    // otherwise poll a dead object.
    co_await eng::waitUntil([alive, shop] { return alive.expired() || !shop->gameState->isActionOpen(); });
    // Goes back through confirmIfSaved rather than confirming directly: that looks for the granted
    // row again, and waits once more if another action has been opened meanwhile.
    if (!alive.expired()) shop->confirmIfSaved(receipt);
}

}  // namespace

// An offer without a state row costs its regular price; the sale price needs a row that says the
// offer is on sale.
std::int32_t ShopSystem::priceInGems(const ShopOffer& offer) {
    const auto state = gameState->getExistentShopOfferState(offer.name);
    return state && state->isOnSale ? offer.costGemsOnSale : offer.costGems;
}

// The clicked node may be gone by now, and then the origin is returned.
glm::vec3 ShopSystem::clickedPosition() const {
    const auto* node = lastOfferClickedTransform.get();
    return node ? glm::vec3(node->worldPosition(), 0) : glm::vec3(0);
}

// Prices are negative changes, so the balance is compared with the negated value: with 30 gems and
// price.gems of -50 the test is 30 < 50, and the purchase stops. This is more than a question,
// since a shortage also sends the player to the shop block that sells what is missing. Coins are
// looked at first, and a coin shortage returns before gems are considered.
bool ShopSystem::isNotEnoughResourcesForPurchase(const db::PlayerProfileDiff& price) const {
    if (gameState->coins() < -price.coins) {
        eng::logInfo("CAN'T BUY. NOT ENOUGH coins");
        eng::logInfo("SEEK to Shop#COINS");
        signals::ShowShopWithMessageSignal::dispatch(BlockType::COINS, clickedPosition(), InfoMessageType::shop);
        return true;
    }
    // An exact balance is enough: 50 gems pay a price of 50.
    if (gameState->gems() >= -price.gems) return false;
    eng::logInfo("CAN'T BUY. NOT ENOUGH gems");
    eng::logInfo("SEEK to Shop#GEMS");
    const auto* current = eng::popups().current();
    // With no popup open the shortage is still reported to the caller, but no shop is asked for.
    if (!current) return true;
    if (current->popupName() == "EnergyPopup")
        signals::ShowShopWithMessageSignal::dispatch(BlockType::GEMS, clickedPosition(), InfoMessageType::energyPopup);
    else if (current->popupName() == "ChipHierarchyPopup")
        signals::ShowShopWithMessageSignal::dispatch(BlockType::GEMS, glm::vec3(0), InfoMessageType::hierarchyPopup);
    else
        signals::ShowShopWithMessageSignal::dispatch(BlockType::GEMS, clickedPosition(), InfoMessageType::shop);
    return true;
}

bool ShopSystem::isChipKind(BlockType kind) const {
    return kind == BlockType::BOXES || kind == BlockType::BOOSTERS || kind == BlockType::MAGICLIGHTS;
}

// Kinds outside this list have nothing in grantOf or putChipsIntoPocket to hand out, so
// buyNonConsumable refuses them before it takes a payment.
bool ShopSystem::grantsSomething(BlockType kind) const {
    return isChipKind(kind) || kind == BlockType::GEMS || kind == BlockType::ENERGY || kind == BlockType::COINS;
}

// Covers what the profile counts: gems, energy and coins. For a chip kind none of the three is
// set, because chips reach the player through putChipsIntoPocket.
db::PlayerProfileDiff ShopSystem::grantOf(const ShopOffer& offer, BlockType kind) const {
    db::PlayerProfileDiff d;
    if (kind == BlockType::GEMS) d.gems = offer.chipAmount;
    if (kind == BlockType::ENERGY) d.energy = offer.chipAmount;
    if (kind == BlockType::COINS) d.coins = offer.chipAmount;
    return d;
}

// The pocket is asked for one chip per signal, so a count of 3 sends three signals. The chip type
// is marked as met once, after the loop.
void ShopSystem::putChipsIntoPocket(const std::string& chip, int count) {
    for (int i = 0; i < count; ++i) signals::AskToPutInPocketNewChipWithTextIDSignal::dispatch(chip, true);
    gameState->meetChipTypeToPlayer(chip);
}

// The existence of the row is the whole answer; its amount is not read. completeOnce writes the
// row in the same action as the grant, so finding it means that the grant was made.
bool ShopSystem::receiptGranted(const platform::StorePurchase& receipt) {
    return gameState->getExistentConsumable(receiptProp(receipt)).has_value();
}

// The store hears of a grant only once the grant is in the file: a receipt whose commit failed
// stays unconfirmed, and the store reports it again at the next start.
void ShopSystem::confirmIfSaved(const platform::StorePurchase& receipt) {
    if (!purchaseManager || !gameState) return;
    // A row written inside an open action can still be rolled back, so the check below would prove
    // nothing yet. The confirmation is handed to a coroutine that returns here when the action is
    // closed.
    if (gameState->isActionOpen()) {
        eng::spawn(confirmWhenSaved(alive_, this, receipt));
        return;
    }
    // Reads the row back instead of trusting the caller. Confirming a receipt whose grant was lost
    // would end the store's reports of it and leave the player without the goods.
    if (receiptGranted(receipt))
        purchaseManager->confirm(receipt.transactionId);
    else
        eng::logError("store: the grant of {} was not saved; it stays unconfirmed", receipt.transactionId);
}

// Runs the grant and records its receipt in one action, so both are saved or neither is. The
// result is true only if the grant ran now and was not rolled back. A receipt granted earlier
// gives false but is still confirmed, so callers must not read false as a failed payment.
// Purchases without a receipt, for gems or an advert, run the grant without the duplicate check.
bool ShopSystem::completeOnce(const std::optional<platform::StorePurchase>& receipt,
                              const std::function<void()>& grant) {
    bool rolledBack = false;
    // Connected before the action begins, so that a rollback is heard even when it is announced by
    // signal and no exception reaches this method.
    const auto heard = signals::GSDBActionRolledBackSignal::connect([&rolledBack] { rolledBack = true; });
    bool granted = false;
    try {
        auto action = gameState->beginAction();
        // The check is made inside the action, next to the write it guards. When the store reports
        // the same receipt twice, the second pass finds the row of the first and skips the grant.
        if (receipt && receiptGranted(*receipt)) {
            eng::logInfo("store: {} was granted before; confirming only", receipt->transactionId);
        } else {
            grant();
            if (receipt) {
                // This row is the memory of the grant. Without it the next report of the same
                // receipt would grant the goods again.
                gameState->getExistentOrCreateNewConsumable(receiptProp(*receipt), kReceiptProduct, 1);
                gameState->increaseRealCurrencyPurchaseCount();
            }
            granted = true;
        }
        // The action's scope ends with the try block, so it is over before rolledBack is read
        // below.
        action.done();
    } catch (const eng::sql::SqlError& e) {
        eng::logError("shop: the purchase could not be saved: {}", e.what());
        rolledBack = true;
    }
    // Covers both ways to fail, the signal and the exception. Returning here leaves the receipt
    // unconfirmed.
    if (rolledBack) {
        if (receipt)
            eng::logError("store: the grant of {} was not saved; it stays unconfirmed", receipt->transactionId);
        return false;
    }
    // Reached for fresh and for repeated receipts alike. A repeat means that an earlier
    // confirmation may not have arrived, so it is tried again.
    if (receipt) confirmIfSaved(*receipt);
    return granted;
}

// An offer costing 50 gems and no money gives "50 gems " with the trailing space; one that costs
// neither gives an empty string.
std::string ShopSystem::getPaymentStringForOffer(const ShopOffer& offer) {
    std::string out;
    if (offer.costGems > 0) out += fmt::format("{} gems ", offer.costGems);
    if (offer.costMoney > 0) out += fmt::format("{} USD ", offer.costMoney);
    return out;
}

// The spend and the grant of a non-consumable purchase are reported as one change: the gems it
// cost beside what it gave.
void ShopSystem::SendBuyingNonConsumableEvent(const db::PlayerProfileDiff& spend, const db::PlayerProfileDiff& got) {
    // The report starts as a copy of the grant, so its source and spend action describe the spend
    // as well.
    auto report = got;
    report.GPS_isShouldLogThisChange = true;
    // The gem field of the report is free, so the price can go there: 20 gems spent on 100 energy
    // become one report of -20 gems and +100 energy.
    if (spend.gems < 0 && got.gems == 0) {
        report.gems = spend.gems;
    } else if (spend.gems < 0) {
        // When the purchase gives gems too, one field cannot hold both numbers, and writing the
        // spend into it would lose the grant. The spend therefore goes out as a report of its own,
        // ahead of the grant.
        db::PlayerProfileDiff spent;
        spent.gems = spend.gems;
        spent.GPS_isShouldLogThisChange = true;
        spent.GPS_changeSource = got.GPS_changeSource;
        spent.GPS_spendAction = got.GPS_spendAction;
        services::GamePlayStatistics::LogPlayerProfileChangeIfNeed(spent);
    }
    services::GamePlayStatistics::LogPlayerProfileChangeIfNeed(report);
}

// Called after a receipt has been granted for the first time. A repeated receipt does not get
// here, so it cannot lengthen the advert block.
void ShopSystem::afterRealMoneyPayment() { StartOrSetAdsBlockTimer(ADS_BLOCK_TIME); }

// The store's own reports of a real-money payment are its worker's, sent as the store answers.
void ShopSystem::reportPayment(const ShopOffer& offer, const db::PlayerProfileDiff& price) {
    const auto* block = ShopBlock::typeName(offer.shopBlock ? offer.shopBlock->blockType : BlockType::OTHER);
    // An advert or a price of zero gems sends nothing. The price is negative, so it is turned
    // round for the report.
    if (price.gems < 0)
        services::GamePlayStatistics::VirtualCurrencyPayment(block, offer.name, offer.chipAmount, -price.gems, "gems");
}

// Settles how an offer is paid, looking for an advert first, then for real money. The gems
// themselves are not taken here: the gem branch just answers paid, and the grant takes them inside
// its action, so a failed save takes nothing. A receipt is filled in for store payments alone.
eng::Task<ShopSystem::Payment> ShopSystem::pay(const ShopOffer* offer, bool consumable) {
    Payment payment;
    if (offer->AdsAble) {
        AdsPlacement placement = AdsPlacement::ads_default_placement;
        const auto blockType = offer->shopBlock ? offer->shopBlock->blockType : BlockType::OTHER;
        // The placement tells the advert service where the advert was asked for; pairs of block
        // and purchase type not named here keep the default one.
        if (consumable && blockType == BlockType::DAILYDEALS) placement = AdsPlacement::ads_shop_dailygift;
        if (!consumable && blockType == BlockType::ENERGY) placement = AdsPlacement::ads_shop_energy;
        // Without an advert manager the payment counts as not made, and nothing is granted.
        payment.paid = adsManager && co_await adsManager->showADAsync(placement);
    } else if (offer->costMoney > 0) {
        if (purchaseManager) payment.receipt = co_await purchaseManager->purchaseFromStore(offer->name);
        // The receipt is the proof of payment. A cancelled purchase or a missing purchase manager
        // leaves it empty, and the offer unpaid.
        payment.paid = payment.receipt.has_value();
    } else {
        payment.paid = true;
    }
    co_return payment;
}

// Common entry for both kinds of purchase: it reloads the offer's rows, refuses an advert offer
// that has no views left, and hands over to the consumable or non-consumable path. A refusal is a
// default BuyResult, not an exception.
eng::Task<BuyResult> ShopSystem::buyOffer(ShopOfferPtr offer, PurchaseLocation location) {
    if (!offer || !offer->conf || !gameState) co_return BuyResult{};
    const auto* conf = offer->conf;
    // The rows the view holds may be old: a refresh or another purchase may have changed them.
    offer->consumable = gameState->getExistentConsumable(conf->name);
    // Both rows are written into the shared offer object, so whoever holds it sees the reloaded
    // values too.
    offer->state = gameState->getExistentShopOfferState(conf->name);
    signals::OfferWasBoughtTutorialSignal::dispatch(conf->name);
    // NOLINTBEGIN(bugprone-unchecked-optional-access): each row is checked first, on the same offer
    if (offer->consumable && offer->consumable->isNew) {
        // The mark is cleared in the saved row and then in the loaded copy, so that the two agree
        // without another read.
        gameState->updateConsumable(offer->consumable->propID, offer->consumable->amount, false);
        offer->consumable->isNew = false;
    }
    if (conf->AdsAble && (!adsAllowed() || !offer->state || offer->state->amountAvailableForAds <= 0)) {
        // NOLINTEND(bugprone-unchecked-optional-access)
        eng::logInfo("shop: no advert purchases left for {}", conf->name);
        // Adverts must be allowed, and the state row must exist with a count above zero; a missing
        // row counts as none left.
        co_return BuyResult{};
    }
    if (conf->isConsumable()) co_return co_await buyConsumable(offer, location);
    co_return co_await buyNonConsumable(offer, location);
}

// Buys from limited stock. Stock and gems are tested before the payment, so that the player isn't
// asked to pay for something already out of reach, and again after it, because the wait lets other
// purchases run.
eng::Task<BuyResult> ShopSystem::buyConsumable(ShopOfferPtr offer, PurchaseLocation location) {
    const auto* conf = offer->conf;
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): checked on the left, on the same offer
    if (!offer->consumable || offer->consumable->amount < conf->chipAmount) co_return BuyResult{};
    db::PlayerProfileDiff price;
    // Fixed here, before the wait: a sale that starts or ends while the payment runs does not
    // change what is taken.
    price.gems = -priceInGems(*conf);
    if (isNotEnoughResourcesForPurchase(price)) co_return BuyResult{};
    price.GPS_isShouldLogThisChange = true;
    price.GPS_changeSource = conf->name;
    price.GPS_isBought = true;
    price.GPS_spendAction = location == PurchaseLocation::hierarchyPopup ? db::BalanceSpendAction::hierarchy_buy
                                                                         : db::BalanceSpendAction::shop_buy;
    const auto payment = co_await pay(conf, true);
    if (!payment.paid || !gameState) co_return BuyResult{};
    // Stock and gems are read again: they may have changed while the payment waited.
    const auto stock = gameState->getExistentConsumable(conf->name);
    // Giving up here takes no gems and writes no rows. A store receipt is left unconfirmed, so the
    // store can report it again and settlePaidPurchase can grant it.
    if (!stock || stock->amount < conf->chipAmount || gameState->gems() < -price.gems) {
        eng::logError("shop: {} sold out or unaffordable after its payment", conf->name);
        co_return BuyResult{};
    }
    // All of this runs inside the action of completeOnce: the chips, the count or stock, and the
    // gems are saved together.
    const bool granted = completeOnce(payment.receipt, [&] {
        eng::logInfo("GET {} from {}/{} AND PAY {}", conf->chipTextID, conf->name, stock->amount,
                     getPaymentStringForOffer(*conf));
        putChipsIntoPocket(conf->chipTextID, conf->chipAmount);
        // An advert purchase uses up one of the offer's advert views and leaves the stock alone.
        // Other purchases lower the stock: 5 in stock and an offer of 2 leave 3.
        if (conf->AdsAble) {
            if (const auto state = gameState->getExistentShopOfferState(conf->name))
                gameState->updateAmountAvailableForAdsOfShopOfferState(state->propID, state->amountAvailableForAds - 1);
        } else {
            eng::logInfo("SET {} amount of {} to {}", conf->chipTextID, conf->name, stock->amount - conf->chipAmount);
            gameState->updateConsumable(stock->propID, stock->amount - conf->chipAmount, false);
        }
        gameState->commitChangeToPlayerProfile(price, true, true);
    });
    // False also covers a receipt that had been granted before. Reports and signals are skipped
    // then, since they belong to the first grant.
    if (!granted) co_return BuyResult{};
    reportPayment(*conf, price);
    if (payment.receipt) afterRealMoneyPayment();
    if (conf->AdsAble) services::GamePlayStatistics::AdsDailyDeals(conf->name);
    // Read again after the save, so that the listeners of the completion signal see the new stock
    // and the new advert count.
    offer->consumable = gameState->getExistentConsumable(conf->name);
    offer->state = gameState->getExistentShopOfferState(conf->name);
    if (conf->AdsAble) signals::ShopOfferStateUpdatedSignal::dispatch(BlockType::DAILYDEALS, conf->name);
    signals::OfferPurchaseCompletedSignal::dispatch(offer);
    // The change returned here is the price. buyNonConsumable returns the grant in the same place.
    co_return BuyResult{conf->chipAmount, price};
}

// Writes the whole effect of a purchase without stock, and must run inside the action of
// completeOnce. dispatchSignal reaches the commit of the grant alone; the price is committed with
// its own fixed flags. A late receipt passes an empty price, so no gems are taken for it.
void ShopSystem::completeNonConsumable(const ShopOffer& offer, BlockType kind, const db::PlayerProfileDiff& price,
                                       const db::PlayerProfileDiff& grant, bool byAdvert, bool dispatchSignal) {
    if (price.gems < 0) gameState->commitChangeToPlayerProfile(price, true, true);
    if (byAdvert)
        if (const auto state = gameState->getExistentShopOfferState(offer.name))
            gameState->updateAmountAvailableForAdsOfShopOfferState(state->propID, state->amountAvailableForAds - 1);
    if (isChipKind(kind)) putChipsIntoPocket(offer.chipTextID, 1);
    SendBuyingNonConsumableEvent(price, grant);
    // The copy keeps the statistics from counting the grant twice, once in the report above and
    // once in the commit.
    auto quiet = grant;  // reported above, with its price
    quiet.GPS_isShouldLogThisChange = false;
    gameState->commitChangeToPlayerProfile(quiet, true, dispatchSignal);
    eng::logInfo("GET {} of {} from {} AND PAY {}", offer.chipAmount, ShopBlock::typeName(kind), offer.name,
                 getPaymentStringForOffer(offer));
}

// Buys offers that have no stock to run out: gems, energy, coins or chips. Gems are tested before
// the payment and again after it.
eng::Task<BuyResult> ShopSystem::buyNonConsumable(ShopOfferPtr offer, PurchaseLocation location) {
    const auto* conf = offer->conf;
    const auto kind = getOfferBlockType(*conf);
    db::PlayerProfileDiff price;
    price.gems = -priceInGems(*conf);
    if (isNotEnoughResourcesForPurchase(price)) co_return BuyResult{};
    // Asked before pay, so that no advert is shown and no money is charged for an offer that would
    // give nothing.
    if (!grantsSomething(kind)) {
        eng::logError("Something got wrong... {} grants nothing", conf->name);
        co_return BuyResult{};
    }
    auto grant = grantOf(*conf, kind);
    // SendBuyingNonConsumableEvent copies these fields to the report of the spend, which is why
    // they are filled in on the grant and not on the price.
    grant.GPS_changeSource = conf->name;
    grant.GPS_isBought = true;
    grant.GPS_isShouldLogThisChange = true;
    grant.GPS_spendAction = location == PurchaseLocation::hierarchyPopup ? db::BalanceSpendAction::hierarchy_buy
                                                                         : db::BalanceSpendAction::shop_buy;
    const auto payment = co_await pay(conf, false);
    if (!payment.paid || !gameState) co_return BuyResult{};
    // The balance may have dropped during the wait. Nothing is written in that case, and a receipt
    // stays unconfirmed.
    if (gameState->gems() < -price.gems) {
        eng::logError("shop: {} unaffordable after its payment", conf->name);
        co_return BuyResult{};
    }
    const bool granted =
        completeOnce(payment.receipt, [&] { completeNonConsumable(*conf, kind, price, grant, conf->AdsAble, false); });
    if (!granted) co_return BuyResult{};
    reportPayment(*conf, price);
    if (payment.receipt) afterRealMoneyPayment();
    if (conf->AdsAble) services::GamePlayStatistics::AdsEnergy(conf->name);
    signals::OfferPurchaseCompletedSignal::dispatch(offer);
    co_return BuyResult{conf->chipAmount, grant};
}

// Goes through the payments the store still lists as open. A receipt that cannot be settled
// returns from its own call and does not hold up those after it.
void ShopSystem::settleUnconfirmedPurchases() {
    if (!purchaseManager || !gameState) return;
    for (const auto& receipt : purchaseManager->unconfirmed()) settlePaidPurchase(receipt);
}

// Grants a payment that no running buyOffer is waiting for. The receipt must validate and its
// product must be known; otherwise it stays unconfirmed. completeOnce then guards against a second
// grant, so repeated reports of one receipt are harmless to the balance.
void ShopSystem::settlePaidPurchase(const platform::StorePurchase& receipt) {
    if (!purchaseManager || !gameState) return;
    if (!purchaseManager->validate(receipt.receipt)) {
        eng::logError("store: the receipt of {} does not hold; nothing granted", receipt.transactionId);
        return;
    }
    const auto* offer = offerByName(receipt.productId);
    if (!offer) {
        eng::logError("store: a paid purchase of unknown product '{}' stays unconfirmed", receipt.productId);
        return;
    }
    const auto kind = getOfferBlockType(*offer);
    // The kind decides what is granted, the slot which block the offer stands in. The two are kept
    // apart because special offers and the piggy bank give a bundle, whatever the kind says.
    const auto slot = offer->shopBlock->blockType;
    auto grant = grantOf(*offer, kind);
    grant.GPS_changeSource = offer->name;
    grant.GPS_isBought = true;
    // A late receipt marks its slot bought only when it is for the offer in that slot now. The
    // non-paying offer has a slot of its own, which its purchase ends.
    const bool nonpaying = offer == nonpayingOfferConf();
    // Declared outside the lambda because the signals sent after the save depend on it.
    bool slotBought = false;
    auto settle = [&] {
        if (slot == BlockType::SPECIALOFFER || slot == BlockType::PIGGYBANK) {
            const bool piggy = slot == BlockType::PIGGYBANK;
            const auto current = piggy ? getActivePiggyBank(true) : getActiveSpecialOffer(true);
            // Compares configurations by address. If a receipt for offer A arrives while B stands
            // in the slot, the bundle of A is granted and B stays for sale.
            slotBought = nonpaying || (current && current->conf == offer);
            if (slotBought && !nonpaying)
                piggy ? gameState->setPiggyBankIsPurchased(true) : gameState->setSpecialOfferIsPurchased(true);
            // The bundle is gathered into one change and committed once, with its own logging
            // fields; the grant prepared above serves the other branch.
            db::PlayerProfileDiff change;
            change.GPS_isShouldLogThisChange = true;
            change.GPS_isBought = true;
            change.GPS_changeSource = offer->name;
            grantBundle(piggy ? piggyBankBundle() : specialOfferBundle(offer->name), change);
            gameState->commitChangeToPlayerProfile(change, true, true);
        } else {
            // Nothing flies into the counters for it: they hear of the grant at once.
            completeNonConsumable(*offer, kind, {}, grant, false, true);
        }
    };
    // A receipt granted before, or a save that failed, skips everything below: no advert block and
    // no completion signals.
    if (completeOnce(receipt, settle)) {
        afterRealMoneyPayment();
        eng::logInfo("store: granted {} paid without the game waiting for it", offer->name);
        // No view passed an offer object in, so one is built for the listeners, with its rows read
        // after the grant.
        auto data = std::make_shared<ShopOfferData>();
        data->conf = offer;
        data->consumable = gameState->getExistentConsumable(offer->name);
        data->state = gameState->getExistentShopOfferState(offer->name);
        signals::OfferPurchaseCompletedSignal::dispatch(data);
        if (slotBought && slot == BlockType::PIGGYBANK) signals::PiggyBankPurchaseCompletedSignal::dispatch(data);
        if (slotBought && slot == BlockType::SPECIALOFFER) signals::SpecialOfferPurchaseCompletedSignal::dispatch(data);
        if (nonpaying) endBoughtNonpayingOffer();
        if (slot == BlockType::SPECIALOFFER || slot == BlockType::PIGGYBANK) {
            // The blocks are rebuilt before the signal, so that listeners reading them find the
            // slot as it is after the purchase.
            rebuildBlocks();
            signals::AllShopOffersInBlockWereRefreshedSignal::dispatch(slot);
        }
    }
}

}  // namespace quorbel::qarn::shop
