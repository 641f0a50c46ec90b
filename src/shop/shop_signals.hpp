#pragma once
// Requests to open the shop, and the advert placements the board uses.

#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include "engine/signals/signal.hpp"

#include "shop/shop_offer_data.hpp"
#include "state/config/records.hpp"
#include "tutorial/tutorial_signals.hpp"

namespace quorbel::qarn::shop {

/// Where the shop's message is shown when it opens on a request.
enum class InfoMessageType { mergeField = 0, shop = 1, storehousePopup = 2, energyPopup = 3, hierarchyPopup = 4 };
using BlockType = db::propSO::ShopBlock::BlockType;

/// Rewarded-advert placements.
enum class AdsPlacement {
    ads_flashSale_refresh = 0,
    ads_shop_dailygift = 1,
    ads_shop_energy = 2,
    ads_generator = 3,
    ads_SE_chip_levelup = 4,
    ads_bubble = 5,
    ads_fallen_star = 6,
    ads_default_placement = 7,
    ads_double_order_coins = 8
};

}  // namespace quorbel::qarn::shop

namespace quorbel::qarn::signals {

/// Opens the shop at a block, with its message at a screen position.
struct ShowShopWithMessageSignal
    : eng::Signal<ShowShopWithMessageSignal, db::propSO::ShopBlock::BlockType, glm::vec3, shop::InfoMessageType> {};

/// Opens the shop (or the energy popup) at a block.
struct ShowShopSignal : eng::Signal<ShowShopSignal, db::propSO::ShopBlock::BlockType> {};
/// A block's offers changed; none for every block.
struct ShopBlockOffersUpdatedSignal
    : eng::Signal<ShopBlockOffersUpdatedSignal, std::optional<db::propSO::ShopBlock::BlockType>> {};
struct DailyDealsTimerStartedSignal : eng::Signal<DailyDealsTimerStartedSignal> {};
/// The shop popup started hiding; whether anything was bought while it was open.
struct ShopHideSignal : eng::Signal<ShopHideSignal, bool> {};
/// An offer view bought something, or its advert widget finished an attempt.
struct AnyOfferWasPurchaseSignal : eng::Signal<AnyOfferWasPurchaseSignal> {};
/// An offer was paid for and granted.
struct OfferPurchaseCompletedSignal : eng::Signal<OfferPurchaseCompletedSignal, shop::ShopOfferPtr> {};
/// One offer's rows changed; the shop list redraws it.
struct ShopOfferStateUpdatedSignal
    : eng::Signal<ShopOfferStateUpdatedSignal, db::propSO::ShopBlock::BlockType, std::string> {};
/// The store has read its catalogue (or failed to).
struct PurchaseManagerSetReadySignal : eng::Signal<PurchaseManagerSetReadySignal> {};
/// A whole block was rebuilt (none: every block).
struct AllShopOffersInBlockWereRefreshedSignal
    : eng::Signal<AllShopOffersInBlockWereRefreshedSignal, std::optional<db::propSO::ShopBlock::BlockType>> {};

}  // namespace quorbel::qarn::signals
