// The refreshed blocks of the shop: their periods, restocks, the boxes top-up, the refresh for
// a watched advert, and the two-day advert block after a real-money purchase.

#include <algorithm>

#include "core/game_play_statistics.hpp"
#include "core/time_system.hpp"
#include "core/timer_signals.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/log.hpp"
#include "shop/icons/store_offer_icons_controller.hpp"
#include "shop/offers/flash_sale_offers_controller.hpp"
#include "shop/offers/shop_offer_states_controller.hpp"
#include "shop/shop_signals.hpp"
#include "shop/shop_system.hpp"
#include "shop/shop_time_consumer.hpp"
#include "shop/workers/ads_manager.hpp"
#include "state/game_state.hpp"

namespace quorbel::qarn::shop {

using db::propSO::ShopBlock;

namespace {

// The timer service deletes a completed timer's prop after telling its kind, and prop ids are
// reused: the next period starts a frame later, clear of that deletion.
eng::Task<> refreshNextFrame(std::weak_ptr<bool> alive, ShopSystem* shop, BlockType block) {
    co_await eng::nextFrame();
    // The shop may have been destroyed during that frame; the raw pointer is used only after this
    // check.
    if (alive.expired()) co_return;
    // Not forced: forcing would delete the timers of this kind before the shop is known to be
    // prepared.
    shop->AskToRefreshBlock(block, false);
}

// The timer is taken by value, so the signal can still carry it after its prop has been deleted.
template <class Signal>
eng::Task<> dispatchNextFrame(std::weak_ptr<bool> alive, db::orm::QarnTimer timer) {
    co_await eng::nextFrame();
    if (!alive.expired()) Signal::dispatch(timer);
}

// The reminder is answered by the offer icons: it waits until they listen.
eng::Task<> remindWhenIconsListen(std::weak_ptr<bool> alive, db::orm::QarnTimer timer) {
    while (!alive.expired() && !StoreOfferIconsController::StoreOfferIconsSignalsReady()) co_await eng::nextFrame();
    // If the shop goes away while waiting, the reminder is dropped without a signal.
    if (!alive.expired()) signals::SpecialOfferReminderTimerCompleteSignal::dispatch(timer);
}

}  // namespace

// Builds one consumer per kind of timer and registers them all at the end. A consumer turns the
// ticks and the end of its timers into signals, and listenBlockTimers or other listeners act on
// those. timerKinds_ owns the consumers, and the time system is given references to them, so they
// must live on while it can call them.
void ShopSystem::addTimeConsumers() {
    // A second call would register every kind twice, so it returns at once.
    if (!timerKinds_.empty()) return;
    using Done = std::function<void(const db::orm::QarnTimer&)>;
    struct BlockKind {
        const char* name;
        BlockType block;
        Done complete;
    };
    // Timers are looked up by these names, so renaming one would leave timers already saved under
    // the old name unfound.
    const BlockKind blocks[] = {
        {"ShopBlockFlashSaleTimeConsumer", BlockType::FLASHSALE,
         [](const db::orm::QarnTimer& t) { signals::ShopBlockFlashSaleTimerCompleteSignal::dispatch(t); }},
        {"ShopBlockDailyDealsTimeConsumer", BlockType::DAILYDEALS,
         [](const db::orm::QarnTimer& t) { signals::ShopBlockDailyDealsTimerCompleteSignal::dispatch(t); }},
        {"ShopBlockBoxesTimeConsumer", BlockType::BOXES,
         [](const db::orm::QarnTimer& t) { signals::ShopBlockBoxesTimerCompleteSignal::dispatch(t); }},
        {"ShopBlockEnergyTimeConsumer", BlockType::ENERGY,
         [](const db::orm::QarnTimer& t) { signals::ShopBlockEnergyTimerCompleteSignal::dispatch(t); }},
        {"ShopBlockMagicLightsTimeConsumer", BlockType::MAGICLIGHTS,
         [](const db::orm::QarnTimer& t) { signals::ShopBlockMagicLightsTimerCompleteSignal::dispatch(t); }}};
    for (const auto& [name, block, complete] : blocks) {
        auto kind = std::make_unique<ShopTimeConsumer>(name, block);
        // Captures a copy of the block, since the callback runs long after this loop has ended.
        kind->onTick = [b = block](const db::orm::QarnTimer& t) {
            signals::ShopBlockTimerTickSignal::dispatch(t, b);
            // Daily deals send a tick of their own besides the common one.
            if (b == BlockType::DAILYDEALS) signals::DailyDealsTimerTickSignal::dispatch(t);
        };
        kind->onComplete = complete;
        timerKinds_.push_back(std::move(kind));
    }
    // Kinds built with no block are found by name; timerKind(block) never matches them.
    auto special = std::make_unique<ShopTimeConsumer>(kSpecialOfferTimer, std::nullopt);
    special->onTick = [](const db::orm::QarnTimer& t) { signals::SpecialOfferTimerTickSignal::dispatch(t); };
    special->onComplete = [alive = std::weak_ptr<bool>(alive_)](const db::orm::QarnTimer& t) {
        // Held back by a frame, clear of the deletion of the finished timer's prop, so that a
        // listener can start the next timer.
        eng::spawn(dispatchNextFrame<signals::ShopBlockSpecialOfferTimerCompleteSignal>(alive, t));
    };
    timerKinds_.push_back(std::move(special));
    auto adverts = std::make_unique<ShopTimeConsumer>(kAdsBlockTimer, std::nullopt);
    adverts->onComplete = [](const db::orm::QarnTimer& t) { signals::AdsBlockTimeCompleteSignal::dispatch(t); };
    timerKinds_.push_back(std::move(adverts));
    // While it runs, closing the shop does not show the piggy bank again; it does nothing at its end.
    timerKinds_.push_back(std::make_unique<ShopTimeConsumer>(kPiggyBankReminderTimer, std::nullopt));

    // Reads the length from the shop configuration once, while the consumers are built. Without a
    // configuration it is 0, and startTimerOfKind refuses to start a timer of that length unless
    // the caller names another.
    const auto seconds = [this](std::int32_t db::Shop::* field) { return shopConf ? shopConf->*field : 0; };
    // The pauses end by deleting their props as well: nothing else holds on to them.
    const auto thenDeleteProp = [](Done signal) {
        // The signal goes first and the request to delete second, so listeners are told of the end
        // before the deletion is asked for.
        return [signal = std::move(signal)](const db::orm::QarnTimer& t) {
            signal(t);
            signals::AskToDeleteTimersPropSignal::dispatch(t);
        };
    };
    auto closed = std::make_unique<ShopTimeConsumer>(kShopClosedTriggerTimer, std::nullopt,
                                                     seconds(&db::Shop::shopClosedTriggerSeconds));
    closed->onComplete = [](const db::orm::QarnTimer& t) {
        signals::ShopClosedTriggerTimerCompleteSignal::dispatch(t);
    };
    timerKinds_.push_back(std::move(closed));
    auto nonpaying = std::make_unique<ShopTimeConsumer>(kNonpayingOfferTimer, std::nullopt,
                                                        seconds(&db::Shop::nonpayingOfferSeconds));
    nonpaying->onTick = [](const db::orm::QarnTimer& t) { signals::NonpayingOfferTimerTickSignal::dispatch(t); };
    nonpaying->onComplete = [](const db::orm::QarnTimer& t) {
        signals::NonpayingOfferTimerCompleteSignal::dispatch(t);
    };
    timerKinds_.push_back(std::move(nonpaying));
    auto nonpayingPause = std::make_unique<ShopTimeConsumer>(kNonpayingOfferCooldownTimer, std::nullopt,
                                                             seconds(&db::Shop::nonpayingOfferCooldownSeconds));
    nonpayingPause->onComplete = thenDeleteProp(
        [](const db::orm::QarnTimer& t) { signals::NonpayingOfferCooldownTimerCompleteSignal::dispatch(t); });
    timerKinds_.push_back(std::move(nonpayingPause));
    auto specialPause = std::make_unique<ShopTimeConsumer>(kSpecialOfferCooldownTimer, std::nullopt,
                                                           seconds(&db::Shop::specialOfferCooldownSeconds));
    specialPause->onComplete = thenDeleteProp(
        [](const db::orm::QarnTimer& t) { signals::SpecialOfferCooldownTimerCompleteSignal::dispatch(t); });
    timerKinds_.push_back(std::move(specialPause));
    auto reminder = std::make_unique<ShopTimeConsumer>(kSpecialOfferReminderTimer, std::nullopt,
                                                       seconds(&db::Shop::specialOfferReminderSeconds));
    // The callback holds a weak reference and no pointer to the shop, so a reminder that fires
    // late cannot keep the shop alive.
    reminder->onComplete = [alive = std::weak_ptr<bool>(alive_)](const db::orm::QarnTimer& t) {
        eng::spawn(remindWhenIconsListen(alive, t));
    };
    timerKinds_.push_back(std::move(reminder));
    if (timeSystem)
        for (const auto& kind : timerKinds_) timeSystem->addTimeConsumer(*kind);
}

// Wires two ways into AskToRefreshBlock. The end of a period restocks a frame later and unforced;
// an explicit request runs at once, with the caller's forced flag.
void ShopSystem::listenBlockTimers() {
    const auto restock = [this, alive = std::weak_ptr<bool>(alive_)](BlockType b) {
        return [this, alive, b](const db::orm::QarnTimer&) { eng::spawn(refreshNextFrame(alive, this, b)); };
    };
    const auto ask = [this](BlockType b) { return [this, b](bool forced) { AskToRefreshBlock(b, forced); }; };
    using namespace signals;
    connections_.push_back(ShopBlockFlashSaleTimerCompleteSignal::connect(restock(BlockType::FLASHSALE)));
    connections_.push_back(ShopBlockDailyDealsTimerCompleteSignal::connect(restock(BlockType::DAILYDEALS)));
    connections_.push_back(ShopBlockBoxesTimerCompleteSignal::connect(restock(BlockType::BOXES)));
    connections_.push_back(ShopBlockEnergyTimerCompleteSignal::connect(restock(BlockType::ENERGY)));
    connections_.push_back(ShopBlockMagicLightsTimerCompleteSignal::connect(restock(BlockType::MAGICLIGHTS)));
    connections_.push_back(AskToRefreshFlashSaleBlockSignal::connect(ask(BlockType::FLASHSALE)));
    connections_.push_back(AskToRefreshDailyDealsBlockSignal::connect(ask(BlockType::DAILYDEALS)));
    connections_.push_back(AskToRefreshBoxesBlockSignal::connect(ask(BlockType::BOXES)));
    connections_.push_back(AskToRefreshEnergyBlockSignal::connect(ask(BlockType::ENERGY)));
    connections_.push_back(AskToRefreshMagicLightsBlockSignal::connect(ask(BlockType::MAGICLIGHTS)));
}

// Null for an unknown name, which startTimerOfKind answers with false.
ShopTimeConsumer* ShopSystem::timerKindNamed(const std::string& name) const {
    for (const auto& k : timerKinds_)
        if (k->name() == name) return k.get();
    return nullptr;
}

bool ShopSystem::startTimerOfKind(const std::string& name, std::optional<std::int32_t> seconds) {
    auto* kind = timerKindNamed(name);
    if (!kind || !timeSystem) return false;
    // The default length stands in for a missing value alone. A caller who passes 0 gets no timer,
    // even when the kind has a default.
    const auto length = seconds.value_or(kind->getInitSeconds());
    if (length <= 0) {
        eng::logError("timer {} has no length; not started", name);
        return false;
    }
    timeSystem->startTimer(timeSystem->CreateTimerPropId(name), *kind, length);
    return true;
}

// Finds the consumer of a block that has refresh periods; null for other blocks, which
// AskToRefreshBlock then ignores.
ShopTimeConsumer* ShopSystem::timerKind(BlockType block) const {
    for (const auto& k : timerKinds_)
        if (k->block == block) return k.get();
    return nullptr;
}

void ShopSystem::deleteTimers(const std::string& kindName) {
    if (timeSystem) timeSystem->destroyTimerPropsByConsumerTypeNames({kindName});
}

// Also repairs: one timer of a kind is the rule. If two are found, the fact is reported, both are
// deleted and the answer is false, so the caller can start a fresh one. A single timer with no
// seconds left counts as not running.
bool ShopSystem::isTimerInProgressByConsumerName(const std::string& kindName) {
    if (!timeSystem) return false;
    const auto timers = timeSystem->getTimersByConsumerTypeName(kindName);
    if (timers.empty()) return false;
    if (timers.size() == 1) return timers.front().getRemainingSecs() > 0;
    services::GamePlayStatistics::ApplicationOnlogMessageReceived(
        "gsdb_timersDuplicates", kindName + " " + std::to_string(timers.size()), "Error");
    eng::logError("MULTIPLE {} TIMERS FOUND. DELETED ALL", kindName);
    for (const auto& t : timers) gameState->deleteProp(t.propID);
    return false;
}

// No value means that there is no timer to show. Zero means that a timer exists but has run out,
// since negative remainders are raised to 0.
std::optional<std::int32_t> ShopSystem::blockSecondsLeft(BlockType block) const {
    const auto* kind = timerKind(block);
    if (!kind || !timeSystem) return std::nullopt;
    const auto timers = timeSystem->getTimersByConsumerTypeName(kind->name());
    if (timers.empty()) return std::nullopt;
    return std::max(0, timers.front().getRemainingSecs());
}

// Leaves a running period alone, so stock survives a restart until its time is up. Without a
// running timer the block is refreshed by force, which clears leftover timers first.
void ShopSystem::AskToStartTimerOnStart(BlockType block) {
    const auto* kind = timerKind(block);
    if (!kind || isTimerInProgressByConsumerName(kind->name())) return;
    if (block == BlockType::MAGICLIGHTS && !GetMagicLightsEventIsActive()) return;
    AskToRefreshBlock(block, true);
}

// The common gate of timers and requests. A forced request deletes the old timers even when the
// shop is not prepared; the restock itself waits for a later call.
void ShopSystem::AskToRefreshBlock(BlockType block, bool forced) {
    const auto* kind = timerKind(block);
    if (!kind) return;
    if (forced) deleteTimers(kind->name());
    if (!shopIsPrepared) return;
    // Magic lights are restocked just while their event is active, so an ended event does not
    // start another period.
    if (block == BlockType::MAGICLIGHTS && !GetMagicLightsEventIsActive()) return;
    refreshBlock(block, true);
}

// Deletes the saved stock rows. The offers themselves are configuration and stay.
void ShopSystem::clearBlock(BlockType type) {
    const auto* block = firstBlockOfType(type);
    if (!block) return;
    // Every offer of the block loses its stock row, unlocked or not: a refresh starts from nothing.
    for (const auto* offer : offers_)
        if (offer->shopBlock == block)
            if (const auto row = gameState->getExistentConsumable(offer->name)) gameState->deleteProp(row->propID);
    if (type == BlockType::FLASHSALE) activeFlashSale_.clear();
}

// Stocks from the front of the list up to the capacity: with 5 offers and a capacity of 3, the
// first three get a row. An existing row is fetched and not made anew, so callers clear the block
// first when they want full amounts.
void ShopSystem::stockFirstOffers(const ShopBlock& block) {
    const auto offers = block.shopOffers();
    for (std::size_t i = 0; i < offers.size() && static_cast<int>(i) < block.maxCapacity; ++i)
        gameState->getExistentOrCreateNewConsumable(offers[i]->name, offers[i]->chipTextID, offers[i]->amountInBlock);
}

// Starts a new period: the old timer goes, a new one begins, and the advert refreshes of flash
// sale and magic lights are filled up again.
void ShopSystem::runBlockTimer(BlockType type) {
    const auto* block = firstBlockOfType(type);
    auto* kind = timerKind(type);
    if (!block || !kind || !timeSystem) return;
    // Must come before the start, because isTimerInProgressByConsumerName treats two timers of one
    // kind as an error and deletes both.
    deleteTimers(kind->name());
    // A period of 0 means that the block has no timer; its advert count is still set below.
    if (block->rebootInSeconds > 0)
        timeSystem->startTimer(timeSystem->CreateTimerPropId(kind->name()), *kind, block->rebootInSeconds);
    if (type == BlockType::FLASHSALE)
        gameState->setFlashSaleRefreshForAdsAmountAvailable(std::to_string(block->refreshForAdsAmount));
    if (type == BlockType::MAGICLIGHTS)
        gameState->setMagicLightsRefreshForAdsAmountAvailable(std::to_string(block->refreshForAdsAmount));
}

// byTimer tells a new period from a refresh within one. For flash sale, daily deals and magic
// lights, false keeps the running timer and the advert count; boxes and energy start their timer
// either way. Blocks not listed have no refresh.
void ShopSystem::refreshBlock(BlockType type, bool byTimer) {
    const auto* block = firstBlockOfType(type);
    if (!block || !gameState) return;
    const bool hasOffers = !block->offers.empty();
    switch (type) {
        case BlockType::FLASHSALE:
            RefreshFlashSaleOffers(byTimer);
            return;
        case BlockType::DAILYDEALS:
            clearBlock(type);
            // An empty block is left cleared, with no signal and no timer.
            if (!hasOffers) return;
            stockFirstOffers(*block);
            offerStates_->RefreshDailyDealsStates();
            // The blocks are rebuilt after the rows and states are written and before the signal,
            // so listeners find the new offers.
            rebuildBlocks();
            signals::AllShopOffersInBlockWereRefreshedSignal::dispatch(type);
            if (byTimer) runBlockTimer(type);
            signals::DailyDealsTimerStartedSignal::dispatch();
            return;
        case BlockType::BOXES:
            clearBlock(type);
            if (!hasOffers) return;
            stockFirstOffers(*block);
            rebuildBlocks();
            signals::AllShopOffersInBlockWereRefreshedSignal::dispatch(type);
            runBlockTimer(type);
            return;
        case BlockType::MAGICLIGHTS:
            clearBlock(type);
            // Unlike daily deals and boxes, a block without offers goes on to its timer, so the
            // next period still comes.
            if (hasOffers) {
                stockFirstOffers(*block);
                rebuildBlocks();
                signals::AllShopOffersInBlockWereRefreshedSignal::dispatch(type);
            }
            if (byTimer) runBlockTimer(type);
            return;
        case BlockType::ENERGY:
            // Energy offers are limited by their states and not by stock rows, so there is nothing
            // to clear or stock.
            offerStates_->RefreshEnergyBlockStates();
            rebuildBlocks();
            signals::AllShopOffersInBlockWereRefreshedSignal::dispatch(type);
            runBlockTimer(type);
            return;
        default:
            return;
    }
}

// Needs a configured flash sale block. The chips on sale are drawn by the flash sale controller,
// and each is matched to the block's offer for that chip.
void ShopSystem::RefreshFlashSaleOffers(bool byTimer) {
    // Cleared before the draw, so no stock row of the last sale remains beside the new ones.
    clearBlock(BlockType::FLASHSALE);
    const auto* block = firstBlockOfType(BlockType::FLASHSALE);
    const auto offers = block->shopOffers();
    int stocked = 0;
    for (const auto& chip : flashSale_->GetNewFlashSaleChips()) {
        const auto it =
            std::find_if(offers.begin(), offers.end(), [&](const auto* o) { return o->chipTextID == chip; });
        // A drawn chip that the block has no offer for is passed over and not counted: three chips
        // with one unmatched give 2.
        if (it == offers.end()) continue;
        gameState->getExistentOrCreateNewConsumable((*it)->name, (*it)->chipTextID, (*it)->amountInBlock);
        ++stocked;
    }
    eng::logInfo("flash sale: {} offers", stocked);
    rebuildBlocks();
    signals::AllShopOffersInBlockWereRefreshedSignal::dispatch(BlockType::FLASHSALE);
    // Without stock no period begins. An advert refresh passes false, so it does not lengthen the
    // sale or refill its own count.
    if (stocked > 0 && byTimer) runBlockTimer(BlockType::FLASHSALE);
}

// Fills gaps among the boxes. During a running period just the missing ones are added and the
// timer goes on; without one the whole block is restocked and a period begins. With a capacity of
// 3 and two rows left, one box is added. The timer kinds must have been built by then.
void ShopSystem::AskToRefreshBoxesOnTaskCompleted() {
    const auto* block = firstBlockOfType(BlockType::BOXES);
    if (!block) return;
    int active = 0;
    // Counts rows, not amounts, so an offer whose row remains is active whatever its amount.
    for (const auto* offer : block->shopOffers()) active += gameState->getExistentConsumable(offer->name) ? 1 : 0;
    if (active >= block->maxCapacity) return;
    if (isTimerInProgressByConsumerName(timerKind(BlockType::BOXES)->name()))
        UpdateBoxesOffers();
    else
        AskToStartTimerOnStart(BlockType::BOXES);
}

// Looks at the same first offers as stockFirstOffers, but leaves existing rows and their amounts
// as they are.
void ShopSystem::UpdateBoxesOffers() {
    const auto* block = firstBlockOfType(BlockType::BOXES);
    const auto offers = block->shopOffers();
    std::vector<const db::propSO::ShopOffer*> added;
    for (std::size_t i = 0; i < offers.size() && static_cast<int>(i) < block->maxCapacity; ++i)
        if (!gameState->getExistentConsumable(offers[i]->name)) added.push_back(offers[i]);
    // Nothing missing means no rebuild and no signals.
    if (added.empty()) return;
    for (const auto* offer : added) {
        gameState->getExistentOrCreateNewConsumable(offer->name, offer->chipTextID, offer->amountInBlock);
        signals::ShopOfferWasAddedToActiveBlockSignal::dispatch(offer);
    }
    // Rebuilt once after all rows are in, and followed by the signal for a partial refresh, not
    // the one for a full restock.
    rebuildBlocks();
    signals::SomeShopOffersInBlockWereRefreshedSignal::dispatch(BlockType::BOXES);
}

// Flash sale and magic lights can be refreshed for an advert; other blocks have 0. While adverts
// are not allowed the answer is 0 too, though the saved count stays as it is.
std::int32_t ShopSystem::getRefreshForAdsAvailable(BlockType block) const {
    if (!gameState || !adsAllowed()) return 0;
    if (block == BlockType::FLASHSALE) return gameState->getFlashSaleRefreshForAdsAmountAvailable();
    if (block == BlockType::MAGICLIGHTS) return gameState->getMagicLightseRefreshForAdsAmountAvailable();
    return 0;
}

// Shows an advert and, if it was watched, restocks the block within its running period. Returns
// the refreshes left; a refused or unwatched advert uses none up.
eng::Task<std::int32_t> ShopSystem::refreshShopBlockForAds(BlockType block) {
    // Taken before the wait, because the shop's own members cannot be read afterwards without
    // knowing that it still exists.
    std::weak_ptr<bool> alive = alive_;
    const auto left = getRefreshForAdsAvailable(block);
    if (left <= 0 || !adsManager) {
        eng::logInfo("shop: no advert refreshes left for {}", ShopBlock::typeName(block));
        co_return left;
    }
    const bool watched = co_await adsManager->showADAsync(AdsPlacement::ads_flashSale_refresh);
    if (alive.expired() || !gameState) co_return 0;
    // Read again, since a new period may have refilled the count, or another refresh used it,
    // while the advert ran. A count of 2 becomes 1.
    auto counter = getRefreshForAdsAvailable(block);
    if (!watched || counter <= 0) co_return counter;
    --counter;
    if (block == BlockType::MAGICLIGHTS) {
        // Passing false matters: true would run the block timer, which starts a new period and
        // sets the count back to full.
        refreshBlock(BlockType::MAGICLIGHTS, false);
        gameState->setMagicLightsRefreshForAdsAmountAvailable(std::to_string(counter));
        signals::ShopBlockForAdsRefreshedSignal::dispatch(block);
    } else if (block == BlockType::FLASHSALE) {
        RefreshFlashSaleOffers(false);
        gameState->setFlashSaleRefreshForAdsAmountAvailable(std::to_string(counter));
        signals::ShopBlockForAdsRefreshedSignal::dispatch(block);
        services::GamePlayStatistics::AdsFlashSaleRefresh();
    }
    co_return counter;
}

// Starts the block on adverts or moves its end further away, and never brings it nearer. With 300
// seconds left and 1000 asked for, it runs 1000 from now; with 2000 left it stays untouched.
void ShopSystem::StartOrSetAdsBlockTimer(std::int32_t seconds) {
    if (!timeSystem || !gameState) return;
    const auto timers = timeSystem->getTimersByConsumerTypeName(kAdsBlockTimer);
    if (timers.empty()) {
        // The unlocked mark is taken back when a new block begins; extending a running one does
        // not touch it.
        gameState->setAdsIsUnlocked(false);
        for (const auto& k : timerKinds_)
            if (k->name() == kAdsBlockTimer)
                timeSystem->startTimer(timeSystem->CreateTimerPropId(kAdsBlockTimer), *k, seconds);
        eng::logInfo("adverts: off for {} s after a real-money purchase", seconds);
        return;
    }
    auto timer = timers.front();
    if (timer.getRemainingSecs() >= seconds) return;
    // Length and start are both set, so the new time counts from now and not from the first
    // purchase.
    timer.durationSecs = seconds;
    timer.startedAt = eng::clock().now();
    timeSystem->updateTimer(timer);
    eng::logInfo("adverts: block set back to {} s", seconds);
}

// Several timers of this kind are tolerated: one with time left is enough.
bool ShopSystem::piggyBankReminderRuns() {
    if (!timeSystem) return false;
    for (const auto& t : timeSystem->getTimersByConsumerTypeName(kPiggyBankReminderTimer))
        if (t.getRemainingSecs() > 0) return true;
    return false;
}

// Zero or negative seconds start nothing. A reminder already running is not removed here, so ask
// piggyBankReminderRuns first if a second one is unwanted.
void ShopSystem::startPiggyBankReminder(std::int32_t seconds) {
    if (!timeSystem || seconds <= 0) return;
    for (const auto& k : timerKinds_)
        if (k->name() == kPiggyBankReminderTimer)
            timeSystem->startTimer(timeSystem->CreateTimerPropId(kPiggyBankReminderTimer), *k, seconds);
}

}  // namespace quorbel::qarn::shop
