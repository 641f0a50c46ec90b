#include "platform/local/local_journals.hpp"

#include <nlohmann/json.hpp>

namespace quorbel::qarn::platform {

void LocalAnalytics::event(std::string_view name, const nlohmann::json& parameters) {
    if (folder_.flag("analytics", "enabled"))
        folder_.appendLine("analytics.jsonl", {{"event", name}, {"parameters", parameters}});
}

void LocalAttribution::event(std::string_view name, const nlohmann::json& parameters) {
    if (folder_.flag("attribution", "enabled"))
        folder_.appendLine("attribution.jsonl", {{"event", name}, {"parameters", parameters}});
}

void LocalCrashMetadata::set(std::string_view key, std::string_view value) {
    if (folder_.flag("crashMetadata", "enabled")) folder_.appendLine("crash.jsonl", {{"set", key}, {"value", value}});
}

void LocalCrashMetadata::reportError(std::string_view message) {
    if (folder_.flag("crashMetadata", "enabled")) folder_.appendLine("crash.jsonl", {{"error", message}});
}

void LocalNotifications::createChannel(const std::string& id, const std::string& name, int importance) {
    if (folder_.flag("notifications", "enabled"))
        folder_.appendLine("notifications.jsonl", {{"channel", id}, {"name", name}, {"importance", importance}});
}

void LocalNotifications::schedule(const Notification& n) {
    if (folder_.flag("notifications", "enabled"))
        folder_.appendLine("notifications.jsonl", {{"schedule", n.id},
                                                   {"title", n.title},
                                                   {"text", n.text},
                                                   {"channel", n.channel},
                                                   {"fireAt", n.fireAtMillis}});
}

void LocalNotifications::cancelAll() {
    if (folder_.flag("notifications", "enabled")) folder_.appendLine("notifications.jsonl", {{"cancelAll", true}});
}

}  // namespace quorbel::qarn::platform
