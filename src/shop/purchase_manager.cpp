#include "shop/purchase_manager.hpp"

namespace quorbel::qarn::shop {

void PurchaseManager::onCreate() {
    // PENDING
}

}  // namespace quorbel::qarn::shop
