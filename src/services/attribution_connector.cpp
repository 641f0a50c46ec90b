#include "services/attribution_connector.hpp"

#include <nlohmann/json.hpp>

#include "core/game_play_statistics.hpp"
#include "engine/app/app_signals.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "platform/services.hpp"

namespace quorbel::qarn::services {

using nlohmann::json;

void AttributionConnector::onStart() { ConnectAttribution(); }

void AttributionConnector::onEnable() {
    listen<eng::ApplicationPauseSignal>([this](bool paused) {
        if (!paused) ConnectAttribution();
    });
}

void AttributionConnector::ConnectAttribution() {
    const auto& key = GamePlayStatistics::settings.attributionApiKey;
    if (key.empty()) return;
    auto* all = eng::Context::current().findService<platform::Services>();
    if (!all || !all->attribution_) return;
    all->attribution_->event("connect",
                             json::array({json::array({"service", "second"}), json::array({"store", "GooglePlay"})}));
}

}  // namespace quorbel::qarn::services
