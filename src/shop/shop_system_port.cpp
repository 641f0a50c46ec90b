/*
 * Passes calls made through the shop port on to the shop. Questions about offers, timers and
 * storehouse cells, and the purchases themselves, go to the shop system, while showing or
 * scrolling the shop and its popups goes to static popup functions. The port adds no checks and
 * keeps no results, so the rules and failure answers are those of the method behind it.
 */
#include "shop/shop_system_port.hpp"

#include "shop/popups/double_coins_popup.hpp"
#include "shop/shop_popups.hpp"
#include "shop/shop_system.hpp"

namespace quorbel::qarn::shop {

bool ShopSystemPort::shopIsPrepared() const { return system_.shopIsPrepared; }

bool ShopSystemPort::getShopIsReady() const { return system_.getShopIsReady(); }

// Hands on the reference it receives; no copy of the list is made here.
const std::vector<ShopOfferPtr>& ShopSystemPort::GetActiveFlashSaleOffersList() const {
    return system_.GetActiveFlashSaleOffersList();
}

std::optional<std::int32_t> ShopSystemPort::blockSecondsLeft(BlockType block) const {
    return system_.blockSecondsLeft(block);
}

ShopOfferPtr ShopSystemPort::getActiveSpecialOffer(bool includePurchased) {
    return system_.getActiveSpecialOffer(includePurchased);
}

// Returns the shop system's own task without awaiting it, so the port adds no coroutine of its
// own.
eng::Task<BuyResult> ShopSystemPort::buyOffer(ShopOfferPtr offer, PurchaseLocation location) {
    return system_.buyOffer(std::move(offer), location);
}

std::int32_t ShopSystemPort::getCurrentCellsPurchasedCount() const { return system_.getCurrentCellsPurchasedCount(); }

const db::StorehouseCellOffer* ShopSystemPort::GetStorehouseCellPurchaseAvailable() const {
    return system_.GetStorehouseCellPurchaseAvailable();
}

std::int32_t ShopSystemPort::storehouseCellPrice(const db::StorehouseCellOffer& offer) const {
    return system_.storehouseCellPrice(offer);
}

bool ShopSystemPort::buyStorehouseCell(const db::StorehouseCellOffer& offer) {
    return system_.buyStorehouseCell(offer);
}

// From here on the popup classes answer, and the shop system is not touched.
bool ShopSystemPort::IsShopVisible() const { return ShopPopups::IsShopVisible(); }

bool ShopSystemPort::ScrollVisibleShopTo(BlockType block) { return ShopPopups::ScrollVisibleShopTo(block); }

void ShopSystemPort::ShowShopAt(BlockType block, bool fromKickGenerator) {
    ShopPopups::ShowShopAt(block, fromKickGenerator);
}

bool ShopSystemPort::ShowEnergyPopup(bool clickedOnEnergyWidget) {
    return ShopPopups::ShowEnergyPopup(clickedOnEnergyWidget);
}

void ShopSystemPort::OfferDoubleCoins(const db::propSO::Task& order) { DoubleCoinsPopup::Offer(order); }

}  // namespace quorbel::qarn::shop
