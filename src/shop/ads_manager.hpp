#pragma once
// The rewarded-advert service of the game scene: shows adverts for placements, one at a time,
// and follows the application's pause and resume. `showADAsync` resolves to true only when the
// advert was watched to its reward; a second request while one is on screen resolves to false.

#include <functional>

#include "engine/async/task.hpp"
#include "engine/scene/component.hpp"
#include "shop/shop_signals.hpp"

namespace quorbel::qarn::shop {

const char* placementName(AdsPlacement placement);

class AdsManager : public eng::Component {
public:
    /// Runs the advert worker's initialisation to its end.
    eng::Task<> initRoutine();
    /// The application went to the background (true) or came back (false).
    void onApplicationPause(bool paused);

    /// Set up, and the advert service has a rewarded advert to show.
    bool isReady() const;
    bool isBusy() const { return busy_; }
    eng::Task<bool> showADAsync(AdsPlacement placement);

    /// Shows and hides the busy indicator around an advert (the game scene sets it).
    std::function<void(bool busy)> onBusy;

private:
    void onCreate() override;
    /// Keeps the count of rewarded adverts and reports the fifth.
    void countRewardedAdvert();

    int successfullyShownAds_ = 0;
    bool ready_ = false, busy_ = false, paused_ = false;
};

}  // namespace quorbel::qarn::shop
