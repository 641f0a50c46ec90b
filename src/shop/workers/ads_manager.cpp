/*
 * Turns a request for a rewarded advert into a true or false answer. A request passes the ready
 * and busy checks, raises the busy state, waits for the worker, and takes its answer from
 * wasAdShowingSuccessful, which the success and fail handlers set. The busy flag also keeps a
 * second request out until the first is over, and the count of rewarded adverts is carried across
 * runs in the preferences.
 */
#include "shop/workers/ads_manager.hpp"

#include "core/game_play_statistics.hpp"
#include "core/popups/throbber_popup.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/log.hpp"
#include "engine/core/preferences.hpp"
#include "engine/scene/node.hpp"
#include "platform/services.hpp"
#include "shop/workers/mediation_ads_worker.hpp"

namespace quorbel::qarn::shop {

namespace {
constexpr const char* kAdViewKey = "af_ad_view";
}  // namespace

const char* placementName(AdsPlacement placement) {
    switch (placement) {
        case AdsPlacement::ads_flashSale_refresh:
            return "ads_flashSale_refresh";
        case AdsPlacement::ads_shop_dailygift:
            return "ads_shop_dailygift";
        case AdsPlacement::ads_shop_energy:
            return "ads_shop_energy";
        case AdsPlacement::ads_generator:
            return "ads_generator";
        case AdsPlacement::ads_SE_chip_levelup:
            return "ads_SE_chip_levelup";
        case AdsPlacement::ads_bubble:
            return "ads_bubble";
        case AdsPlacement::ads_fallen_star:
            return "ads_fallen_star";
        case AdsPlacement::ads_default_placement:
            return "ads_default_placement";
        case AdsPlacement::ads_double_order_coins:
            return "ads_double_order_coins";
    }
    // Reached only by a number that is no enumerator; the switch has no default, so a compiler can
    // warn when a new placement lacks its case.
    return "ads_default_placement";
}

void AdsManager::onCreate() {
    adsWorker = &node().addComponent<MediationAdsWorker>();
    _successfullyShownAds = eng::preferences().getInt(kAdViewKey, 0);
}

eng::Task<> AdsManager::initRoutine() {
    auto* worker = adsWorker.get();
    if (!worker) co_return;
    co_await worker->initRoutine();
    eng::logInfo("adverts: ready ({})", isReady() ? "available" : "unavailable");
}

bool AdsManager::isReady() const {
    auto* worker = adsWorker.get();
    return worker && worker->isInitializationComplete && worker->isRewardedVideoAvailable();
}

// Every pause and resume of the application reaches the advert network.
void AdsManager::onApplicationPause(bool paused) {
    if (auto* worker = adsWorker.get()) worker->onApplicationPause(paused);
}

void AdsManager::setBusy(bool busy) {
    // Both a handler and showADAsync end the busy state; this check makes the second call do
    // nothing, so the indicator is told once.
    if (busy_ == busy) return;
    busy_ = busy;
    ui::ThrobberPopup::SetBusy(busy, onBusy);
}

eng::Task<bool> AdsManager::showADAsync(AdsPlacement placement) {
    auto* worker = adsWorker.get();
    if (!isReady() || !worker) {
        eng::logError("ADs manager is not ready");
        co_return false;
    }
    // Refused before the spinner: a second one would outlive the advert that hides the first.
    if (busy_ || worker->isAdsShowingInProgress()) {
        eng::logInfo("CAN'T SHOW AD. ALREADY INPROGRESS OR NOT INITIALISED");
        eng::logInfo("CAN'T show AD");
        co_return false;
    }
    eng::Handle<AdsManager> self(this);
    // Cleared for each accepted request, or the previous advert's success would be returned for
    // this one.
    wasAdShowingSuccessful = false;
    setBusy(true);
    eng::logInfo("Showing AD...");
    const bool shown = co_await worker->showAdsIfCanAsync(
        placement, eng::whileAlive(self, &AdsManager::ShowingAdSuccessfulActionHandler),
        eng::whileAlive(self, &AdsManager::ShowingAdFailedActionHandler));
    // The manager may have been destroyed during the wait, so no member is touched before this
    // check.
    if (!self) co_return false;
    // A refusal by the worker runs neither handler, so the busy state is still up and has to be
    // ended here.
    if (!shown && !self->wasAdShowingSuccessful) {
        eng::logInfo("CAN'T show AD");
        self->setBusy(false);
        co_return false;
    }
    eng::logInfo("{} ({})", self->wasAdShowingSuccessful ? "SUCCESSFUL AD SHOWING" : "FAILED AD SHOWING",
                 placementName(placement));
    self->setBusy(false);
    co_return self->wasAdShowingSuccessful;
}

// With 4 stored, the next reward makes the count 5, which is reported while 4 stays stored; one
// more in the same run stores 6, and from then on the count is past the report.
void AdsManager::ShowingAdSuccessfulActionHandler() {
    eng::logInfo("AdsManager.ShowingAdSuccessfulActionHandler");
    // The fifth reward is reported once and deliberately left unstored: after a restart at that
    // point the next reward counts as the fifth again.
    if (++_successfullyShownAds == 5)
        services::GamePlayStatistics::ADView();
    else
        eng::preferences().setInt(kAdViewKey, _successfullyShownAds);
    wasAdShowingSuccessful = true;
    setBusy(false);
}

void AdsManager::ShowingAdFailedActionHandler() {
    eng::logInfo("AdsManager.ShowingAdFailedActionHandler");
    wasAdShowingSuccessful = false;
    setBusy(false);
}

}  // namespace quorbel::qarn::shop
