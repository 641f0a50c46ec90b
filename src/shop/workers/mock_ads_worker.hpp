#pragma once
// The developer's advert worker: a second after its start it is ready, and every advert it
// shows is rewarded five seconds later, with no network involved. The advert service never
// attaches it by itself; a developer's scene or a test adds it in place of the network's.

#include "shop/workers/a_ads_worker.hpp"

namespace quorbel::qarn::shop {

class MockAdsWorker : public AAdsWorker {
public:
    static constexpr bool isSuccess = true;

    bool isRewardedVideoAvailable() override { return isInitializationComplete; }
    eng::Task<> initRoutine() override;
    eng::Task<bool> showAdsIfCanAsync(AdsPlacement placement, Action successAction, Action failAction) override;
};

}  // namespace quorbel::qarn::shop
