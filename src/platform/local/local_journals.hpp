#pragma once
// The report-only services as JSON-lines journals in the services folder, one file each:
// analytics.jsonl, attribution.jsonl, crash.jsonl, notifications.jsonl. A service switched
// off ("enabled": false) writes nothing.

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

private:
    ServicesFolder& folder_;
};

class LocalAttribution : public Attribution {
public:
    explicit LocalAttribution(ServicesFolder& folder) : folder_(folder) {}
    void event(std::string_view name, const nlohmann::json& parameters) override;

private:
    ServicesFolder& folder_;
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
    void createChannel(const std::string& id, const std::string& name, int importance) override;
    void schedule(const Notification& notification) override;
    void cancelAll() override;

private:
    ServicesFolder& folder_;
};

}  // namespace quorbel::qarn::platform
