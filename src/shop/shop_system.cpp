/*
 * Decides which offers the shop can sell now and packs them into the block data its views read.
 * configure() takes the configuration and game state, subscribes to signals and starts the store;
 * prepare() does the restocking once the store is ready too. Two layers build on each other: the
 * configuration blocks' lists of unlocked offers, refilled by updateAvailableOffersInBlocks(), and
 * the ShopBlockData snapshots in current_, which rebuildBlocks() makes from those lists and the
 * saved rows. A change to either shows in the snapshots only after another rebuild.
 */
#include "shop/shop_system.hpp"

#include <algorithm>
#include <optional>

#include "board/rules/merge_system.hpp"
#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/time_system.hpp"
#include "core/timer_signals.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "events/special_events_system.hpp"
#include "meta/meta_signals.hpp"
#include "meta/meta_system.hpp"
#include "meta/tasks_system.hpp"
#include "services/backend_auth_system.hpp"
#include "shop/offers/flash_sale_offers_controller.hpp"
#include "shop/offers/piggy_bank_controller.hpp"
#include "shop/offers/shop_offer_states_controller.hpp"
#include "shop/offers/special_offers_controller.hpp"
#include "shop/shop_signals.hpp"
#include "shop/shop_time_consumer.hpp"
#include "shop/workers/ads_manager.hpp"
#include "shop/workers/purchase_manager.hpp"
#include "state/config/config_store.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::shop {

using db::propSO::ShopBlock;
using db::propSO::ShopOffer;

namespace {

// Stands in for the chip id in the state rows of SPECIALOFFER offers; see stateProductId().
constexpr const char* kSpecialOfferProduct = "special offer";

bool inHierarchy(const db::Hierarchy* h, const std::string& chip) { return h && h->getChip(chip) != nullptr; }

// Blocks whose offers are sold through the platform store. Their offers are registered as
// products, take the store's prices, and are listed only while the store has data for them.
bool storeKind(BlockType t) {
    return t == BlockType::GEMS || t == BlockType::COINS || t == BlockType::SPECIALOFFER ||
           t == BlockType::NPSPECIALOFFER || t == BlockType::PIGGYBANK;
}

// Drops the refresh's result, so that the signal handler has a plain Task<> to spawn.
eng::Task<> refreshForAdvert(ShopSystem* shop, BlockType block) { (void)co_await shop->refreshShopBlockForAds(block); }

/// The flash sale reads the game's orders, board, storehouse and pocket.
void connectFlashSaleToGame(FlashSaleOffersController& c, ShopSystem& shop) {
    // The sources look up AppInfo and the shop's game state when called, not here, so they follow
    // systems that are set or replaced later. A missing system yields an empty list.
    auto& src = c.sources;
    src.currentOrders = [] { return AppInfo::getCurrentTasks(AppInfo::TaskType::Order); };
    src.activeAndFollowingOrders = [](std::size_t depth) {
        auto* conf = AppInfo::conf();
        return conf && conf->metaSystem ? conf->metaSystem->tasksSystem().GetActiveAndFollowingOrdersList(depth)
                                        : std::vector<const db::propSO::Task*>{};
    };
    src.unlockedBoardChips = [] {
        std::vector<std::string> out;
        auto* conf = AppInfo::conf();
        if (conf && conf->mergeSystem)
            for (const auto& c : conf->mergeSystem->GetUnlockedChips()) out.push_back(c.propTypeTextID);
        return out;
    };
    // Inventory chips come first, then pocket chips; a chip held in both, or held twice, appears
    // once for each copy.
    src.storedChips = [&shop] {
        std::vector<std::string> out;
        if (!shop.gameState) return out;
        for (const auto& c : shop.gameState->getChipsInInventory()) out.push_back(c.textID);
        for (const auto& c : shop.gameState->getAllChipsInPocket()) out.push_back(c.textID);
        return out;
    };
    src.hierarchyOf = [](const std::string& chip) { return AppInfo::getHierarchyByChipTextId(chip); };
    src.flashSaleBlock = [&shop] { return shop.firstBlockOfType(BlockType::FLASHSALE); };
    // Seeded from the clock, not the game's random source: a sale must not shift the board's dice.
    src.seed = [] { return static_cast<unsigned>(eng::clock().now().time_since_epoch().count()); };
}

}  // namespace

ShopSystem::ShopSystem()
    : flashSale_(std::make_unique<FlashSaleOffersController>()),
      offerStates_(std::make_unique<ShopOfferStatesController>(*this)),
      specialOffers_(std::make_unique<SpecialOffersController>(*this)),
      piggyBank_(std::make_unique<PiggyBankController>(*this)) {}

// Defaulted here rather than in the header because unique_ptr needs the controllers' complete
// types to delete them.
ShopSystem::~ShopSystem() = default;

// Runs at start and again whenever the game state is reinitialized, so each step must replace or
// keep what an earlier run left. Without configuration or game state it stops with an empty offer
// list and leaves dbIsInitialiased_ untouched.
void ShopSystem::configure() {
    offers_.clear();
    if (!shopConf || !gameState) {
        eng::logError("shop: configured without its configuration or game state");
        return;
    }
    // Offers without a block are dropped here, which lets later code such as
    // updateAvailableOffersInBlocks() use offer->shopBlock without a null check.
    for (const auto* offer : shopConf->shopOffers)
        if (offer && offer->shopBlock) offers_.push_back(offer);
    dbIsInitialiased_ = true;
    // A test configuration set beforehand wins; otherwise the first one in the content is used,
    // and the empty() check keeps front() valid.
    if (!abTestsConfig && AppInfo::conf() && AppInfo::conf()->content && !AppInfo::conf()->content->abTests.empty())
        abTestsConfig = AppInfo::conf()->content->abTests.all().front().get();
    addTimeConsumers();
    // A caller's own hook takes precedence. The game's sources are connected only if nothing
    // filled them yet, so a second configure() leaves them in place.
    if (connectFlashSale)
        connectFlashSale(*flashSale_);
    else if (!flashSale_->sources.activeAndFollowingOrders)
        connectFlashSaleToGame(*flashSale_, *this);
    if (!startInfiniteEnergy)
        startInfiniteEnergy = [](std::int32_t seconds) {
            if (auto* conf = AppInfo::conf(); conf && conf->mergeSystem)
                conf->mergeSystem->SetInfinityEnergyTimer(seconds, -1);
        };
    listen();
    // Read before prepare() is called below. If the store is ready, that call does the work now;
    // if not, it returns at once and PurchaseManagerSetReadySignal calls prepare() later.
    purchaseManagerIsPrepared_ = purchaseManager && purchaseManager->isReady();
    if (purchaseManager) purchaseManager->setGameState(gameState);
    if (purchaseManager && !purchaseManager->isReady()) {
        std::vector<const ShopOffer*> products;
        for (const auto* offer : offers_)
            if (isStoreOffer(*offer)) products.push_back(offer);
        purchaseManager->initialise(products);
    }
    prepare();
}

// Clearing first drops the subscriptions of an earlier configure(); otherwise a second run would
// handle every signal twice, for instance refreshing a block two times for one request.
void ShopSystem::listen() {
    connections_.clear();
    connections_.push_back(signals::PurchaseManagerSetReadySignal::connect([this] {
        purchaseManagerIsPrepared_ = true;
        prepare();
    }));
    connections_.push_back(
        signals::StorePurchaseWithoutRequestSignal::connect([this](const platform::StorePurchase& p) {
            if (shopIsPrepared) settlePaidPurchase(p);  // else the next start settles it with the others
        }));
    // A reinitialized state may hold other rows, so the whole setup is repeated, including the
    // unlocked offers and block snapshots.
    connections_.push_back(signals::GameStateReinitializedSignal::connect([this] { configure(); }));
    connections_.push_back(
        signals::TaskCompleteTutorialSignal::connect([this](const std::string& id) { eng::spawn(taskCompleted(id)); }));
    connections_.push_back(signals::AskToRefreshShopBlockSignal::connect(
        [this](BlockType block, bool forced) { AskToRefreshBlock(block, forced); }));
    connections_.push_back(signals::AskToRefreshShopBlockForAdsSignal::connect(
        [this](BlockType block) { eng::spawn(refreshForAdvert(this, block)); }));
    connections_.push_back(signals::SpecialOfferWasUpdatedSignal::connect(
        [this](const SpecialOffer* offer) { eng::spawn(RefreshSpecialOffer(offer)); }));
    connections_.push_back(
        signals::PiggyBankWasUpdatedSignal::connect([this](const PiggyBank* bank) { RefreshPiggyBank(bank); }));
    connections_.push_back(signals::SpecialOfferPurchaseCompletedSignal::connect(
        [this](const ShopOfferPtr& offer) { SpecialOfferPurchaseCompleted(offer); }));
    connections_.push_back(signals::AdsBlockTimeCompleteSignal::connect([this](const db::orm::QarnTimer&) {
        if (gameState) gameState->setAdsIsUnlocked(true);
        eng::logInfo("adverts: the block after a real-money purchase is over");
    }));
    // When the event starts, its advert refreshes are reset to the block's configured amount
    // before the forced restock. Nothing happens before prepare() has finished its first stocking
    // step, since that is when shopIsPrepared turns true.
    connections_.push_back(signals::SpecialEventSignal::connect([this](const std::string& id) {
        if (id != "MagicLights" || !shopIsPrepared || !GetMagicLightsEventIsActive()) return;
        if (const auto* block = firstBlockOfType(BlockType::MAGICLIGHTS))
            gameState->setMagicLightsRefreshForAdsAmountAvailable(std::to_string(block->refreshForAdsAmount));
        refreshBlock(BlockType::MAGICLIGHTS, true);
    }));
    // A shop timer's prop exists only to hold it: when the timer is over, the prop goes too.
    connections_.push_back(
        signals::TimerWasDestroyedSignal::connect([this](const db::orm::QarnTimer& t, bool completed) {
            if (completed && isShopTimer(t)) forgetIdleTimerProps();
        }));
    listenBlockTimers();
    offerStates_->enable();
    specialOffers_->enable();
    piggyBank_->enable();
}

// Finds the timer's kind through the time system and compares it by address with the kinds the
// shop registered, so a kind of another system does not match even if it had the same name.
bool ShopSystem::isShopTimer(const db::orm::QarnTimer& timer) const {
    if (!timeSystem) return false;
    const auto* kind = timeSystem->getTimeConsumerByTimer(timer);
    for (const auto& k : timerKinds_)
        if (k.get() == kind) return true;
    return false;
}

// Passes on only the names of the shop's own timer kinds, so the props of other systems' timers
// are not touched.
void ShopSystem::forgetIdleTimerProps() {
    if (!gameState) return;
    std::vector<std::string> names;
    names.reserve(timerKinds_.size());
    for (const auto& k : timerKinds_) names.push_back(k->name());
    gameState->destroyTimerPropsWithoutTimers(names);
}

// Needs both the configuration and the store, which may come in either order: configure() and the
// store's ready signal both call it, and the call that finds both flags set does the work. It can
// run again after a reinitialization.
void ShopSystem::prepare() {
    if (!dbIsInitialiased_ || !purchaseManagerIsPrepared_) return;
    for (const auto* offer : offers_) {
        if (!isStoreOffer(*offer)) continue;
        if (auto p = purchaseManager->GetProductLocalizedData(offer->name)) {
            // The record is shared by pointer with the blocks and views, so they see the store's
            // price and currency without being told.
            auto& mutableOffer = const_cast<ShopOffer&>(*offer);  // store prices replace the authored ones
            mutableOffer.costMoney = static_cast<float>(p->price);
            mutableOffer.isoCurrencyCode = p->currency;
            mutableOffer.locStorePriceString = p->priceText;
        }
    }
    {
        // The shop's restock at start is one commit, not one for each offer and timer it touches;
        // a purchase left unconfirmed is settled after it, in its own.
        std::optional<db::UnitOfWork::Holder> action;
        if (gameState) action = gameState->beginAction();
        updateAvailableOffersInBlocks();
        // From here on a late store purchase is settled as soon as it is reported, and a
        // taskCompleted() that was waiting for the shop goes on.
        shopIsPrepared = true;
        offerStates_->Configure();
        processConfigSchedules();
        // A block whose period ran out while the game was closed, or that never had one, restocks now.
        for (const auto block :
             {BlockType::FLASHSALE, BlockType::MAGICLIGHTS, BlockType::DAILYDEALS, BlockType::BOXES, BlockType::ENERGY})
            AskToStartTimerOnStart(block);
        specialOffers_->AskToStartSpecialOfferTimerOnStart();
        piggyBank_->AskToStartPiggyBankOnStart();
        forgetIdleTimerProps();  // an older save may hold some
        // updateAvailableOffersInBlocks() already built snapshots above, but the schedules, timers
        // and controllers since then may have changed the rows they copied.
        rebuildBlocks();
        if (action) action->done();
    }
    settleUnconfirmedPurchases();
    signals::AllShopOffersInBlockWereRefreshedSignal::dispatch(std::nullopt);
}

// Only RefreshEnergyBlockStates is carried out and then deleted, so that it does not run again at
// the next start. Rows with another action are logged and stay in the game state.
void ShopSystem::processConfigSchedules() {
    for (const auto& row :
         gameState->getSchedules(db::orm::Schedule::ACTORS::ShopSystem, db::orm::Schedule::ACTIVATORS::Configure)) {
        if (row.action == "RefreshEnergyBlockStates") {
            offerStates_->RefreshEnergyBlockStates();
            gameState->deleteSchedule(row);
        } else if (row.action == "PutChipsIntoPocket" || row.action == "BuildStorehouseIfPartiallyBuilded") {
            eng::logError("Don't know how to process Schedule.action({})", row.action);
        } else {
            eng::logError("Don't know about Schedule.action({})", row.action);
        }
    }
}

// Unlocks what a finished task opens and restocks in steps, one a frame, to spread the work. The
// id is taken by value because the coroutine outlives the signal call that passed it.
eng::Task<> ShopSystem::taskCompleted(std::string taskId) {
    // The shop may be destroyed while this coroutine is suspended. The weak pointer is a local
    // copy, so it can be checked after each wait before any member is touched.
    std::weak_ptr<bool> alive = alive_;
    if (!gameState) co_return;
    const auto* task = AppInfo::conf() && AppInfo::conf()->metaSystem
                           ? AppInfo::conf()->metaSystem->tasksSystem().GetTaskSO(taskId)
                           : nullptr;
    // Orders unlock nothing here. An id with no known task is not treated as an order and goes
    // through the steps below.
    if (task && task->isOrder()) co_return;
    // Waits at least one frame even when the shop is ready, then until prepare() has set
    // shopIsPrepared.
    do {
        co_await eng::nextFrame();
        if (alive.expired()) co_return;
    } while (!shopIsPrepared);
    // Must come first: the finished task may be some offer's visibleSinceCompletionTask, and the
    // steps after it work on the block lists refilled here.
    updateAvailableOffersInBlocks();
    co_await eng::nextFrame();
    if (alive.expired()) co_return;
    offerStates_->Configure();
    co_await eng::nextFrame();
    if (alive.expired()) co_return;
    AskToRefreshBoxesOnTaskCompleted();
    co_await eng::nextFrame();
    if (alive.expired()) co_return;
    specialOffers_->AskToStartSpecialOfferTimerOnStart();
    co_await eng::nextFrame();
    if (alive.expired()) co_return;
    piggyBank_->AskToStartPiggyBankOnStart();
    co_await eng::nextFrame();
    if (alive.expired()) co_return;
    AskToStartTimerOnStart(BlockType::DAILYDEALS);
    co_await eng::nextFrame();
    if (alive.expired()) co_return;
    AskToStartTimerOnStart(BlockType::FLASHSALE);
    // Rebuilt after the last step, so that listeners of the signal below read the new stock.
    rebuildBlocks();
    signals::AllShopOffersInBlockWereRefreshedSignal::dispatch(std::nullopt);
}

bool ShopSystem::isStoreOffer(const ShopOffer& offer) const {
    return offer.shopBlock && storeKind(offer.shopBlock->blockType);
}

// Null when there is no configuration or no block of the type.
const ShopBlock* ShopSystem::firstBlockOfType(BlockType type) const {
    if (!shopConf) return nullptr;
    const ShopBlock* found = nullptr;
    for (const auto* b : shopConf->shopBlocks)
        if (b && b->blockType == type) found = b;  // with two of a type the later wins
    return found;
}

// An offer must pass three tests: a store offer has product data from the store, the offer names
// an unlocking task and is allowed by the A/B test, and that task is completed. An offer without
// an unlocking task is therefore never listed. A BOXES offer skips the store test, while a GEMS
// offer unknown to the store is left out.
std::vector<const ShopOffer*> ShopSystem::availableOffers() const {
    std::vector<const ShopOffer*> out;
    for (const auto* offer : offers_) {
        if (isStoreOffer(*offer) && !(purchaseManager && purchaseManager->GetProductLocalizedData(offer->name)))
            continue;
        if (!offer->visibleSinceCompletionTask || !IsOfferAllowed(*offer)) continue;
        const auto task = gameState->getTask(offer->visibleSinceCompletionTask->name);
        if (task && task->isCompleted) out.push_back(offer);
    }
    return out;
}

std::string ShopSystem::stateProductId(const ShopOffer& offer) const {
    if (offer.shopBlock && offer.shopBlock->blockType == BlockType::SPECIALOFFER) return kSpecialOfferProduct;
    return offer.chipTextID;
}

// Gets the offer's saved state row or creates it, so each listed offer has one before its block is
// built. The non-paying offer is recognised by address, not by name.
std::optional<db::orm::ShopOfferStateView> ShopSystem::ensureState(const ShopOffer& offer) {
    // The offer for players who never paid keeps rows of its own kind (see getActiveNonpayingOffer).
    if (&offer == nonpayingOfferConf())
        return gameState->getExistentOrCreateNewShopOfferState(offer.name, offer.name, 1, false, false);
    return gameState->getExistentOrCreateNewShopOfferState(offer.name, stateProductId(offer),
                                                           offer.amountAvailableForAds, true, false);
}

// Empties all block lists before refilling them, because addOfferCfg() adds to what is there and a
// second run would list offers twice. Needs shopConf and gameState, which configure() has checked.
void ShopSystem::updateAvailableOffersInBlocks() {
    for (const auto* block : shopConf->shopBlocks)
        if (block) block->clearOffersCfg();
    for (const auto* offer : availableOffers()) {
        offer->shopBlock->addOfferCfg(offer);
        ensureState(*offer);
    }
    // The starter packs are read from the refilled list, so only packs that passed the A/B test
    // and are unlocked enter the cycle. A pack without a SpecialOffer record of the same name is
    // skipped.
    std::vector<const SpecialOffer*> packs;
    if (const auto* special = firstBlockOfType(BlockType::SPECIALOFFER))
        for (const auto* offer : special->shopOffers())
            if (specialOffers_->IsStarterPack(offer->name))
                if (const auto* so = GetSpecialOfferConfigByOfferID(offer->name)) packs.push_back(so);
    specialOffers_->SetupSPCycleOffers(std::move(packs));
    rebuildBlocks();
}

// Makes new snapshot objects each time; a view that still holds an old ShopBlockPtr keeps the old
// data until it asks again. Blocks with nothing to buy are left out. activeFlashSale_ is cleared
// first because building the flash-sale block fills it.
void ShopSystem::rebuildBlocks() {
    current_.clear();
    activeFlashSale_.clear();
    for (const auto* block : shopConf->shopBlocks) {
        if (!block) continue;
        auto data = buildBlock(*block);
        if (data->hasSomeToBuy()) current_.push_back(std::move(data));
    }
}

// Everything but starter packs is allowed at once. A starter pack must be listed under the
// player's test variant, which is "a" unless the backend gives another. With variant "b" and a
// test "b" listing only pack2, pack1 is refused. An empty variant, a missing test configuration or
// an unknown variant refuses every starter pack.
bool ShopSystem::IsOfferAllowed(const ShopOffer& offer) const {
    if (!offer.shopBlock) return false;
    if (offer.shopBlock->blockType != BlockType::SPECIALOFFER || !specialOffers_->IsStarterPack(offer.name))
        return true;
    std::string variant = "a";
    if (auto* conf = AppInfo::conf(); conf && conf->backendAuthSystem)
        variant = conf->backendAuthSystem->remoteConfig().GetStarterPackABTestVariant();
    if (!abTestsConfig || variant.empty()) return false;
    for (const auto& [name, test] : abTestsConfig->abTestsDictionary)
        if (name == variant)
            return std::find(test.textIdList.begin(), test.textIdList.end(), offer.name) != test.textIdList.end();
    return false;
}

bool ShopSystem::adsAllowed() const {
    // Adverts stay off until the tutorial unlocks them, and for two days after a real-money purchase.
    if (!gameState || !adsManager || !adsManager->isReady()) return false;
    // The hub also reads the remote switch; a shop on its own save (a tool's) reads the save alone.
    return AppInfo::gameState() == gameState ? AppInfo::IsAdsAllowed() : gameState->getAdsIsUnlocked();
}

// Clears the "new" mark once the offer was seen. The row's current amount is written back with it
// so that only the mark changes, and nothing is written when the mark is already off.
void ShopSystem::UpdateShopOfferIsNew(const ShopOfferData& offer) {
    if (!offer.conf || !gameState) return;
    // The row is read again: the view's copy may hold an amount from before a purchase or refresh.
    const auto row = gameState->getExistentConsumable(offer.conf->name);
    if (row && row->isNew) gameState->updateConsumable(row->propID, row->amount, false);
}

// Being among the current events is not enough: the event must also have started.
bool ShopSystem::GetMagicLightsEventIsActive() const {
    auto* events = AppInfo::conf() ? AppInfo::specialEventsSystem() : nullptr;
    if (!events) return false;
    for (const auto& row : events->GetCurrentSpecialEvents())
        if (row.textID == "MagicLights" && events->IsSpecialEventStarted(row.textID)) return true;
    return false;
}

// Always returns a block, perhaps an empty one: an inactive event, a cool-down or an empty slot
// shows up as no offers, and rebuildBlocks() then drops the block.
ShopBlockPtr ShopSystem::buildBlock(const ShopBlock& block) {
    auto data = std::make_shared<ShopBlockData>();
    data->conf = &block;
    switch (block.blockType) {
        case BlockType::FLASHSALE:
        case BlockType::BOXES:
        case BlockType::DAILYDEALS:
            addActiveOffers(*data, block);
            break;
        case BlockType::MAGICLIGHTS:
            if (GetMagicLightsEventIsActive()) addActiveOffers(*data, block);
            break;
        case BlockType::SPECIALOFFER:
            if (!specialOfferCooldown_) addSlotOffer(*data, getActiveSpecialOffer(false));
            break;
        case BlockType::PIGGYBANK:
            addSlotOffer(*data, getActivePiggyBank(false));
            break;
        // GEMS, COINS, ENERGY and NPSPECIALOFFER, among others, end here. ENERGY has a refresh
        // timer like the stocked blocks, yet its offers are all listed rather than picked by
        // existing rows.
        default:
            addFixedOffers(*data, block);
    }
    return data;
}

// A null offer means the slot is empty, and the block stays without offers.
void ShopSystem::addSlotOffer(ShopBlockData& data, ShopOfferPtr offer) {
    if (offer) data.offers.push_back(std::move(offer));
}

// A consumable row marks an offer as stocked: one without a row is not on sale in this period and
// is skipped. Rows are only read here, never created; the restocking does that. The state may be
// missing.
void ShopSystem::addActiveOffers(ShopBlockData& data, const ShopBlock& block) {
    for (const auto* offer : block.shopOffers()) {
        auto o = std::make_shared<ShopOfferData>();
        o->conf = offer;
        o->consumable = gameState->getExistentConsumable(offer->name);
        if (!o->consumable) continue;
        o->state = gameState->getExistentShopOfferState(offer->name);
        data.offers.push_back(std::move(o));
    }
    if (block.blockType != BlockType::FLASHSALE) return;
    const auto& chips = flashSale_->GetCurrentFlashSaleChips();
    // Gives the chip's place in the current sale, or -1 when it is not in it. With sale chips A,
    // B, C and offers C, X, A the pairs are (2,0), (-1,1), (0,2), which sort to X, A, C.
    auto position = [&](const ShopOfferPtr& o) {
        const auto it = std::find(chips.begin(), chips.end(), o->conf->chipTextID);
        return it == chips.end() ? -1 : static_cast<int>(it - chips.begin());
    };
    // Offers keep their block order among equals; one whose chip is not on sale comes first.
    std::vector<std::pair<int, std::size_t>> order;
    order.reserve(data.offers.size());
    for (std::size_t i = 0; i < data.offers.size(); ++i) order.emplace_back(position(data.offers[i]), i);
    // std::sort does not keep the order of equals, but pairs with the same place are compared by
    // their index next, which does.
    std::sort(order.begin(), order.end());
    std::vector<ShopOfferPtr> sorted;
    sorted.reserve(order.size());
    for (const auto& [pos, i] : order) sorted.push_back(data.offers[i]);
    data.offers = std::move(sorted);
    // Shares the same offer objects with the block, so both see one state.
    activeFlashSale_ = data.offers;
}

// Unlike addActiveOffers(), creates a missing consumable row with the configured chip and amount,
// so these offers need no restock before they can be sold.
void ShopSystem::addFixedOffers(ShopBlockData& data, const ShopBlock& block) {
    for (const auto* offer : block.shopOffers()) {
        auto o = std::make_shared<ShopOfferData>();
        o->conf = offer;
        o->consumable = gameState->getExistentOrCreateNewConsumable(offer->name, offer->chipTextID, offer->chipAmount);
        if (!o->consumable) continue;
        if (!offer->AdsAble) {
            o->state = gameState->getExistentShopOfferState(offer->name);
        } else {
            // The only advert offer of a fixed block is the energy one, shown with its allowance.
            if (!offer->adsAbleAndEnabled(adsAllowed()) || offer != offerStates_->energyAdsShopOffer()) continue;
            // Replaces the plain row lookup for the advert offer; without a current allowance the
            // offer is not shown.
            o->state = offerStates_->GetCurrentEnergyAdsOfferState();
            if (!o->state) continue;
        }
        data.offers.push_back(std::move(o));
    }
}

// Rebuilds on every call, so the returned blocks match the saved rows but are new objects each
// time; compare them by conf, not by pointer. Blocks that may not be visible stay in current_ and
// are only left out of the result, which keeps the configuration's order.
std::vector<ShopBlockPtr> ShopSystem::getAvailableShopBlocks() {
    if (!shopConf || !gameState) return {};
    rebuildBlocks();
    std::vector<ShopBlockPtr> visible;
    for (const auto& b : current_)
        if (b->conf->canBeVisible) visible.push_back(b);
    return visible;
}

// Searches offers_, so an offer without a block is not found even if the configuration has it.
const ShopOffer* ShopSystem::offerByName(const std::string& name) const {
    for (const auto* offer : offers_)
        if (offer->name == name) return offer;
    return nullptr;
}

// A special offer's record and its shop offer are tied together by having the same name.
const SpecialOffer* ShopSystem::GetSpecialOfferConfigByOfferID(const std::string& offerName) const {
    if (!shopConf) return nullptr;
    for (const auto* so : shopConf->specialOffers)
        if (so && so->name == offerName) return so;
    return nullptr;
}

// Sorts an offer by what it sells before where it is sold, so the result can differ from the
// block's own blockType: a gem chip in a block named "dailyDeals" gives GEMS. Only when no
// hierarchy has the chip does the block's name decide.
BlockType ShopSystem::getOfferBlockType(const ShopOffer& offer) const {
    if (!offer.shopBlock) return BlockType::OTHER;
    if (inHierarchy(energyHierarchy, offer.chipTextID)) return BlockType::ENERGY;
    if (inHierarchy(coinsHierarchy, offer.chipTextID)) return BlockType::COINS;
    if (inHierarchy(gemsHierarchy, offer.chipTextID)) return BlockType::GEMS;
    const auto& n = offer.shopBlock->name;
    // Matches by case-sensitive substring, and the first word found wins. The first entry is
    // spelled out as std::pair to fix the list's element type for the bare braces after it.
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

}  // namespace quorbel::qarn::shop
