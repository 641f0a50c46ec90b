#include "shop/shop_system.hpp"

namespace quorbel::qarn::shop {

void ShopSystem::configure() {
    // PENDING
}

bool ShopSystem::getShopIsReady() const {
    return shopIsPrepared;  // PENDING: and the purchase manager is prepared
}

}  // namespace quorbel::qarn::shop
