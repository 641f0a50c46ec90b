#pragma once
// What the folders below the shop ask of it: whether it is ready, the flash sale on show, the
// running special offer, a purchase from the chip hierarchy, the storehouse places for sale, the
// shop's and the energy popup's opening, and the doubling of an order's coins. The shop answers while its registration
// (`app::Registration<ShopPort>`) lives; the composition root makes it beside the shop system it
// hands to the hub. A caller may rely on this: with nothing registered there is no shop to ask.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/shop_offer_data.hpp"
#include "engine/async/task.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn {

class ShopPort {
public:
    virtual ~ShopPort() = default;

    /// The shop's blocks are prepared.
    virtual bool shopIsPrepared() const = 0;
    /// Prepared, and the purchase manager too.
    virtual bool getShopIsReady() const = 0;
    virtual const std::vector<shop::ShopOfferPtr>& GetActiveFlashSaleOffersList() const = 0;
    /// Seconds left on the block's timer, none when it has none.
    virtual std::optional<std::int32_t> blockSecondsLeft(shop::BlockType block) const = 0;
    virtual shop::ShopOfferPtr getActiveSpecialOffer(bool includePurchased) = 0;
    /// The one purchase entry of shop offers.
    virtual eng::Task<shop::BuyResult> buyOffer(shop::ShopOfferPtr offer, shop::PurchaseLocation location) = 0;

    /// Storehouse places bought so far.
    virtual std::int32_t getCurrentCellsPurchasedCount() const = 0;
    /// The next place for sale, once its task is done; none when all are bought.
    virtual const db::StorehouseCellOffer* GetStorehouseCellPurchaseAvailable() const = 0;
    /// What the place costs now.
    virtual std::int32_t storehouseCellPrice(const db::StorehouseCellOffer& offer) const = 0;
    /// Buys the place if it is the one for sale and the gems suffice; true when bought.
    virtual bool buyStorehouseCell(const db::StorehouseCellOffer& offer) = 0;

    /// The shop popup is the visible queued popup.
    virtual bool IsShopVisible() const = 0;
    /// Scrolls a visible shop to the block; true when there was one.
    virtual bool ScrollVisibleShopTo(shop::BlockType block) = 0;
    /// Shows the shop popup scrolled to the block.
    virtual void ShowShopAt(shop::BlockType block, bool fromKickGenerator) = 0;
    /// Shows the energy popup for the first available energy block; false when there is none.
    virtual bool ShowEnergyPopup(bool clickedOnEnergyWidget) = 0;
    /// Offers to double the coins of an order just handed in, by a rewarded advert.
    virtual void OfferDoubleCoins(const db::propSO::Task& order) = 0;
};

}  // namespace quorbel::qarn
