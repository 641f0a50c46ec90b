#include "services/backend_ads_switch.hpp"

#include "services/backend_auth_system.hpp"

namespace quorbel::qarn::services {

std::string BackendAdsSwitch::GetAdsSwitcherABTestVariant() const {
    return backend_.remoteConfig().GetAdsSwitcherABTestVariant();
}

}  // namespace quorbel::qarn::services
