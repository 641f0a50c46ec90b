#include "services/attribution_starter.hpp"

#include <nlohmann/json.hpp>

#include "engine/async/scheduler.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "platform/services.hpp"
#include "services/game_play_statistics.hpp"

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

void AttributionStarter::onConversionDataSuccess(const std::string& conversionData) {
    eng::logInfo("attribution conversion data: {}", conversionData);
    if (auto* attribution = service()) attribution->log("didReceiveConversionData", conversionData);
}

void AttributionStarter::onConversionDataFail(const std::string& error) {
    eng::logWarning("attribution conversion data failed: {}", error);
    if (auto* attribution = service()) attribution->log("didReceiveConversionDataWithError", error);
}

void AttributionStarter::onAppOpenAttribution(const std::string& attributionData) {
    eng::logInfo("attribution of this opening: {}", attributionData);
    if (auto* attribution = service()) attribution->log("onAppOpenAttribution", attributionData);
}

void AttributionStarter::onAppOpenAttributionFailure(const std::string& error) {
    eng::logWarning("attribution of this opening failed: {}", error);
    if (auto* attribution = service()) attribution->log("onAppOpenAttributionFailure", error);
}

}  // namespace quorbel::qarn::services
