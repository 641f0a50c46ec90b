/*
 * Stands in for reporting services by appending one JSON line per call, provided the service's
 * "enabled" switch is on at that moment. Two calls also answer: requestUserId with an id it keeps,
 * and startSDK with results for the listener given to initSDK, which must therefore come first.
 * Those answers arrive later and reach the listener through a shared slot that can be emptied in
 * the meantime.
 */
#include "platform/local/local_journals.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <random>

#include "platform/local/answer_later.hpp"

namespace quorbel::qarn::platform {

void LocalAnalytics::event(std::string_view name, const nlohmann::json& parameters) {
    if (folder_.flag("analytics", "enabled"))
        folder_.appendLine("analytics.jsonl", {{"event", name}, {"parameters", parameters}});
}

std::string LocalAnalytics::dependencyStatus() {
    const auto status = folder_.text("analytics", "dependencies");
    // An empty result means that all is well, so both an unset switch and "available" become "".
    return status.empty() || status == "available" ? std::string() : status;
}

void LocalAnalytics::requestUserId(std::function<void(const std::string&)> answer) {
    auto state = folder_.readState("analytics.json");
    std::string id = state.value("userId", std::string());
    if (id.empty()) {
        // The service's own id: nothing of the device's goes into it.
        std::random_device rd;
        // Two 32-bit draws padded to 8 digits each give 16 hex digits. The id is saved before it
        // is handed out, so later calls get the same one.
        id = fmt::format("{:08x}{:08x}", rd(), rd());
        state["userId"] = id;
        folder_.writeState("analytics.json", state);
    }
    answerLater(0, [answer = std::move(answer), id] { answer(id); });
}

void LocalAttribution::event(std::string_view name, const nlohmann::json& parameters) {
    journal({{"event", name}, {"parameters", parameters}});
}

// Answers on their way hold the slot weakly and normally find it gone. Emptying it also covers a
// listener that destroys this object from inside a callback: the running answer still holds the
// slot and must see null.
LocalAttribution::~LocalAttribution() { *listener_ = nullptr; }

void LocalAttribution::journal(const nlohmann::json& entry) {
    if (folder_.flag("attribution", "enabled")) folder_.appendLine("attribution.jsonl", entry);
}

void LocalAttribution::setIsDebug(bool debug) { journal({{"call", "setIsDebug"}, {"debug", debug}}); }

// Replaces any earlier listener, which stays owned by the caller. The key itself is kept out of
// the journal; "***" shows only that one was given.
void LocalAttribution::initSDK(const std::string& devKey, const std::string& appId,
                               AttributionConversionListener* listener) {
    *listener_ = listener;
    journal({{"call", "initSDK"},
             {"devKey", devKey.empty() ? "" : "***"},
             {"appId", appId},
             {"conversionData", listener != nullptr}});
}

void LocalAttribution::startSDK() {
    journal({{"call", "startSDK"}});
    auto state = folder_.readState("attribution.json");
    // The mark is set on every start, even with the service off or no listener, so such a start
    // counts as the first launch and the next one reports false.
    const bool firstLaunch = !state.value("installed", false);
    state["installed"] = true;
    folder_.writeState("attribution.json", state);
    if (!*listener_ || !folder_.flag("attribution", "enabled")) return;
    const auto conversion = folder_.text("attribution", "conversion");
    const auto appOpen = folder_.text("attribution", "appOpen");
    auto data = folder_.switches("attribution").value("conversionData", nlohmann::json::object());
    // Adding a key to a JSON value that is neither object nor null would throw, so a malformed
    // switch is replaced by an empty object.
    if (!data.is_object()) data = nlohmann::json::object();
    data["is_first_launch"] = firstLaunch;
    std::weak_ptr<AttributionConversionListener*> to = listener_;
    // The switches are read now and travel as copies; changing them during the delay doesn't alter
    // this answer. A text other than "success" or "fail" calls nothing.
    answerLater(folder_.number("attribution", "delaySeconds"), [to, conversion, appOpen, text = data.dump()] {
        auto held = to.lock();
        if (!held || !*held) return;
        if (conversion == "success") (*held)->onConversionDataSuccess(text);
        if (conversion == "fail") (*held)->onConversionDataFail("the attribution service is not reachable");
        // The first answer may have made the listener go.
        if (!*held) return;
        if (appOpen == "success") (*held)->onAppOpenAttribution(R"({"link":"qarn://open"})");
        if (appOpen == "fail") (*held)->onAppOpenAttributionFailure("no attribution for this opening");
    });
}

void LocalAttribution::forgetListener(const AttributionConversionListener& listener) {
    // Only the current listener can remove itself; an old one saying goodbye late doesn't cut off
    // its successor.
    if (*listener_ == &listener) *listener_ = nullptr;
}

void LocalAttribution::log(std::string_view method, std::string_view text) {
    journal({{"log", method}, {"text", text}});
}

void LocalCrashMetadata::set(std::string_view key, std::string_view value) {
    if (folder_.flag("crashMetadata", "enabled")) folder_.appendLine("crash.jsonl", {{"set", key}, {"value", value}});
}

void LocalCrashMetadata::reportError(std::string_view message) {
    if (folder_.flag("crashMetadata", "enabled")) folder_.appendLine("crash.jsonl", {{"error", message}});
}

void LocalNotifications::createChannel(const std::string& id, const std::string& name, int importance,
                                       const std::string& description) {
    if (folder_.flag("notifications", "enabled"))
        folder_.appendLine("notifications.jsonl",
                           {{"channel", id}, {"name", name}, {"importance", importance}, {"description", description}});
}

// The line is the whole effect: no timer is set, and the time is only recorded.
void LocalNotifications::schedule(const Notification& n) {
    if (folder_.flag("notifications", "enabled"))
        folder_.appendLine("notifications.jsonl", {{"schedule", n.id},
                                                   {"title", n.title},
                                                   {"text", n.text},
                                                   {"channel", n.channel},
                                                   {"fireAt", n.fireAtMillis}});
}

// Appends a mark; "schedule" lines written earlier stay in the journal.
void LocalNotifications::cancelAll() {
    if (folder_.flag("notifications", "enabled")) folder_.appendLine("notifications.jsonl", {{"cancelAll", true}});
}

}  // namespace quorbel::qarn::platform
