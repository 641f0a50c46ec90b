/*
 * Shows one rewarded advert at a time and tells the caller whether the reward was earned. A
 * request gets past isReady only once initRoutine has run; showADAsync then marks itself busy,
 * shows the throbber, hands a callback to the advert service and waits for its answer. A rewarded
 * outcome also raises a count that is read from the preferences on creation.
 */
#include "shop/ads_manager.hpp"

#include <memory>

#include "core/popups/throbber_popup.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/log.hpp"
#include "engine/core/preferences.hpp"
#include "platform/services.hpp"
#include "services/game_play_statistics.hpp"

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
    // Reached only by a value outside the listed placements; the switch has no default, so a
    // compiler can warn about a new placement without a name.
    return "ads_default_placement";
}

eng::Task<> AdsManager::initRoutine() {
    ready_ = true;
    eng::logInfo("adverts: ready ({})", platform::services().adverts().available() ? "available" : "unavailable");
    co_return;
}

void AdsManager::onCreate() { successfullyShownAds_ = eng::preferences().getInt(kAdViewKey, 0); }

bool AdsManager::isReady() const { return ready_ && platform::services().adverts().available(); }

void AdsManager::onApplicationPause(bool paused) { paused_ = paused; }

eng::Task<bool> AdsManager::showADAsync(AdsPlacement placement) {
    const char* name = placementName(placement);
    if (!isReady()) {
        eng::logError("ADs manager is not ready");
        co_return false;
    }
    if (busy_) {
        eng::logError("CAN'T SHOW AD. ALREADY INPROGRESS OR NOT INITIALISED");
        eng::logInfo("CAN'T show AD");
        co_return false;
    }
    // Set before the first suspension, so a request made while this one waits is turned away
    // above.
    busy_ = true;
    ui::ThrobberPopup::SetBusy(true, onBusy);
    eng::logInfo("Showing AD...");
    struct Answer {
        bool arrived = false;
        platform::AdvertOutcome outcome = platform::AdvertOutcome::Failed;
    };
    // The callback and this coroutine share the answer, so a late call still writes to live
    // memory. The first outcome counts and later ones are dropped.
    auto answer = std::make_shared<Answer>();
    platform::services().adverts().show(name, [answer](platform::AdvertOutcome o) {
        if (answer->arrived) return;
        answer->arrived = true;
        answer->outcome = o;
    });
    co_await eng::waitUntil([answer] { return answer->arrived; });
    busy_ = false;
    ui::ThrobberPopup::SetBusy(false, onBusy);
    const bool rewarded = answer->outcome == platform::AdvertOutcome::Rewarded;
    eng::logInfo("{} ({})", rewarded ? "SUCCESSFUL AD SHOWING" : "FAILED AD SHOWING", name);
    if (rewarded) countRewardedAdvert();
    co_return rewarded;
}

// With 3 stored, the next reward stores 4 and the one after reports the fifth. A sixth in the same
// run stores 6, so the report does not come again.
void AdsManager::countRewardedAdvert() {
    // The fifth reward is reported once and deliberately left unstored: after a restart at that
    // point the next reward counts as the fifth again.
    if (++successfullyShownAds_ == 5)
        services::GamePlayStatistics::ADView();
    else
        eng::preferences().setInt(kAdViewKey, successfullyShownAds_);
}

}  // namespace quorbel::qarn::shop
