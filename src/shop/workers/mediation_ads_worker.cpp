/*
 * Shows one advert and waits for its outcome. showAdsIfCanAsync takes the lock, gives the advert a
 * number, hands the network callbacks carrying it, and sleeps until an event handler or the close
 * check settles the status; it then wakes and runs the success or fail action. Two counters sort
 * out late news: one tells adverts apart, the other cancels close checks. The callbacks hold a
 * handle, so they do nothing once the worker is gone.
 */
#include "shop/workers/mediation_ads_worker.hpp"

#include "core/game_play_statistics.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/log.hpp"
#include "platform/services.hpp"
#include "shop/workers/ads_manager.hpp"

namespace quorbel::qarn::shop {

eng::Task<> MediationAdsWorker::initRoutine() {
    eng::Handle<MediationAdsWorker> self(this);
    platform::services().adverts().initialise(applicationKey);
    co_await eng::nextFrame();
    // The worker may be gone after the frame's wait; until the last step below, requests for an
    // advert are refused.
    if (!self) co_return;
    platform::services().adverts().validateIntegration();
    self->completeInitialization();
}

void MediationAdsWorker::onApplicationPause(bool paused) { platform::services().adverts().onApplicationPause(paused); }

bool MediationAdsWorker::isRewardedVideoAvailable() {
    return isInitializationComplete && platform::services().adverts().available();
}

eng::Task<bool> MediationAdsWorker::showAdsIfCanAsync(AdsPlacement placement, Action successAction, Action failAction) {
    eng::logInfo("MediationAdsWorker.showAdsIfCanAsync");
    // Both actions are passed as copies: settle empties the stored pair, and the coroutine still
    // needs its own to run after the wait.
    if (!isRewardedVideoAvailable() || !setAdsShowingActions(successAction, failAction)) {
        eng::logInfo("CAN'T SHOW AD. ALREADY INPROGRESS OR NOT INITIALISED");
        co_return false;
    }
    // A close check left from the previous advert must not fail this one.
    stopCloseCheck();
    const auto advert = ++advert_;
    eng::Handle<MediationAdsWorker> self(this);
    platform::AdvertEvents events;
    events.impression = [self](const platform::AdvertImpression& i) {
        if (self) self->onImpressionDataReady(i);
    };
    events.rewarded = [self, advert] {
        if (self) self->onAdvertRewarded(advert);
    };
    events.closed = [self, advert] {
        if (self) self->onAdvertClosed(advert);
    };
    events.failed = [self, advert](const std::string& error) {
        if (self) self->onAdvertShowFailed(advert, error);
    };
    platform::services().adverts().show(placementName(placement), std::move(events));
    co_await eng::waitUntil([self] { return !self || self->lastAdsShowingStatus != ADS_SHOWING_STATUS::UNDEFINED; });
    if (self && self->lastAdsShowingStatus == ADS_SHOWING_STATUS::SUCCESSFUL) {
        if (successAction) successAction();
        co_return true;
    }
    // Also reached when the worker was destroyed during the wait, which is why the coroutine's own
    // action is used and not a member.
    if (failAction) failAction();
    co_return false;
}

// Runs no action itself: it writes the status the coroutine waits for and frees the lock, so the
// lock is already released when the coroutine wakes.
void MediationAdsWorker::settle(ADS_SHOWING_STATUS status) {
    lastAdsShowingStatus = status;
    resetAdsShowingActions();
}

void MediationAdsWorker::onAdvertRewarded(std::uint64_t advert) {
    eng::logInfo("MediationAdsWorker.onAdvertRewarded");
    if (!current(advert) || !isAdsShowingInProgress()) {
        eng::logInfo("adverts: a reward for an advert already settled changes nothing");
        return;
    }
    stopCloseCheck();
    settle(ADS_SHOWING_STATUS::SUCCESSFUL);
}

void MediationAdsWorker::onAdvertClosed(std::uint64_t advert) {
    if (!current(advert) || !isAdsShowingInProgress()) return;
    // If the counter was 7, this check carries 8; a reward or failure within the wait makes it 9,
    // and the check wakes to a number not its own and ends.
    eng::spawn(closeCheck(this, ++_rewardedVideoAdClose));
}

void MediationAdsWorker::onAdvertShowFailed(std::uint64_t advert, const std::string& error) {
    eng::logInfo("MediationAdsWorker.onAdvertShowFailed");
    eng::logError("adverts: {}", error);
    if (!current(advert) || !isAdsShowingInProgress()) return;
    stopCloseCheck();
    settle(ADS_SHOWING_STATUS::FAILED);
}

// A reward may come a moment after the close; a close still without one after the wait failed.
eng::Task<> MediationAdsWorker::closeCheck(eng::Handle<MediationAdsWorker> self, std::uint64_t check) {
    co_await eng::delayRealtime(CHECK_ADS_TIME);
    if (!self || self->_rewardedVideoAdClose != check) co_return;
    eng::logInfo("MediationAdsWorker.closeCheck");
    if (self->lastAdsShowingStatus == ADS_SHOWING_STATUS::UNDEFINED && self->isAdsShowingInProgress())
        self->settle(ADS_SHOWING_STATUS::FAILED);
}

// Not tied to an advert number, so revenue is reported even when its advert has already settled.
void MediationAdsWorker::onImpressionDataReady(const platform::AdvertImpression& impression) {
    if (!listening_) return;
    services::GamePlayStatistics::AdRevenue(impression.adNetwork, "USD", impression.revenue, impression.adUnit,
                                            impression.placement);
}

// Unsubscribed, the worker would never hear the outcome: the advert on screen counts as failed.
void MediationAdsWorker::onDisable() {
    // From here current() answers false, so a late event cannot settle anything.
    listening_ = false;
    stopCloseCheck();
    if (isAdsShowingInProgress()) settle(ADS_SHOWING_STATUS::FAILED);
}

}  // namespace quorbel::qarn::shop
