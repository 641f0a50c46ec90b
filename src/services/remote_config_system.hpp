#pragma once
// The backend's title data as the game's remote configuration. Values that are missing or not
// readable keep what they were (the defaults at first); `inited` says whether title data arrived.
// The forced-update test allows the running version only when the list for this platform names it.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/signals/signal.hpp"

namespace quorbel::qarn::services {

struct RemoteConfigModel {
    std::map<std::string, int> skipRebootForGeneratorPrices;
    std::map<std::string, std::vector<std::string>> forcedUpdate;
    std::string specialEventsJson = "{}";
    std::string specialOfferVariant = "a";
    std::string adsSwitcherVariant = "a";
};

/// One fetch of the title data ended: with the model read from it when `received`, else with the
/// values kept from before. Dispatched on the main thread, once per fetch, while the game runs.
struct OnGetRemoteConfig : eng::Signal<OnGetRemoteConfig, RemoteConfigModel, bool> {};

class RemoteConfigSystem {
public:
    RemoteConfigSystem() = default;
    // An answer holds on to the system that asked: a copy would not be the one it reaches.
    RemoteConfigSystem(const RemoteConfigSystem&) = delete;
    RemoteConfigSystem& operator=(const RemoteConfigSystem&) = delete;

    static constexpr const char* ANDROID = "Android";
    static constexpr const char* IOS = "IOS";
    static constexpr const char* SKIP_REBOOT_FOR_GENERATOR_PRICES = "SkipRebootForGeneratorPrices";
    static constexpr const char* FORCED_UPDATE = "ForcedUpdate";
    static constexpr const char* SPECIAL_EVENTS = "SpecialEvents";
    static constexpr const char* SPECIAL_OFFERS = "SpecialOffers";
    static constexpr const char* ADS_SWITCHER = "AdsSwitcher";
    /// The platform this build answers as.
    static std::string OS() { return ANDROID; }

    bool isForcedUpdateAvailable = false;
    RemoteConfigModel remoteConfig;
    /// The running application version, compared with the forced-update list.
    std::string applicationVersion = "1.0.0";

    /// Fetches the title data; the answer comes on a later frame.
    void GetRemoteConfig();
    /// Reads one fetch's values into the model, each key on its own.
    void apply(const std::map<std::string, std::optional<std::string>>& values);
    /// Raises the forced-update flag unless the platform's list names the running version.
    void testForcedUpdate();

    std::pair<bool, int> SkipRebootForGenerator(const std::string& textID) const;
    const std::string& GetStarterPackABTestVariant() const { return remoteConfig.specialOfferVariant; }
    const std::string& GetAdsSwitcherABTestVariant() const { return remoteConfig.adsSwitcherVariant; }
    bool inited() const { return inited_; }

private:
    bool inited_ = false;
    // An answer that comes after the system is gone (the game closed) reaches nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quorbel::qarn::services
