#pragma once
// The advert worker of the mediation network (the platform's advert service). An advert is
// settled by the network's events: its reward makes it a success, a failure or a close left
// without a reward for three seconds makes it a failure. Events of an advert that is already
// settled, or that belong to an earlier advert, change nothing. Every impression's revenue goes
// to the attribution report.

#include <cstdint>
#include <string>

#include "platform/adverts.hpp"
#include "shop/workers/a_ads_worker.hpp"

namespace quorbel::qarn::shop {

class MediationAdsWorker : public AAdsWorker {
public:
    /// The mediation network's application key (9 lower-case hexadecimal characters), a setting.
    inline static std::string applicationKey;
    static constexpr double CHECK_ADS_TIME = 3.0;

    bool isRewardedVideoAvailable() override;
    eng::Task<> initRoutine() override;
    eng::Task<bool> showAdsIfCanAsync(AdsPlacement placement, Action successAction, Action failAction) override;
    void onApplicationPause(bool paused) override;

    /// The network's events about the advert on screen (`advert` names which one).
    void onAdvertRewarded(std::uint64_t advert);
    void onAdvertClosed(std::uint64_t advert);
    void onAdvertShowFailed(std::uint64_t advert, const std::string& error);
    void onImpressionDataReady(const platform::AdvertImpression& impression);

private:
    void onEnable() override { listening_ = true; }
    void onDisable() override;
    bool current(std::uint64_t advert) const { return listening_ && advert == advert_; }
    static eng::Task<> closeCheck(eng::Handle<MediationAdsWorker> self, std::uint64_t check);
    void stopCloseCheck() { ++_rewardedVideoAdClose; }
    void settle(ADS_SHOWING_STATUS status);

    std::uint64_t advert_ = 0;                // the advert shown last
    std::uint64_t _rewardedVideoAdClose = 0;  // the running close check; a new number stops it
    bool listening_ = false;
};

}  // namespace quorbel::qarn::shop
