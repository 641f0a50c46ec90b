// Buying an offer of a shop block: for gems, for real money through the store, or for a
// watched advert. Nothing is taken before the payment succeeded, and a store receipt is granted
// once however often the store reports it.

#include "engine/async/scheduler.hpp"
#include "engine/core/log.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "services/game_play_statistics.hpp"
#include "shop/ads_manager.hpp"
#include "shop/piggy_bank_controller.hpp"
#include "shop/purchase_manager.hpp"
#include "shop/shop_signals.hpp"
#include "shop/shop_system.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::shop {

using db::propSO::ShopBlock;
using db::propSO::ShopOffer;

namespace {

constexpr const char* kReceiptProduct = "store receipt";

std::string receiptProp(const std::string& transactionId) { return "receipt " + transactionId; }

}  // namespace

std::int32_t ShopSystem::priceInGems(const ShopOffer& offer) {
    const auto state = gameState->getExistentShopOfferState(offer.name);
    return state && state->isOnSale ? offer.costGemsOnSale : offer.costGems;
}

glm::vec3 ShopSystem::clickedPosition() const {
    const auto* node = lastOfferClickedTransform.get();
    return node ? glm::vec3(node->worldPosition(), 0) : glm::vec3(0);
}

bool ShopSystem::isNotEnoughResourcesForPurchase(const db::PlayerProfileDiff& price) const {
    if (gameState->coins() < -price.coins) {
        eng::logInfo("CAN'T BUY. NOT ENOUGH coins");
        eng::logInfo("SEEK to Shop#COINS");
        signals::ShowShopWithMessageSignal::dispatch(BlockType::COINS, clickedPosition(), InfoMessageType::shop);
        return true;
    }
    if (gameState->gems() >= -price.gems) return false;
    eng::logInfo("CAN'T BUY. NOT ENOUGH gems");
    eng::logInfo("SEEK to Shop#GEMS");
    const auto* current = eng::popups().current();
    if (!current) return true;
    if (current->popupName() == "EnergyPopup")
        signals::ShowShopWithMessageSignal::dispatch(BlockType::GEMS, glm::vec3(0), InfoMessageType::energyPopup);
    else if (current->popupName() == "ChipHierarchyPopup")
        signals::ShowShopWithMessageSignal::dispatch(BlockType::GEMS, glm::vec3(0), InfoMessageType::hierarchyPopup);
    else
        signals::ShowShopWithMessageSignal::dispatch(BlockType::GEMS, clickedPosition(), InfoMessageType::shop);
    return true;
}

bool ShopSystem::isChipKind(BlockType kind) const {
    return kind == BlockType::BOXES || kind == BlockType::BOOSTERS || kind == BlockType::MAGICLIGHTS;
}

bool ShopSystem::grantsSomething(BlockType kind) const {
    return isChipKind(kind) || kind == BlockType::GEMS || kind == BlockType::ENERGY || kind == BlockType::COINS;
}

db::PlayerProfileDiff ShopSystem::grantOf(const ShopOffer& offer, BlockType kind) const {
    db::PlayerProfileDiff d;
    if (kind == BlockType::GEMS) d.gems = offer.chipAmount;
    if (kind == BlockType::ENERGY) d.energy = offer.chipAmount;
    if (kind == BlockType::COINS) d.coins = offer.chipAmount;
    return d;
}

void ShopSystem::putChipsIntoPocket(const std::string& chip, int count) {
    for (int i = 0; i < count; ++i) signals::AskToPutInPocketNewChipWithTextIDSignal::dispatch(chip, true);
    gameState->meetChipTypeToPlayer(chip);
}

bool ShopSystem::receiptGranted(const std::string& transactionId) {
    return gameState->getExistentConsumable(receiptProp(transactionId)).has_value();
}

bool ShopSystem::completeOnce(const std::optional<platform::StorePurchase>& receipt,
                              const std::function<void()>& grant) {
    {
        auto action = gameState->beginAction();
        if (receipt && receiptGranted(receipt->transactionId)) {
            eng::logInfo("store: {} was granted before; confirming only", receipt->transactionId);
            action.done();
        } else {
            grant();
            if (receipt) {
                gameState->getExistentOrCreateNewConsumable(receiptProp(receipt->transactionId), kReceiptProduct, 1);
                gameState->increaseRealCurrencyPurchaseCount();
            }
            action.done();
            action.end();
            if (receipt) purchaseManager->confirm(receipt->transactionId);
            return true;
        }
    }
    purchaseManager->confirm(receipt->transactionId);
    return false;
}

void ShopSystem::afterRealMoneyPayment() { StartOrSetAdsBlockTimer(ADS_BLOCK_TIME); }

// The store's own reports of a real-money payment are its worker's, sent as the store answers.
void ShopSystem::reportPayment(const ShopOffer& offer, const db::PlayerProfileDiff& price) {
    const auto* block = ShopBlock::typeName(offer.shopBlock ? offer.shopBlock->blockType : BlockType::OTHER);
    if (price.gems < 0)
        services::GamePlayStatistics::VirtualCurrencyPayment(block, offer.name, offer.chipAmount, -price.gems, "gems");
}

eng::Task<ShopSystem::Payment> ShopSystem::pay(const ShopOffer* offer, bool consumable) {
    Payment payment;
    if (offer->AdsAble) {
        AdsPlacement placement = AdsPlacement::ads_default_placement;
        const auto blockType = offer->shopBlock ? offer->shopBlock->blockType : BlockType::OTHER;
        if (consumable && blockType == BlockType::DAILYDEALS) placement = AdsPlacement::ads_shop_dailygift;
        if (!consumable && blockType == BlockType::ENERGY) placement = AdsPlacement::ads_shop_energy;
        payment.paid = adsManager && co_await adsManager->showADAsync(placement);
    } else if (offer->costMoney > 0) {
        if (purchaseManager) payment.receipt = co_await purchaseManager->purchaseFromStore(offer->name);
        payment.paid = payment.receipt.has_value();
    } else {
        payment.paid = true;
    }
    co_return payment;
}

eng::Task<BuyResult> ShopSystem::buyOffer(ShopOfferPtr offer, PurchaseLocation location) {
    if (!offer || !offer->conf || !gameState) co_return BuyResult{};
    const auto* conf = offer->conf;
    // The rows the view holds may be old: a refresh or another purchase may have changed them.
    offer->consumable = gameState->getExistentConsumable(conf->name);
    offer->state = gameState->getExistentShopOfferState(conf->name);
    signals::OfferWasBoughtTutorialSignal::dispatch(conf->name);
    // NOLINTBEGIN(bugprone-unchecked-optional-access): each row is checked first, on the same offer
    if (offer->consumable && offer->consumable->isNew) {
        gameState->updateConsumable(offer->consumable->propID, offer->consumable->amount, false);
        offer->consumable->isNew = false;
    }
    if (conf->AdsAble && (!adsAllowed() || !offer->state || offer->state->amountAvailableForAds <= 0)) {
        // NOLINTEND(bugprone-unchecked-optional-access)
        eng::logInfo("shop: no advert purchases left for {}", conf->name);
        co_return BuyResult{};
    }
    if (conf->isConsumable()) co_return co_await buyConsumable(offer, location);
    co_return co_await buyNonConsumable(offer, location);
}

eng::Task<BuyResult> ShopSystem::buyConsumable(ShopOfferPtr offer, PurchaseLocation location) {
    const auto* conf = offer->conf;
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): checked on the left, on the same offer
    if (!offer->consumable || offer->consumable->amount < conf->chipAmount) co_return BuyResult{};
    db::PlayerProfileDiff price;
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
    if (!stock || stock->amount < conf->chipAmount || gameState->gems() < -price.gems) {
        eng::logError("shop: {} sold out or unaffordable after its payment", conf->name);
        co_return BuyResult{};
    }
    const bool granted = completeOnce(payment.receipt, [&] {
        putChipsIntoPocket(conf->chipTextID, conf->chipAmount);
        if (conf->AdsAble) {
            if (const auto state = gameState->getExistentShopOfferState(conf->name))
                gameState->updateAmountAvailableForAdsOfShopOfferState(state->propID, state->amountAvailableForAds - 1);
        } else {
            eng::logInfo("SET {} amount of {} to {}", conf->chipTextID, conf->name, stock->amount - conf->chipAmount);
            gameState->updateConsumable(stock->propID, stock->amount - conf->chipAmount, false);
        }
        gameState->commitChangeToPlayerProfile(price, true, true);
    });
    if (!granted) co_return BuyResult{};
    reportPayment(*conf, price);
    if (payment.receipt) afterRealMoneyPayment();
    if (conf->AdsAble) services::GamePlayStatistics::AdsDailyDeals(conf->name);
    offer->consumable = gameState->getExistentConsumable(conf->name);
    offer->state = gameState->getExistentShopOfferState(conf->name);
    if (conf->AdsAble) signals::ShopOfferStateUpdatedSignal::dispatch(BlockType::DAILYDEALS, conf->name);
    signals::OfferPurchaseCompletedSignal::dispatch(offer);
    co_return BuyResult{conf->chipAmount, price};
}

void ShopSystem::completeNonConsumable(const ShopOffer& offer, BlockType kind, const db::PlayerProfileDiff& price,
                                       const db::PlayerProfileDiff& grant, bool byAdvert) {
    if (price.gems < 0) gameState->commitChangeToPlayerProfile(price, true, true);
    if (byAdvert)
        if (const auto state = gameState->getExistentShopOfferState(offer.name))
            gameState->updateAmountAvailableForAdsOfShopOfferState(state->propID, state->amountAvailableForAds - 1);
    if (isChipKind(kind)) putChipsIntoPocket(offer.chipTextID, 1);
    gameState->commitChangeToPlayerProfile(grant, true, false);
    eng::logInfo("GET {} of {} from {}", offer.chipAmount, ShopBlock::typeName(kind), offer.name);
}

eng::Task<BuyResult> ShopSystem::buyNonConsumable(ShopOfferPtr offer, PurchaseLocation location) {
    const auto* conf = offer->conf;
    const auto kind = getOfferBlockType(*conf);
    db::PlayerProfileDiff price;
    price.gems = -priceInGems(*conf);
    if (isNotEnoughResourcesForPurchase(price)) co_return BuyResult{};
    if (!grantsSomething(kind)) {
        eng::logError("Something got wrong... {} grants nothing", conf->name);
        co_return BuyResult{};
    }
    auto grant = grantOf(*conf, kind);
    grant.GPS_changeSource = conf->name;
    grant.GPS_isBought = true;
    grant.GPS_isShouldLogThisChange = true;
    grant.GPS_spendAction = location == PurchaseLocation::hierarchyPopup ? db::BalanceSpendAction::hierarchy_buy
                                                                         : db::BalanceSpendAction::shop_buy;
    const auto payment = co_await pay(conf, false);
    if (!payment.paid || !gameState) co_return BuyResult{};
    if (gameState->gems() < -price.gems) {
        eng::logError("shop: {} unaffordable after its payment", conf->name);
        co_return BuyResult{};
    }
    const bool granted =
        completeOnce(payment.receipt, [&] { completeNonConsumable(*conf, kind, price, grant, conf->AdsAble); });
    if (!granted) co_return BuyResult{};
    reportPayment(*conf, price);
    if (payment.receipt) afterRealMoneyPayment();
    if (conf->AdsAble) services::GamePlayStatistics::AdsEnergy(conf->name);
    signals::OfferPurchaseCompletedSignal::dispatch(offer);
    co_return BuyResult{conf->chipAmount, grant};
}

void ShopSystem::settleUnconfirmedPurchases() {
    if (!purchaseManager || !gameState) return;
    for (const auto& receipt : purchaseManager->unconfirmed()) settlePaidPurchase(receipt);
}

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
    const auto slot = offer->shopBlock->blockType;
    auto grant = grantOf(*offer, kind);
    grant.GPS_changeSource = offer->name;
    grant.GPS_isBought = true;
    auto settle = [&] {
        if (slot == BlockType::SPECIALOFFER || slot == BlockType::PIGGYBANK) {
            const bool piggy = slot == BlockType::PIGGYBANK;
            piggy ? gameState->setPiggyBankIsPurchased(true) : gameState->setSpecialOfferIsPurchased(true);
            db::PlayerProfileDiff change;
            change.GPS_isShouldLogThisChange = true;
            change.GPS_isBought = true;
            change.GPS_changeSource = offer->name;
            grantBundle(piggy ? piggyBankBundle() : specialOfferBundle(offer->name), change);
            gameState->commitChangeToPlayerProfile(change, true, true);
        } else {
            completeNonConsumable(*offer, kind, {}, grant, false);
        }
    };
    if (completeOnce(receipt, settle)) {
        afterRealMoneyPayment();
        eng::logInfo("store: granted {} paid without the game waiting for it", offer->name);
        auto data = std::make_shared<ShopOfferData>();
        data->conf = offer;
        signals::OfferPurchaseCompletedSignal::dispatch(data);
    }
}

}  // namespace quorbel::qarn::shop
