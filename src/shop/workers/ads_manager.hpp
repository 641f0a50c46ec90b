#pragma once
// The rewarded-advert service of the game scene: shows adverts for placements, one at a time,
// through its worker (the mediation network's), and follows the application's pause and
// resume. `showADAsync` resolves to true only when the advert was watched to its reward; a
// request while another advert runs, or before the service is ready, resolves to false at once
// without the busy indicator.

#include <functional>

#include "core/inject_service.hpp"
#include "core/rewarded_adverts.hpp"
#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"
#include "shop/shop_signals.hpp"
#include "shop/workers/a_ads_worker.hpp"

namespace quorbel::qarn::shop {

const char* placementName(AdsPlacement placement);

class AdsManager : public eng::Component, public RewardedAdverts {
public:
    /// Runs the advert worker's initialisation to its end.
    eng::Task<> initRoutine() override;
    /// The application went to the background (true) or came back (false).
    void onApplicationPause(bool paused) override;

    /// Set up, and the advert network has a rewarded advert to show.
    bool isReady() const override;
    bool isBusy() const override { return busy_; }
    eng::Task<bool> showADAsync(AdsPlacement placement) override;
    AAdsWorker* worker() const { return adsWorker.get(); }
    /// Puts another worker in place of the network's (a developer's scene, a test).
    void useWorker(AAdsWorker& worker) { adsWorker = &worker; }

    /// Shows and hides the busy indicator around an advert (the game scene sets it).
    std::function<void(bool busy)> onBusy;

private:
    void onCreate() override;
    void ShowingAdSuccessfulActionHandler();
    void ShowingAdFailedActionHandler();
    void setBusy(bool busy);

    eng::Handle<AAdsWorker> adsWorker;
    int _successfullyShownAds = 0;
    bool wasAdShowingSuccessful = false;
    bool busy_ = false;
    app::Registration<RewardedAdverts> registration_{this};
};

}  // namespace quorbel::qarn::shop
