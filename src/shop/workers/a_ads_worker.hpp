#pragma once
// The part of the advert service that talks to one advert network. It shows at most one advert:
// its success and fail actions are the lock, set from the request until the advert's outcome
// and empty otherwise; `lastAdsShowingStatus` keeps how the last advert ended.

#include <functional>

#include "engine/async/task.hpp"
#include "engine/scene/component.hpp"
#include "shop/shop_signals.hpp"

namespace quorbel::qarn::shop {

class AAdsWorker : public eng::Component {
public:
    enum class ADS_SHOWING_STATUS { UNDEFINED = 0, SUCCESSFUL = 1, FAILED = 2 };
    using Action = std::function<void()>;

    virtual bool isRewardedVideoAvailable() = 0;
    virtual eng::Task<> initRoutine() = 0;
    /// True when the advert was rewarded; false at once when it cannot be shown (another
    /// advert runs, or none is available), and false when it failed or was closed unrewarded.
    virtual eng::Task<bool> showAdsIfCanAsync(AdsPlacement placement, Action successAction, Action failAction) = 0;
    /// The application paused (true) or resumed (false); the developer's worker has nothing to pause.
    virtual void onApplicationPause(bool paused) {}

    bool isAdsShowingInProgress() const { return curAdsShowingSuccessAction || curAdsShowingFailAction; }
    /// Refused (false) while an advert is in progress; else takes both actions and clears the status.
    bool setAdsShowingActions(Action successAction, Action failAction);
    void resetAdsShowingActions();
    void completeInitialization() { isInitializationComplete = true; }

    ADS_SHOWING_STATUS lastAdsShowingStatus = ADS_SHOWING_STATUS::UNDEFINED;
    bool isInitializationComplete = false;

protected:
    Action curAdsShowingSuccessAction, curAdsShowingFailAction;
};

}  // namespace quorbel::qarn::shop
