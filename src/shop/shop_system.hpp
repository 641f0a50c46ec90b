#pragma once
// The shop: its blocks and offers from the configuration and the save, and the one purchase
// entry. The game scene hands it the game state, the purchase and advert managers and the
// configuration, then configures it. A purchase takes its price only after the payment has
// succeeded, and a real-money purchase is granted exactly once: its receipt is recorded in the
// save in the same commit as the grant, and only then confirmed to the store.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/signals/signal.hpp"
#include "platform/store.hpp"
#include "shop/shop_offer_data.hpp"

namespace quorbel::qarn {
class TimeSystem;
}

namespace quorbel::qarn::db {
class GameState;
struct Hierarchy;
struct Shop;
struct StorehouseCellOffer;
}  // namespace quorbel::qarn::db

namespace quorbel::qarn::shop {

class AdsManager;
class PurchaseManager;
class ShopBlockTimeConsumer;

class ShopSystem {
public:
    db::GameState* gameState = nullptr;
    PurchaseManager* purchaseManager = nullptr;
    AdsManager* adsManager = nullptr;
    const db::Shop* shopConf = nullptr;
    const db::Hierarchy* coinsHierarchy = nullptr;
    const db::Hierarchy* gemsHierarchy = nullptr;
    const db::Hierarchy* energyHierarchy = nullptr;
    /// Keeps the refresh timers of the daily-deals and boxes blocks (none: those blocks never restock).
    TimeSystem* timeSystem = nullptr;

    /// The storehouse places for sale, one per bought place, by cell number.
    std::vector<const db::StorehouseCellOffer*> storehouseCellOffers;

    ShopSystem();
    ~ShopSystem();

    /// Storehouse places bought so far.
    std::int32_t getCurrentCellsPurchasedCount() const;
    /// The next place for sale, once its task is done; none when all are bought.
    const db::StorehouseCellOffer* GetStorehouseCellPurchaseAvailable() const;
    /// What that place costs now: the first one bought is free.
    std::int32_t storehouseCellPrice(const db::StorehouseCellOffer& offer) const;
    /// Buys the place if it is the one for sale and the gems suffice (else the shop opens at the
    /// gems); then StorehouseCellAmountUpdatedSignal. True when bought.
    bool buyStorehouseCell(const db::StorehouseCellOffer& offer);

    /// Configures the shop from stored state (again after the save was replaced).
    void configure();
    /// The shop's blocks are prepared.
    bool shopIsPrepared = false;
    /// Prepared, and the purchase manager too.
    bool getShopIsReady() const { return shopIsPrepared && purchaseManagerIsPrepared_; }

    /// Builds the blocks now and returns the visible ones, in the configured order.
    std::vector<ShopBlockPtr> getAvailableShopBlocks();
    const std::vector<ShopBlockPtr>& currentShopBlockData() const { return current_; }

    /// Offers whose unlocking task is done and, for store offers, that the store sells.
    std::vector<const db::propSO::ShopOffer*> availableOffers() const;
    BlockType getOfferBlockType(const db::propSO::ShopOffer& offer) const;
    bool isStoreOffer(const db::propSO::ShopOffer& offer) const;

    /// The one purchase entry of shop offers.
    eng::Task<BuyResult> buyOffer(ShopOfferPtr offer, PurchaseLocation location);

    /// Grants paid store purchases the game has not granted yet (a kill between payment and
    /// grant), each once, and confirms every one to the store.
    void settleUnconfirmedPurchases();

    /// Clears a refreshed block, stocks its first offers anew and starts its next period.
    void refreshBlock(BlockType block);
    /// Registers the block timer kinds with `timeSystem` (once, before timers are read).
    void addTimeConsumers();

private:
    void prepare();
    void rebuildBlocks();
    ShopBlockPtr buildBlock(const db::propSO::ShopBlock& block);
    std::optional<db::orm::ShopOfferStateView> ensureState(const db::propSO::ShopOffer& offer);
    std::string stateProductId(const db::propSO::ShopOffer& offer) const;
    const db::propSO::ShopOffer* offerByName(const std::string& name) const;
    bool adsAllowed() const;
    std::int32_t priceInGems(const db::propSO::ShopOffer& offer);
    bool isNotEnoughResourcesForPurchase(const db::PlayerProfileDiff& price) const;
    db::PlayerProfileDiff grantOf(const db::propSO::ShopOffer& offer, BlockType kind) const;
    bool grantsSomething(BlockType kind) const;
    bool isChipKind(BlockType kind) const;

    eng::Task<BuyResult> buyConsumable(ShopOfferPtr offer, PurchaseLocation location);
    eng::Task<BuyResult> buyNonConsumable(ShopOfferPtr offer, PurchaseLocation location);
    struct Payment {
        bool paid = false;
        std::optional<platform::StorePurchase> receipt;  // set for a real-money payment
    };
    /// Pays by advert, by the store, or (gems only) at once; charges nothing itself.
    eng::Task<Payment> pay(const db::propSO::ShopOffer* offer, bool consumable);
    /// Runs `grant` in one commit with the receipt's record, unless the save already holds the
    /// receipt; then confirms the receipt to the store. False when nothing was granted.
    bool completeOnce(const std::optional<platform::StorePurchase>& receipt, const std::function<void()>& grant);
    bool receiptGranted(const std::string& transactionId);
    void completeNonConsumable(const db::propSO::ShopOffer& offer, BlockType kind, const db::PlayerProfileDiff& price,
                               const db::PlayerProfileDiff& grant, bool byAdvert, bool byMoney);
    void putChipsIntoPocket(const std::string& chip, int count);
    void reportPayment(const db::propSO::ShopOffer& offer, const db::PlayerProfileDiff& price, const Payment& payment);

    bool purchaseManagerIsPrepared_ = false, dbIsInitialiased_ = false;
    std::vector<const db::propSO::ShopOffer*> offers_;
    std::vector<ShopBlockPtr> current_;
    std::vector<eng::Connection> connections_;
    std::vector<std::unique_ptr<ShopBlockTimeConsumer>> blockTimers_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // routines started here check it
};

}  // namespace quorbel::qarn::shop
