#include "shop/ads_manager.hpp"

namespace quorbel::qarn::shop {

eng::Task<> AdsManager::initRoutine() {
    co_return;  // PENDING
}

void AdsManager::onApplicationPause(bool paused) {
    // PENDING
}

eng::Task<bool> AdsManager::showADAsync(AdsPlacement placement) {
    co_return false;  // PENDING
}

}  // namespace quorbel::qarn::shop
