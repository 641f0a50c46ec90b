#include "services/attribution_starter.hpp"

#include <nlohmann/json.hpp>

#include "engine/app/app_signals.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "platform/services.hpp"
#include "services/game_play_statistics.hpp"

namespace quorbel::qarn::services {

using nlohmann::json;

void AttributionStarter::onStart() { startRoutine(begin(this)); }

eng::Task<> AttributionStarter::begin(eng::Handle<AttributionStarter> self) {
    co_await eng::nextFrame();
    co_await eng::nextFrame();
    if (!self || GamePlayStatistics::skipStatistics) co_return;
    const auto& s = GamePlayStatistics::settings;
    if (s.attributionDevKey.empty()) co_return;
    auto* all = eng::Context::current().findService<platform::Services>();
    if (!all || !all->attribution_) co_return;
    all->attribution_->event("init",
                             json::array({json::array({"debug", s.attributionDebug ? "True" : "False"}),
                                          json::array({"appID", s.attributionAppId}),
                                          json::array({"conversionData", s.getConversionData ? "True" : "False"})}));
    all->attribution_->event("af_test", json::array({json::array({"af_success", "true"})}));
    eng::logInfo("attribution started for {}", s.attributionAppId);
}

}  // namespace quorbel::qarn::services
