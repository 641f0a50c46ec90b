#pragma once
// The backend's answer to the remote advert switch (`core/remote_ads_switch.hpp`), read from its
// remote configuration and registered for as long as this object lives; the composition root
// makes it beside the backend.

#include <string>

#include "core/inject_service.hpp"
#include "core/remote_ads_switch.hpp"

namespace quorbel::qarn::services {

class BackendAuthSystem;

class BackendAdsSwitch final : public RemoteAdsSwitch {
public:
    explicit BackendAdsSwitch(BackendAuthSystem& backend) : backend_(backend) {}
    BackendAdsSwitch(const BackendAdsSwitch&) = delete;
    BackendAdsSwitch& operator=(const BackendAdsSwitch&) = delete;

    std::string GetAdsSwitcherABTestVariant() const override;

private:
    BackendAuthSystem& backend_;
    app::Registration<RemoteAdsSwitch> registration_{this};
};

}  // namespace quorbel::qarn::services
