#pragma once
// The report-only services as JSON-lines journals in the services folder, one file each:
// analytics.jsonl, attribution.jsonl, crash.jsonl, notifications.jsonl. A service switched
// off ("enabled": false) writes nothing.

#include <memory>

#include "platform/analytics.hpp"
#include "platform/attribution.hpp"
#include "platform/crash_metadata.hpp"
#include "platform/local/services_folder.hpp"
#include "platform/notifications.hpp"

namespace quorbel::qarn::platform {

class LocalAnalytics : public Analytics {
public:
    explicit LocalAnalytics(ServicesFolder& folder) : folder_(folder) {}
    void event(std::string_view name, const nlohmann::json& parameters) override;
    /// The "dependencies" switch: "available" (the default) or the status to report.
    std::string dependencyStatus() override;
    /// The id kept in analytics.json, made once per services folder.
    void requestUserId(std::function<void(const std::string&)> answer) override;

private:
    ServicesFolder& folder_;
};

/// Its start answers with the conversion data of services.json ("conversion": "success", "fail"
/// or "none"; "appOpen" likewise, "none" by default) after "delaySeconds"; the first start in a
/// services folder is the install ("is_first_launch").
class LocalAttribution : public Attribution {
public:
    explicit LocalAttribution(ServicesFolder& folder) : folder_(folder) {}
    ~LocalAttribution() override;
    void event(std::string_view name, const nlohmann::json& parameters) override;
    void setIsDebug(bool debug) override;
    void initSDK(const std::string& devKey, const std::string& appId, AttributionConversionListener* listener) override;
    void startSDK() override;
    void forgetListener(const AttributionConversionListener& listener) override;
    void log(std::string_view method, std::string_view text) override;

private:
    void journal(const nlohmann::json& entry);

    ServicesFolder& folder_;
    // Shared with answers on their way, which find it empty once the listener is forgotten.
    std::shared_ptr<AttributionConversionListener*> listener_ = std::make_shared<AttributionConversionListener*>();
};

class LocalCrashMetadata : public CrashMetadata {
public:
    explicit LocalCrashMetadata(ServicesFolder& folder) : folder_(folder) {}
    void set(std::string_view key, std::string_view value) override;
    void reportError(std::string_view message) override;

private:
    ServicesFolder& folder_;
};

class LocalNotifications : public Notifications {
public:
    explicit LocalNotifications(ServicesFolder& folder) : folder_(folder) {}
    void createChannel(const std::string& id, const std::string& name, int importance,
                       const std::string& description) override;
    void schedule(const Notification& notification) override;
    void cancelAll() override;

private:
    ServicesFolder& folder_;
};

}  // namespace quorbel::qarn::platform
