#pragma once
// Requests to open the shop, and the advert placements the board uses.

#include <glm/vec3.hpp>

#include "engine/signals/signal.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::shop {

/// Where the shop's message is shown when it opens on a request.
enum class InfoMessageType { mergeField = 0, shop = 1, energyPopup = 2, hierarchyPopup = 3 };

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

}  // namespace quorbel::qarn::signals
