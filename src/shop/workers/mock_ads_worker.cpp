/*
 * Plays an advert by waiting: a request takes the lock, sleeps five seconds, then marks success,
 * frees the lock and runs the success action, while the fail action is stored but never run.
 */
#include "shop/workers/mock_ads_worker.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/core/log.hpp"

namespace quorbel::qarn::shop {

eng::Task<> MockAdsWorker::initRoutine() {
    eng::Handle<MockAdsWorker> self(this);
    co_await eng::delayRealtime(1.0);
    if (self) self->completeInitialization();
}

eng::Task<bool> MockAdsWorker::showAdsIfCanAsync(AdsPlacement, Action successAction, Action failAction) {
    eng::logInfo("MockAdsWorker.showAdsIfCanAsync");
    if (!isInitializationComplete || !setAdsShowingActions(std::move(successAction), std::move(failAction))) {
        eng::logInfo("CAN'T SHOW AD. ALREADY INPROGRESS OR NOT INITIALISED");
        co_return false;
    }
    eng::logInfo("This AD showing should be SUCCESSFUL");
    eng::Handle<MockAdsWorker> self(this);
    co_await eng::delayRealtime(5.0);
    if (!self) co_return false;
    self->lastAdsShowingStatus = ADS_SHOWING_STATUS::SUCCESSFUL;
    // Taken out before the reset empties it and run after, so an action that asks for another
    // advert finds the lock free.
    auto success = std::move(self->curAdsShowingSuccessAction);
    self->resetAdsShowingActions();
    if (success) success();
    co_return true;
}

}  // namespace quorbel::qarn::shop
