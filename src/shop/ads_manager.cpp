#include "shop/ads_manager.hpp"

#include <memory>

#include "core/popups/throbber_popup.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/log.hpp"
#include "platform/services.hpp"
#include "services/game_play_statistics.hpp"

namespace quorbel::qarn::shop {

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
    return "ads_default_placement";
}

eng::Task<> AdsManager::initRoutine() {
    ready_ = true;
    eng::logInfo("adverts: ready ({})", platform::services().adverts().available() ? "available" : "unavailable");
    co_return;
}

void AdsManager::onApplicationPause(bool paused) { paused_ = paused; }

eng::Task<bool> AdsManager::showADAsync(AdsPlacement placement) {
    const char* name = placementName(placement);
    if (busy_) {
        eng::logError("adverts: '{}' refused, another advert is on screen", name);
        co_return false;
    }
    busy_ = true;
    ui::ThrobberPopup::SetBusy(true, onBusy);
    struct Answer {
        bool arrived = false;
        platform::AdvertOutcome outcome = platform::AdvertOutcome::Failed;
    };
    auto answer = std::make_shared<Answer>();
    platform::services().adverts().show(name, [answer](platform::AdvertOutcome o) {
        if (answer->arrived) return;
        answer->arrived = true;
        answer->outcome = o;
    });
    co_await eng::waitUntil([answer] { return answer->arrived; });
    busy_ = false;
    ui::ThrobberPopup::SetBusy(false, onBusy);
    eng::logInfo("adverts: '{}' {}", name,
                 answer->outcome == platform::AdvertOutcome::Rewarded ? "rewarded" : "no reward");
    const bool rewarded = answer->outcome == platform::AdvertOutcome::Rewarded;
    if (rewarded) services::GamePlayStatistics::ADView();
    co_return rewarded;
}

}  // namespace quorbel::qarn::shop
