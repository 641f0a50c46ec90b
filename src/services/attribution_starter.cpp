#include "services/attribution_starter.hpp"

#include <nlohmann/json.hpp>

#include "core/game_play_statistics.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "platform/services.hpp"

namespace quorbel::qarn::services {

using nlohmann::json;

platform::Attribution* AttributionStarter::service() {
    auto* all = eng::Context::current().findService<platform::Services>();
    return all ? all->attribution_.get() : nullptr;
}

void AttributionStarter::onStart() { startRoutine(begin(this)); }

void AttributionStarter::onDestroy() {
    if (auto* attribution = service()) attribution->forgetListener(*this);
}

eng::Task<> AttributionStarter::begin(eng::Handle<AttributionStarter> self) {
    co_await eng::nextFrame();
    co_await eng::nextFrame();
    if (!self || GamePlayStatistics::skipStatistics) co_return;
    const auto& s = GamePlayStatistics::settings;
    auto* attribution = service();
    if (s.attributionDevKey.empty() || !attribution) co_return;
    attribution->setIsDebug(s.attributionDebug);
    attribution->initSDK(s.attributionDevKey, s.attributionAppId, s.getConversionData ? self.get() : nullptr);
    attribution->startSDK();
    attribution->event("af_test", json::array({json::array({"af_success", "true"})}));
    eng::logInfo("attribution started for {}", s.attributionAppId);
}

void AttributionStarter::record(std::string_view what, const char* event, const std::string& data, bool failed) {
    if (failed)
        eng::logWarning("attribution {} failed: {}", what, data);
    else
        eng::logInfo("attribution {}: {}", what, data);
    if (auto* attribution = service()) attribution->log(event, data);
}

void AttributionStarter::onConversionDataSuccess(const std::string& conversionData) {
    record("conversion data", "didReceiveConversionData", conversionData, false);
}

void AttributionStarter::onConversionDataFail(const std::string& error) {
    record("conversion data", "didReceiveConversionDataWithError", error, true);
}

void AttributionStarter::onAppOpenAttribution(const std::string& attributionData) {
    record("of this opening", "onAppOpenAttribution", attributionData, false);
}

void AttributionStarter::onAppOpenAttributionFailure(const std::string& error) {
    record("of this opening", "onAppOpenAttributionFailure", error, true);
}

}  // namespace quorbel::qarn::services
