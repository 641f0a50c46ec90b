#include "shop/shop_system.hpp"

#include <algorithm>

#include "engine/async/scheduler.hpp"

#include "core/time_system.hpp"
#include "engine/core/log.hpp"
#include "services/game_play_statistics.hpp"
#include "shop/ads_manager.hpp"
#include "shop/purchase_manager.hpp"
#include "shop/shop_block_time_consumer.hpp"
#include "shop/shop_signals.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::shop {

using db::propSO::ShopBlock;
using db::propSO::ShopOffer;

namespace {

constexpr const char* kSpecialOfferProduct = "special offer";
constexpr const char* kReceiptProduct = "store receipt";

std::string receiptProp(const std::string& transactionId) { return "receipt " + transactionId; }

bool inHierarchy(const db::Hierarchy* h, const std::string& chip) { return h && h->getChip(chip) != nullptr; }

bool refreshedKind(BlockType t) {
    return t == BlockType::FLASHSALE || t == BlockType::BOXES || t == BlockType::DAILYDEALS ||
           t == BlockType::MAGICLIGHTS;
}

bool storeKind(BlockType t) {
    return t == BlockType::GEMS || t == BlockType::COINS || t == BlockType::SPECIALOFFER ||
           t == BlockType::NPSPECIALOFFER || t == BlockType::PIGGYBANK;
}

}  // namespace

ShopSystem::ShopSystem() = default;
ShopSystem::~ShopSystem() = default;

void ShopSystem::configure() {
    shopIsPrepared = false;
    offers_.clear();
    if (!shopConf || !gameState) {
        eng::logError("shop: configured without its configuration or game state");
        return;
    }
    for (const auto* offer : shopConf->shopOffers)
        if (offer && offer->shopBlock) offers_.push_back(offer);
    dbIsInitialiased_ = true;
    addTimeConsumers();
    purchaseManagerIsPrepared_ = purchaseManager && purchaseManager->isReady();
    connections_.clear();
    connections_.push_back(signals::PurchaseManagerSetReadySignal::connect([this] {
        purchaseManagerIsPrepared_ = true;
        prepare();
    }));
    connections_.push_back(signals::GameStateReinitializedSignal::connect([this] { configure(); }));
    if (purchaseManager && !purchaseManager->isReady()) {
        std::vector<std::string> products;
        for (const auto* offer : offers_)
            if (isStoreOffer(*offer)) products.push_back(offer->name);
        purchaseManager->initialise(std::move(products));
    }
    prepare();
}

void ShopSystem::prepare() {
    if (!dbIsInitialiased_ || !purchaseManagerIsPrepared_) return;
    for (const auto* offer : offers_) {
        if (!isStoreOffer(*offer)) continue;
        if (auto p = purchaseManager->GetProductLocalizedData(offer->name)) {
            auto& mutableOffer = const_cast<ShopOffer&>(*offer);  // store prices replace the authored ones
            mutableOffer.costMoney = static_cast<float>(p->price);
            mutableOffer.isoCurrencyCode = p->currency;
            mutableOffer.locStorePriceString = p->priceText;
        }
    }
    rebuildBlocks();
    // A block whose period ran out while the game was closed, or that never had one, restocks now.
    for (const auto& kind : blockTimers_) {
        bool running = false;
        if (timeSystem)
            for (const auto& t : timeSystem->getTimersByConsumerTypeName(kind->name()))
                running |= t.getRemainingSecs() > 0;
        if (!running) refreshBlock(kind->block);
    }
    rebuildBlocks();
    shopIsPrepared = true;
    settleUnconfirmedPurchases();
    signals::AllShopOffersInBlockWereRefreshedSignal::dispatch(std::nullopt);
}

namespace {

eng::Task<> refreshNextFrame(std::weak_ptr<bool> alive, ShopSystem* shop, BlockType block) {
    co_await eng::nextFrame();
    if (alive.expired() || !shop->shopIsPrepared) co_return;
    shop->refreshBlock(block);
}

}  // namespace

void ShopSystem::addTimeConsumers() {
    if (!blockTimers_.empty()) return;
    for (const auto& [name, block] : {std::pair{"ShopBlockDailyDealsTimeConsumer", BlockType::DAILYDEALS},
                                      {"ShopBlockBoxesTimeConsumer", BlockType::BOXES}}) {
        auto kind = std::make_unique<ShopBlockTimeConsumer>(name, block);
        // The timer service deletes the completed timer's prop after this call, and prop ids are
        // reused: the next period is started a frame later, clear of that deletion.
        kind->onComplete = [this, alive = std::weak_ptr<bool>(alive_)](BlockType b) {
            eng::spawn(refreshNextFrame(alive, this, b));
        };
        if (timeSystem) timeSystem->addTimeConsumer(*kind);
        blockTimers_.push_back(std::move(kind));
    }
}

void ShopSystem::refreshBlock(BlockType type) {
    const ShopBlock* block = nullptr;
    for (const auto* b : shopConf->shopBlocks)
        if (b && b->blockType == type) block = b;  // with two of a type the later wins
    const ShopBlockTimeConsumer* kind = nullptr;
    for (const auto& k : blockTimers_)
        if (k->block == type) kind = k.get();
    if (!block || !kind) return;
    // Stock rows of every offer of the block go, unlocked or not: a refresh starts from nothing.
    for (const auto* offer : offers_)
        if (offer->shopBlock == block)
            if (const auto row = gameState->getExistentConsumable(offer->name)) gameState->deleteProp(row->propID);
    const auto offers = block->shopOffers();
    for (std::size_t i = 0; i < offers.size() && static_cast<int>(i) < block->maxCapacity; ++i) {
        gameState->getExistentOrCreateNewConsumable(offers[i]->name, offers[i]->chipTextID, offers[i]->amountInBlock);
        if (const auto state = gameState->getExistentShopOfferState(offers[i]->name))
            gameState->updateAmountAvailableForAdsOfShopOfferState(state->propID, offers[i]->amountAvailableForAds);
    }
    if (timeSystem) {
        for (const auto& t : timeSystem->getTimersByConsumerTypeName(kind->name())) gameState->deleteProp(t.propID);
        if (!offers.empty() && block->rebootInSeconds > 0)
            timeSystem->startTimer(timeSystem->CreateTimerPropId(kind->name()), *kind, block->rebootInSeconds);
    }
    rebuildBlocks();
    if (type == BlockType::DAILYDEALS) signals::DailyDealsTimerStartedSignal::dispatch();
    signals::AllShopOffersInBlockWereRefreshedSignal::dispatch(type);
}

bool ShopSystem::isStoreOffer(const ShopOffer& offer) const {
    return offer.shopBlock && storeKind(offer.shopBlock->blockType);
}

std::vector<const ShopOffer*> ShopSystem::availableOffers() const {
    std::vector<const ShopOffer*> out;
    for (const auto* offer : offers_) {
        if (isStoreOffer(*offer) && !(purchaseManager && purchaseManager->GetProductLocalizedData(offer->name)))
            continue;
        if (!offer->visibleSinceCompletionTask) continue;
        const auto task = gameState->getTask(offer->visibleSinceCompletionTask->name);
        if (task && task->isCompleted) out.push_back(offer);
    }
    return out;
}

std::string ShopSystem::stateProductId(const ShopOffer& offer) const {
    if (offer.shopBlock && offer.shopBlock->blockType == BlockType::SPECIALOFFER) return kSpecialOfferProduct;
    return offer.chipTextID;
}

std::optional<db::orm::ShopOfferStateView> ShopSystem::ensureState(const ShopOffer& offer) {
    return gameState->getExistentOrCreateNewShopOfferState(offer.name, stateProductId(offer),
                                                           offer.amountAvailableForAds, true, false);
}

void ShopSystem::rebuildBlocks() {
    for (const auto* block : shopConf->shopBlocks)
        if (block) block->clearOffersCfg();
    for (const auto* offer : availableOffers()) {
        offer->shopBlock->addOfferCfg(offer);
        ensureState(*offer);
    }
    current_.clear();
    for (const auto* block : shopConf->shopBlocks) {
        if (!block) continue;
        auto data = buildBlock(*block);
        if (data->hasSomeToBuy()) current_.push_back(std::move(data));
    }
}

bool ShopSystem::adsAllowed() const {
    if (!gameState || !adsManager || !adsManager->isReady()) return false;
    // Only a real-money purchase locks adverts (for two days); a save that never had one has no value yet.
    const auto unlocked = gameState->getVariableStr(db::GameState::DBVar::IsAdsUnlocked);
    return !unlocked || *unlocked == "True";
}

ShopBlockPtr ShopSystem::buildBlock(const ShopBlock& block) {
    auto data = std::make_shared<ShopBlockData>();
    data->conf = &block;
    const auto kind = block.blockType;
    for (const auto* offer : block.shopOffers()) {
        auto o = std::make_shared<ShopOfferData>();
        o->conf = offer;
        if (refreshedKind(kind)) {
            o->consumable = gameState->getExistentConsumable(offer->name);
            if (!o->consumable) continue;
        } else if (kind == BlockType::SPECIALOFFER || kind == BlockType::PIGGYBANK) {
            continue;  // these slots hold the running special offer and piggy bank
        } else {
            o->consumable =
                gameState->getExistentOrCreateNewConsumable(offer->name, offer->chipTextID, offer->chipAmount);
            if (!o->consumable) continue;
            if (offer->AdsAble && !adsAllowed()) continue;
        }
        o->state = gameState->getExistentShopOfferState(offer->name);
        data->offers.push_back(std::move(o));
    }
    return data;
}

std::vector<ShopBlockPtr> ShopSystem::getAvailableShopBlocks() {
    if (!shopConf || !gameState) return {};
    rebuildBlocks();
    std::vector<ShopBlockPtr> visible;
    for (const auto& b : current_)
        if (b->conf->canBeVisible) visible.push_back(b);
    return visible;
}

const ShopOffer* ShopSystem::offerByName(const std::string& name) const {
    for (const auto* offer : offers_)
        if (offer->name == name) return offer;
    return nullptr;
}

BlockType ShopSystem::getOfferBlockType(const ShopOffer& offer) const {
    if (!offer.shopBlock) return BlockType::OTHER;
    if (inHierarchy(energyHierarchy, offer.chipTextID)) return BlockType::ENERGY;
    if (inHierarchy(coinsHierarchy, offer.chipTextID)) return BlockType::COINS;
    if (inHierarchy(gemsHierarchy, offer.chipTextID)) return BlockType::GEMS;
    const auto& n = offer.shopBlock->name;
    for (const auto& [word, type] : {std::pair{"flashSale", BlockType::FLASHSALE},
                                     {"boxes", BlockType::BOXES},
                                     {"dailyDeals", BlockType::DAILYDEALS},
                                     {"specialOffer", BlockType::SPECIALOFFER},
                                     {"boosters", BlockType::BOOSTERS},
                                     {"magicLights", BlockType::MAGICLIGHTS}})
        if (n.find(word) != std::string::npos) return type;
    eng::logError("offer {} blockType not set", offer.name);
    return BlockType::OTHER;
}

std::int32_t ShopSystem::priceInGems(const ShopOffer& offer) {
    const auto state = gameState->getExistentShopOfferState(offer.name);
    return state && state->isOnSale ? offer.costGemsOnSale : offer.costGems;
}

bool ShopSystem::isNotEnoughResourcesForPurchase(const db::PlayerProfileDiff& price) const {
    if (gameState->coins() < -price.coins) {
        eng::logInfo("CAN'T BUY. NOT ENOUGH coins");
        signals::ShowShopWithMessageSignal::dispatch(BlockType::COINS, glm::vec3(0), InfoMessageType::shop);
        return true;
    }
    if (gameState->gems() >= -price.gems) return false;
    eng::logInfo("CAN'T BUY. NOT ENOUGH gems");
    signals::ShowShopWithMessageSignal::dispatch(BlockType::GEMS, glm::vec3(0), InfoMessageType::shop);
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

void ShopSystem::reportPayment(const ShopOffer& offer, const db::PlayerProfileDiff& price, const Payment& payment) {
    const auto* block = ShopBlock::typeName(offer.shopBlock ? offer.shopBlock->blockType : BlockType::OTHER);
    if (price.gems < 0)
        services::GamePlayStatistics::VirtualCurrencyPayment(block, offer.name, offer.chipAmount, -price.gems, "gems");
    if (payment.receipt)
        services::GamePlayStatistics::RealCurrencyPayment(payment.receipt->transactionId, offer.costMoney, offer.name,
                                                          offer.isoCurrencyCode);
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
    if (offer->consumable && offer->consumable->isNew) {
        gameState->updateConsumable(offer->consumable->propID, offer->consumable->amount, false);
        offer->consumable->isNew = false;
    }
    if (conf->AdsAble && (!adsAllowed() || !offer->state || offer->state->amountAvailableForAds <= 0)) {
        eng::logInfo("shop: no advert purchases left for {}", conf->name);
        co_return BuyResult{};
    }
    if (conf->isConsumable()) co_return co_await buyConsumable(offer, location);
    co_return co_await buyNonConsumable(offer, location);
}

eng::Task<BuyResult> ShopSystem::buyConsumable(ShopOfferPtr offer, PurchaseLocation location) {
    const auto* conf = offer->conf;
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
    reportPayment(*conf, price, payment);
    if (conf->AdsAble) services::GamePlayStatistics::AdsDailyDeals(conf->name);
    offer->consumable = gameState->getExistentConsumable(conf->name);
    offer->state = gameState->getExistentShopOfferState(conf->name);
    if (conf->AdsAble) signals::ShopOfferStateUpdatedSignal::dispatch(BlockType::DAILYDEALS, conf->name);
    signals::OfferPurchaseCompletedSignal::dispatch(offer);
    co_return BuyResult{conf->chipAmount, price};
}

void ShopSystem::completeNonConsumable(const ShopOffer& offer, BlockType kind, const db::PlayerProfileDiff& price,
                                       const db::PlayerProfileDiff& grant, bool byAdvert, bool) {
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
    const bool granted = completeOnce(payment.receipt, [&] {
        completeNonConsumable(*conf, kind, price, grant, conf->AdsAble, payment.receipt.has_value());
    });
    if (!granted) co_return BuyResult{};
    reportPayment(*conf, price, payment);
    if (conf->AdsAble) services::GamePlayStatistics::AdsEnergy(conf->name);
    signals::OfferPurchaseCompletedSignal::dispatch(offer);
    co_return BuyResult{conf->chipAmount, grant};
}

void ShopSystem::settleUnconfirmedPurchases() {
    if (!purchaseManager || !gameState) return;
    for (const auto& receipt : purchaseManager->unconfirmed()) {
        if (!purchaseManager->validate(receipt.receipt)) {
            eng::logError("store: the receipt of {} does not hold; nothing granted", receipt.transactionId);
            continue;
        }
        const auto* offer = offerByName(receipt.productId);
        if (!offer) {
            eng::logError("store: a paid purchase of unknown product '{}' stays unconfirmed", receipt.productId);
            continue;
        }
        const auto kind = getOfferBlockType(*offer);
        auto grant = grantOf(*offer, kind);
        grant.GPS_changeSource = offer->name;
        grant.GPS_isBought = true;
        if (completeOnce(receipt, [&] { completeNonConsumable(*offer, kind, {}, grant, false, true); })) {
            eng::logInfo("store: granted {} paid in an earlier run", offer->name);
            auto data = std::make_shared<ShopOfferData>();
            data->conf = offer;
            signals::OfferPurchaseCompletedSignal::dispatch(data);
        }
    }
}

}  // namespace quorbel::qarn::shop
