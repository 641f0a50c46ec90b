#include "shop/shop_popups.hpp"

namespace quorbel::qarn::shop {

bool ShopPopups::IsShopVisible() {
    return false;  // PENDING
}

bool ShopPopups::ScrollVisibleShopTo(BlockType) {
    return false;  // PENDING
}

void ShopPopups::ShowShopAt(BlockType, bool) {
    // PENDING
}

bool ShopPopups::ShowEnergyPopup(bool) {
    return false;  // PENDING
}

}  // namespace quorbel::qarn::shop
