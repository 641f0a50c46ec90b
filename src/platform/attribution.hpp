#pragma once
// Attribution events (installs, levels, purchases, advert revenue) with their parameters, and the
// service's own start-up: debug mode, initialisation with the developer key and application id,
// start, and the answer about where the player came from. Answers never arrive inside the call
// that asked; a listener that is going away is forgotten first and hears nothing more.

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace quorbel::qarn::platform {

/// Hears what the attribution service learnt about how the game was installed and opened. The
/// texts are the service's JSON as it sent it, or its error message.
class AttributionConversionListener {
public:
    virtual ~AttributionConversionListener() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

class Attribution {
public:
    virtual ~Attribution() = default;
    virtual void event(std::string_view name, const nlohmann::json& parameters) = 0;

    virtual void setIsDebug(bool debug) = 0;
    /// `listener` (may be null) hears the conversion data once the service has started.
    virtual void initSDK(const std::string& devKey, const std::string& appId,
                         AttributionConversionListener* listener) = 0;
    virtual void startSDK() = 0;
    /// After this the listener is never called again.
    virtual void forgetListener(const AttributionConversionListener& listener) = 0;
    /// A line in the service's own log, under the name of what it is about.
    virtual void log(std::string_view method, std::string_view text) = 0;
};

}  // namespace quorbel::qarn::platform
