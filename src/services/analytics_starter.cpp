#include "services/analytics_starter.hpp"

#include <nlohmann/json.hpp>

#include "core/game_play_statistics.hpp"
#include "engine/app/app_signals.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "platform/services.hpp"

namespace quorbel::qarn::services {

using nlohmann::json;

void AnalyticsStarter::onStart() {
    if (GamePlayStatistics::settings.analyticsApiKey.empty()) return;
    auto* all = eng::Context::current().findService<platform::Services>();
    if (!all || !all->analytics_) return;
    all->analytics_->event(
        "init",
        {{"service", "third"},
         {"parameters", json::array({json::array({"crashReporting", "True"}), json::array({"logLevel", "verbose"}),
                                     json::array({"location", "True"})})}});
}

}  // namespace quorbel::qarn::services
