#pragma once
// The shop: its blocks and offers from the configuration and the save, the refreshed blocks and
// their timers, the special-offer and piggy-bank slots, and the one purchase entry. The game
// scene hands it the game state, the purchase and advert managers and the configuration, then
// configures it. A purchase takes its price only after the payment has succeeded, and a
// real-money purchase is granted exactly once: its receipt is recorded in the save in the same
// commit as the grant, and only then confirmed to the store.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/shop_offer_data.hpp"
#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/scene/node.hpp"
#include "engine/signals/signal.hpp"
#include "platform/store.hpp"
#include "state/records/timers.hpp"

namespace quorbel::qarn {
class TimeSystem;
}

namespace quorbel::qarn::db {
class GameState;
struct Hierarchy;
struct Shop;
struct ABTestsConfig;
}  // namespace quorbel::qarn::db

namespace quorbel::qarn::shop {

class AdsManager;
class FlashSaleOffersController;
class PiggyBankController;
class PurchaseManager;
class ShopOfferStatesController;
class ShopTimeConsumer;
class SpecialOffersController;

/// One part of a special offer's or piggy bank's bundle.
struct BundleChip {
    std::string chip;
    std::int32_t amount = 0;
};

class ShopSystem {
public:
    static constexpr const char* kSpecialOfferTimer = "ShopBlockSpecialOfferTimeConsumer";
    static constexpr const char* kAdsBlockTimer = "AdsBlockTimeConsumer";
    static constexpr const char* kPiggyBankReminderTimer = "PiggyBankReminderTimeConsumer";
    static constexpr const char* kShopClosedTriggerTimer = "ShopClosedTriggerTimeConsumer";
    static constexpr const char* kNonpayingOfferTimer = "NonpayingOfferTimeConsumer";
    static constexpr const char* kNonpayingOfferCooldownTimer = "NonpayingOfferCooldownTimeConsumer";
    static constexpr const char* kSpecialOfferCooldownTimer = "SpecialOfferCooldownTimeConsumer";
    static constexpr const char* kSpecialOfferReminderTimer = "SpecialOfferReminderTimeConsumer";
    static constexpr std::int32_t ADS_BLOCK_TIME = 172800;

    db::GameState* gameState = nullptr;
    PurchaseManager* purchaseManager = nullptr;
    AdsManager* adsManager = nullptr;
    const db::Shop* shopConf = nullptr;
    /// The starter-pack experiment: which starter packs each variant sells (none: none sells).
    const db::ABTestsConfig* abTestsConfig = nullptr;
    const db::Hierarchy* coinsHierarchy = nullptr;
    const db::Hierarchy* gemsHierarchy = nullptr;
    const db::Hierarchy* energyHierarchy = nullptr;
    /// Keeps the block, special-offer and advert-block timers (none: blocks never restock).
    TimeSystem* timeSystem = nullptr;
    /// The storehouse places for sale, one per bought place, by cell number.
    std::vector<const db::StorehouseCellOffer*> storehouseCellOffers;
    /// Grants infinite energy for a number of seconds (the game scene sets it).
    std::function<void(std::int32_t seconds)> startInfiniteEnergy;
    /// What the flash sale reads of the orders and the board (the game scene sets it).
    std::function<void(FlashSaleOffersController&)> connectFlashSale;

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
    const std::vector<ShopOfferPtr>& GetActiveFlashSaleOffersList() const { return activeFlashSale_; }

    /// Offers whose unlocking task is done and, for store offers, that the store sells.
    std::vector<const db::propSO::ShopOffer*> availableOffers() const;
    BlockType getOfferBlockType(const db::propSO::ShopOffer& offer) const;
    bool isStoreOffer(const db::propSO::ShopOffer& offer) const;
    const db::propSO::ShopBlock* firstBlockOfType(BlockType type) const;
    /// Rewarded adverts may be shown: the service is up and the player's adverts are unlocked.
    bool adsAllowed() const;
    /// The magic-lights event runs now.
    bool GetMagicLightsEventIsActive() const;
    /// Clears the offer's "new" mark on its stock row, keeping the row's amount as stored now.
    void UpdateShopOfferIsNew(const ShopOfferData& offer);
    const SpecialOffer* GetSpecialOfferConfigByOfferID(const std::string& offerName) const;

    /// The offer view tapped last; a shortfall message is placed at its height (none: centred).
    eng::Handle<eng::Node> lastOfferClickedTransform;
    void SetLastBuyOfferClickedTransform(eng::Node* node) { lastOfferClickedTransform = node; }

    /// The one purchase entry of shop offers.
    eng::Task<BuyResult> buyOffer(ShopOfferPtr offer, PurchaseLocation location);

    /// Grants paid store purchases the game has not granted yet (a kill between payment and
    /// grant), each once, and confirms every one to the store.
    void settleUnconfirmedPurchases();
    /// Grants one paid store purchase through its offer, once however often it comes, and
    /// confirms it: a receipt left from an earlier run, or one paid with no request waiting.
    void settlePaidPurchase(const platform::StorePurchase& receipt);
    /// Confirms a granted receipt to the store when its record is in the file (after the open
    /// action, if one is still open).
    void confirmIfSaved(const platform::StorePurchase& receipt);

    // ---- refreshed blocks and their timers
    /// Refreshes a block; `forced` first drops its running timer.
    void AskToRefreshBlock(BlockType block, bool forced);
    /// Refreshes a block; `byTimer` starts its next period (an advert refresh keeps the period).
    void refreshBlock(BlockType block, bool byTimer = true);
    /// Refreshes the flash sale or the magic lights for a watched advert; the refreshes left.
    eng::Task<std::int32_t> refreshShopBlockForAds(BlockType block);
    std::int32_t getRefreshForAdsAvailable(BlockType block) const;
    /// Exactly one timer of the kind, with time left; several are a fault and are all deleted.
    bool isTimerInProgressByConsumerName(const std::string& kindName);
    /// Seconds left on the block's timer, none when it has none.
    std::optional<std::int32_t> blockSecondsLeft(BlockType block) const;
    /// Switches adverts off for `seconds`, or lengthens a shorter running block to that.
    void StartOrSetAdsBlockTimer(std::int32_t seconds);
    void addTimeConsumers();
    /// Starts a timer of the named kind for `seconds`, or for the kind's own length; false when
    /// the kind is unknown or has no length.
    bool startTimerOfKind(const std::string& name, std::optional<std::int32_t> seconds = std::nullopt);
    /// The pause after the piggy bank was shown on closing the shop: running, or starts it.
    bool piggyBankReminderRuns();
    void startPiggyBankReminder(std::int32_t seconds);

    // ---- the special-offer and piggy-bank slots
    ShopOfferPtr getActiveSpecialOffer(bool includePurchased);
    ShopOfferPtr getActivePiggyBank(bool includePurchased);
    bool IsSpecialOfferActiveAndAvailable();
    bool IsPiggyBankActiveAndAvailable();
    bool GetPiggyBankBlockHasOffersAvailable() const;
    std::pair<std::int32_t, std::int32_t> GetLastPurchasedSpecialOfferInfo() const;
    void ClearSpecialOfferOnTimerCompleted();
    std::optional<std::int32_t> specialOfferSecondsLeft() const;
    /// The offer kept for players who never paid real money is configured and switched on.
    bool nonpayingOfferEnabled() const;
    const db::propSO::ShopOffer* nonpayingOfferConf() const;
    /// The non-paying offer with its rows, made when missing; none when it is not configured.
    ShopOfferPtr getActiveNonpayingOffer();
    /// Its sale timer runs.
    bool IsNonpayingOfferActiveAndAvailable();
    std::optional<std::int32_t> nonpayingOfferSecondsLeft() const;
    bool GetSpecialOfferBlockHasOffersAvailable() const;
    /// Drops the running special offer's timer.
    void AbortCurrentSpecialOfferTimer();
    /// Ends the running special offer's timer now, as if it had run out.
    void ForceCompleteSpecialOfferTimer();
    /// Keeps the special offer out of its block (a cool-down) or lets it back.
    void HideSpecialOfferByCooldown();
    void UnhideSpecialOfferByCooldown();
    bool specialOfferCooldown() const { return specialOfferCooldown_; }
    /// The bundle a special offer sells, in its configured order.
    std::vector<BundleChip> specialOfferBundle(const std::string& offerName) const;
    /// Both resolve to whether the offer was paid for and granted; a failed payment takes nothing.
    eng::Task<bool> buySpecialOffer(ShopOfferPtr offer);
    eng::Task<bool> buyPiggyBank(ShopOfferPtr offer);

    FlashSaleOffersController& flashSale() { return *flashSale_; }
    ShopOfferStatesController& offerStates() { return *offerStates_; }
    SpecialOffersController& specialOffers() { return *specialOffers_; }
    PiggyBankController& piggyBank() { return *piggyBank_; }

private:
    void prepare();
    void listen();
    void listenBlockTimers();
    void rebuildBlocks();
    void updateAvailableOffersInBlocks();
    ShopBlockPtr buildBlock(const db::propSO::ShopBlock& block);
    void addActiveOffers(ShopBlockData& data, const db::propSO::ShopBlock& block);
    void addSlotOffer(ShopBlockData& data, ShopOfferPtr offer);
    void addFixedOffers(ShopBlockData& data, const db::propSO::ShopBlock& block);
    std::optional<db::orm::ShopOfferStateView> ensureState(const db::propSO::ShopOffer& offer);
    std::string stateProductId(const db::propSO::ShopOffer& offer) const;
    const db::propSO::ShopOffer* offerByName(const std::string& name) const;
    std::int32_t priceInGems(const db::propSO::ShopOffer& offer);
    bool isNotEnoughResourcesForPurchase(const db::PlayerProfileDiff& price) const;
    /// Where the tapped offer is, in the world; zero when none is known.
    glm::vec3 clickedPosition() const;
    db::PlayerProfileDiff grantOf(const db::propSO::ShopOffer& offer, BlockType kind) const;
    bool grantsSomething(BlockType kind) const;
    bool isChipKind(BlockType kind) const;
    bool IsOfferAllowed(const db::propSO::ShopOffer& offer) const;
    void processConfigSchedules();
    eng::Task<> taskCompleted(std::string taskId);

    // refreshes
    ShopTimeConsumer* timerKind(BlockType block) const;
    ShopTimeConsumer* timerKindNamed(const std::string& name) const;
    void clearBlock(BlockType block);
    void stockFirstOffers(const db::propSO::ShopBlock& block);
    void runBlockTimer(BlockType block);
    void RefreshFlashSaleOffers(bool byTimer);
    void UpdateBoxesOffers();
    void AskToRefreshBoxesOnTaskCompleted();
    void AskToStartTimerOnStart(BlockType block);
    void deleteTimers(const std::string& kindName);

    // slots
    ShopOfferPtr slotOffer(BlockType block, bool includePurchased, bool purchased);
    eng::Task<> RefreshSpecialOffer(const SpecialOffer* offer);
    void RefreshPiggyBank(const PiggyBank* bank);
    void SpecialOfferPurchaseCompleted(const ShopOfferPtr& offer);
    std::vector<BundleChip> piggyBankBundle() const;
    eng::Task<bool> buyBundle(ShopOfferPtr offer, std::vector<BundleChip> bundle, bool piggy);
    /// Ends the non-paying offer once bought, however its payment arrived.
    void endBoughtNonpayingOffer();

    eng::Task<BuyResult> buyConsumable(ShopOfferPtr offer, PurchaseLocation location);
    eng::Task<BuyResult> buyNonConsumable(ShopOfferPtr offer, PurchaseLocation location);
    struct Payment {
        bool paid = false;
        std::optional<platform::StorePurchase> receipt;  // set for a real-money payment
    };
    /// Pays by advert, by the store, or (gems only) at once; charges nothing itself.
    eng::Task<Payment> pay(const db::propSO::ShopOffer* offer, bool consumable);
    /// Runs `grant` in one commit with the receipt's record, unless the save already holds the
    /// receipt; then confirms the receipt to the store once the record is in the file. False when
    /// nothing was granted, or the grant could not be saved.
    bool completeOnce(const std::optional<platform::StorePurchase>& receipt, const std::function<void()>& grant);
    bool receiptGranted(const platform::StorePurchase& receipt);
    void completeNonConsumable(const db::propSO::ShopOffer& offer, BlockType kind, const db::PlayerProfileDiff& price,
                               const db::PlayerProfileDiff& grant, bool byAdvert, bool dispatchSignal);
    void grantBundle(const std::vector<BundleChip>& bundle, db::PlayerProfileDiff& change);
    void putChipsIntoPocket(const std::string& chip, int count);
    void reportPayment(const db::propSO::ShopOffer& offer, const db::PlayerProfileDiff& price);
    /// "12 gems 4.99 USD ": what the offer costs, for the purchase log lines.
    static std::string getPaymentStringForOffer(const db::propSO::ShopOffer& offer);
    static void SendBuyingNonConsumableEvent(const db::PlayerProfileDiff& spend, const db::PlayerProfileDiff& got);
    void afterRealMoneyPayment();
    bool isShopTimer(const db::orm::QarnTimer& timer) const;
    void forgetIdleTimerProps();

    bool purchaseManagerIsPrepared_ = false, dbIsInitialiased_ = false, specialOfferCooldown_ = false;
    std::vector<const db::propSO::ShopOffer*> offers_;
    std::vector<ShopBlockPtr> current_;
    std::vector<ShopOfferPtr> activeFlashSale_;
    std::vector<eng::Connection> connections_;
    std::vector<std::unique_ptr<ShopTimeConsumer>> timerKinds_;
    std::unique_ptr<FlashSaleOffersController> flashSale_;
    std::unique_ptr<ShopOfferStatesController> offerStates_;
    std::unique_ptr<SpecialOffersController> specialOffers_;
    std::unique_ptr<PiggyBankController> piggyBank_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // routines started here check it
};

}  // namespace quorbel::qarn::shop
