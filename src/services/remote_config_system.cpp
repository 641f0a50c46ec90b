/*
 * Fetches title data from the backend and keeps it as a typed model for the rest of the game.
 * GetRemoteConfig asks for five keys; its answer goes through apply, then the forced-update test,
 * and ends in a signal to listeners. On an error the model is left alone and the system counts as
 * not initialised.
 */
#include "services/remote_config_system.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/log.hpp"
#include "platform/services.hpp"

namespace quorbel::qarn::services {

using nlohmann::json;

void RemoteConfigSystem::GetRemoteConfig() {
    eng::logInfo("<color=yellow>TRACE</color>: GetRemoteConfig");
    platform::services().backend().titleData(
        {SKIP_REBOOT_FOR_GENERATOR_PRICES, FORCED_UPDATE, SPECIAL_EVENTS, SPECIAL_OFFERS, ADS_SWITCHER},
        [this, alive = std::weak_ptr<bool>(alive_)](const auto& reply) {
            // Must come before any use of this: the callback may outlive the system, and the weak
            // pointer expires with it.
            if (alive.expired()) return;
            if (reply.error) {
                inited_ = false;
                eng::logInfo("Got error retrieving user data: {}", reply.error->report());
            } else {
                apply(reply.value);
                inited_ = true;
                testForcedUpdate();
            }
            // Sent last, so listeners find the model, inited and the forced-update flag already
            // settled.
            OnGetRemoteConfig::dispatch(remoteConfig, !reply.error);
        });
}

void RemoteConfigSystem::apply(const std::map<std::string, std::optional<std::string>>& values) {
    for (const auto& [key, value] : values) {
        if (!value) continue;
        eng::logInfo("remote config {}: {}", key, *value);
        // The try sits inside the loop, so one bad value does not stop the keys after it. Parsing
        // and conversion finish before the assignment, so a throw leaves the old value whole.
        try {
            if (key == SKIP_REBOOT_FOR_GENERATOR_PRICES)
                remoteConfig.skipRebootForGeneratorPrices = json::parse(*value).get<std::map<std::string, int>>();
            else if (key == FORCED_UPDATE)
                remoteConfig.forcedUpdate = json::parse(*value).get<std::map<std::string, std::vector<std::string>>>();
            else if (key == SPECIAL_EVENTS)
                remoteConfig.specialEventsJson = json::parse(*value).dump();
            else if (key == SPECIAL_OFFERS)
                remoteConfig.specialOfferVariant = *value;
            else if (key == ADS_SWITCHER)
                remoteConfig.adsSwitcherVariant = *value;
        } catch (const json::exception& e) {
            eng::logError("remote config {} is not readable, its earlier value stays: {}", key, e.what());
        }
    }
}

void RemoteConfigSystem::testForcedUpdate() {
    const auto it = remoteConfig.forcedUpdate.find(OS());
    if (it == remoteConfig.forcedUpdate.end()) {
        eng::logInfo("remote config: no forced-update list for {}; no forced update", OS());
        return;
    }
    // The match is on the exact text: with "1.0.0" running, a list holding only "1.0.1" raises the
    // flag, and so does an empty list. A platform with no list at all does not.
    if (std::find(it->second.begin(), it->second.end(), applicationVersion) == it->second.end()) {
        eng::logError("Forced update available");
        isForcedUpdateAvailable = true;
    }
}

// The flag tells "no price" from a price of 0. Until a fetch has succeeded, or after one that
// failed, it is false even if prices are still in the model.
std::pair<bool, int> RemoteConfigSystem::SkipRebootForGenerator(const std::string& textID) const {
    if (!inited_) return {false, 0};
    const auto it = remoteConfig.skipRebootForGeneratorPrices.find(textID);
    return it == remoteConfig.skipRebootForGeneratorPrices.end() ? std::pair{false, 0} : std::pair{true, it->second};
}

}  // namespace quorbel::qarn::services
