/*
 * Takes and frees the advert lock; at least one of the two actions must be non-empty, or the
 * worker still counts as idle and accepts a second request.
 */
#include "shop/workers/a_ads_worker.hpp"

namespace quorbel::qarn::shop {

bool AAdsWorker::setAdsShowingActions(Action successAction, Action failAction) {
    if (isAdsShowingInProgress()) return false;
    curAdsShowingSuccessAction = std::move(successAction);
    curAdsShowingFailAction = std::move(failAction);
    lastAdsShowingStatus = ADS_SHOWING_STATUS::UNDEFINED;
    return true;
}

void AAdsWorker::resetAdsShowingActions() {
    curAdsShowingSuccessAction = nullptr;
    curAdsShowingFailAction = nullptr;
}

}  // namespace quorbel::qarn::shop
