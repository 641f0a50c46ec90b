#pragma once
// What the shop announces and is asked; the signals that the views below it hear are declared
// in core (`core/signals/shop_state_signals.hpp`, `core/hud/hud_signals.hpp`).

#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include "core/ads_placement.hpp"
#include "core/hud/hud_signals.hpp"  // ShowShopSignal, ShowShopWithMessageSignal, InfoMessageType, BlockType
#include "core/signals/shop_state_signals.hpp"
#include "engine/signals/signal.hpp"
#include "platform/store.hpp"
#include "state/records/timers.hpp"

#include "core/shop_offer_data.hpp"
#include "shop/shop_tutorial_signals.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::signals {

/// The shop popup started showing, and started hiding (the task bar steps aside meanwhile).
struct ShopPopupIsShownSignal : eng::Signal<ShopPopupIsShownSignal> {};
struct ShopPopupIsHiddenSignal : eng::Signal<ShopPopupIsHiddenSignal> {};
/// An offer view bought something, or its advert widget finished an attempt.
struct AnyOfferWasPurchaseSignal : eng::Signal<AnyOfferWasPurchaseSignal> {};
/// An offer was paid for and granted.
struct OfferPurchaseCompletedSignal : eng::Signal<OfferPurchaseCompletedSignal, shop::ShopOfferPtr> {};
/// One offer's rows changed; the shop list redraws it.
struct ShopOfferStateUpdatedSignal
    : eng::Signal<ShopOfferStateUpdatedSignal, db::propSO::ShopBlock::BlockType, std::string> {};
/// The store has read its catalogue (or failed to).
struct PurchaseManagerSetReadySignal : eng::Signal<PurchaseManagerSetReadySignal> {};
/// The store reported a paid purchase that no request was waiting for (a late or deferred
/// payment); the shop grants it once through its offer.
struct StorePurchaseWithoutRequestSignal : eng::Signal<StorePurchaseWithoutRequestSignal, platform::StorePurchase> {};
/// Refresh a block now; forced drops its running timer first (a developer restock).
struct AskToRefreshShopBlockSignal : eng::Signal<AskToRefreshShopBlockSignal, db::propSO::ShopBlock::BlockType, bool> {
};
/// Refresh the flash-sale or magic-lights block for a watched advert.
struct AskToRefreshShopBlockForAdsSignal
    : eng::Signal<AskToRefreshShopBlockForAdsSignal, db::propSO::ShopBlock::BlockType> {};
/// The block was refreshed after an advert (its button recounts).
struct ShopBlockForAdsRefreshedSignal : eng::Signal<ShopBlockForAdsRefreshedSignal, db::propSO::ShopBlock::BlockType> {
};
/// Some offers were added to a block without a full refresh.
struct SomeShopOffersInBlockWereRefreshedSignal
    : eng::Signal<SomeShopOffersInBlockWereRefreshedSignal, std::optional<db::propSO::ShopBlock::BlockType>> {};
/// A box joined the boxes block by the top-up after a story task.
struct ShopOfferWasAddedToActiveBlockSignal
    : eng::Signal<ShopOfferWasAddedToActiveBlockSignal, const db::propSO::ShopOffer*> {};
/// The two-day advert block after a real-money purchase ran out.
struct AdsBlockTimeCompleteSignal : eng::Signal<AdsBlockTimeCompleteSignal, db::orm::QarnTimer> {};

/// A refreshed block's period ran out (one signal per block); the shop restocks the block.
struct ShopBlockFlashSaleTimerCompleteSignal : eng::Signal<ShopBlockFlashSaleTimerCompleteSignal, db::orm::QarnTimer> {
};
struct ShopBlockDailyDealsTimerCompleteSignal
    : eng::Signal<ShopBlockDailyDealsTimerCompleteSignal, db::orm::QarnTimer> {};
struct ShopBlockBoxesTimerCompleteSignal : eng::Signal<ShopBlockBoxesTimerCompleteSignal, db::orm::QarnTimer> {};
struct ShopBlockEnergyTimerCompleteSignal : eng::Signal<ShopBlockEnergyTimerCompleteSignal, db::orm::QarnTimer> {};
struct ShopBlockMagicLightsTimerCompleteSignal
    : eng::Signal<ShopBlockMagicLightsTimerCompleteSignal, db::orm::QarnTimer> {};
/// Refresh one block now; forced drops its running timer first.
struct AskToRefreshFlashSaleBlockSignal : eng::Signal<AskToRefreshFlashSaleBlockSignal, bool> {};
struct AskToRefreshDailyDealsBlockSignal : eng::Signal<AskToRefreshDailyDealsBlockSignal, bool> {};
struct AskToRefreshBoxesBlockSignal : eng::Signal<AskToRefreshBoxesBlockSignal, bool> {};
struct AskToRefreshEnergyBlockSignal : eng::Signal<AskToRefreshEnergyBlockSignal, bool> {};
struct AskToRefreshMagicLightsBlockSignal : eng::Signal<AskToRefreshMagicLightsBlockSignal, bool> {};
/// The daily deals' period ticked; their HUD icon counts down.
struct DailyDealsTimerTickSignal : eng::Signal<DailyDealsTimerTickSignal, db::orm::QarnTimer> {};
/// The daily-deals icon opened the shop at its block.
struct DailyDealsIsShownSignal : eng::Signal<DailyDealsIsShownSignal> {};
/// The pause after the shop closed, during which closing it again pushes no offer, is over.
struct ShopClosedTriggerTimerCompleteSignal : eng::Signal<ShopClosedTriggerTimerCompleteSignal, db::orm::QarnTimer> {};

/// The special-offer schedule chose the next offer; the shop stocks it and starts its timer.
struct SpecialOfferWasUpdatedSignal : eng::Signal<SpecialOfferWasUpdatedSignal, const db::SpecialOffer*> {};
/// The current special offer's sale timer started.
struct SpecialOfferTimerStarted : eng::Signal<SpecialOfferTimerStarted> {};
struct SpecialOfferTimerTickSignal : eng::Signal<SpecialOfferTimerTickSignal, db::orm::QarnTimer> {};
/// The special offer's sale timer (or the pause before a paying offer) ran out.
struct ShopBlockSpecialOfferTimerCompleteSignal
    : eng::Signal<ShopBlockSpecialOfferTimerCompleteSignal, db::orm::QarnTimer> {};
struct SpecialOfferPurchaseCompletedSignal : eng::Signal<SpecialOfferPurchaseCompletedSignal, shop::ShopOfferPtr> {};

/// A cool-down that holds the special-offer schedule back ran out.
struct SpecialOfferCooldownTimerCompleteSignal
    : eng::Signal<SpecialOfferCooldownTimerCompleteSignal, db::orm::QarnTimer> {};
/// The special offer was hidden from or shown again in its block for a cool-down.
struct SpecialOfferCooldownUpdatedSignal : eng::Signal<SpecialOfferCooldownUpdatedSignal> {};
/// The reminder to offer the special offer again ran out; the offer icons push it.
struct SpecialOfferReminderTimerCompleteSignal
    : eng::Signal<SpecialOfferReminderTimerCompleteSignal, db::orm::QarnTimer> {};
/// The special-offer popup was taken away by a switch of mode before the player answered it.
struct ShopSpecialOfferWasAbortedSignal : eng::Signal<ShopSpecialOfferWasAbortedSignal> {};
struct AskToRefreshSpecialOfferSignal : eng::Signal<AskToRefreshSpecialOfferSignal, bool> {};
struct AskToStartSpecialOfferCooldownSignal : eng::Signal<AskToStartSpecialOfferCooldownSignal, bool> {};

/// The non-paying offer's sale timer started; its icon and popup show it.
struct NonpayingOfferTimerStartedSignal : eng::Signal<NonpayingOfferTimerStartedSignal> {};
struct NonpayingOfferTimerTickSignal : eng::Signal<NonpayingOfferTimerTickSignal, db::orm::QarnTimer> {};
/// The non-paying offer ended: its time ran out, or it was bought.
struct NonpayingOfferTimerCompleteSignal : eng::Signal<NonpayingOfferTimerCompleteSignal, db::orm::QarnTimer> {};
/// The pause between two non-paying offers ran out: the next shop visit may start one.
struct NonpayingOfferCooldownTimerCompleteSignal
    : eng::Signal<NonpayingOfferCooldownTimerCompleteSignal, db::orm::QarnTimer> {};

/// The piggy bank controller chose its piggy bank; the shop stocks it.
struct PiggyBankWasUpdatedSignal : eng::Signal<PiggyBankWasUpdatedSignal, const db::PiggyBank*> {};
struct PiggyBankStarted : eng::Signal<PiggyBankStarted> {};
struct PiggyBankGemsCountChangedSignal : eng::Signal<PiggyBankGemsCountChangedSignal, std::int32_t> {};
struct PiggyBankPurchaseCompletedSignal : eng::Signal<PiggyBankPurchaseCompletedSignal, shop::ShopOfferPtr> {};
/// The piggy-bank popup was taken away by a switch of mode before the player answered it.
struct ShopPiggyBankWasAbortedSignal : eng::Signal<ShopPiggyBankWasAbortedSignal> {};

}  // namespace quorbel::qarn::signals
