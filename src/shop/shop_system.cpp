#include "shop/shop_system.hpp"

namespace quorbel::qarn::shop {

void ShopSystem::configure() {
    // PENDING
}

}  // namespace quorbel::qarn::shop
