#pragma once
// The rewarded-advert placements: the board's advert buttons name one when they ask for an
// advert, and the shop's advert service reports by it.

namespace quorbel::qarn::shop {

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
