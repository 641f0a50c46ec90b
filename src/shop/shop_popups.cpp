/*
 * Answers the HUD's requests to open or scroll the shop by forwarding them to the shop popup or
 * the energy popup, and keeps no state of its own; scrolling with no shop on screen does nothing
 * and returns false.
 */
#include "shop/shop_popups.hpp"

#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/node.hpp"
#include "shop/blocks/shop_popup.hpp"
#include "shop/popups/energy_popup.hpp"

namespace quorbel::qarn::shop {

namespace {

ShopPopup* visibleShop() { return ShopPopup::visible(); }

}  // namespace

bool ShopPopups::IsShopVisible() { return visibleShop() != nullptr; }

bool ShopPopups::ScrollVisibleShopTo(BlockType block) {
    auto* shop = visibleShop();
    if (!shop) return false;
    shop->scrollTo(block);
    return true;
}

void ShopPopups::ShowShopAt(BlockType block, bool) { ShopPopup::showAt(block); }

bool ShopPopups::ShowEnergyPopup(bool clickedOnEnergyWidget) {
    return EnergyPopup::ShowForEnergyBlock(clickedOnEnergyWidget);
}

}  // namespace quorbel::qarn::shop
