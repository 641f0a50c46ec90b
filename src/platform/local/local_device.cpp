/*
 * Answers device questions from the "device" switches, read anew on each call, with a fallback
 * where a value is missing or unusable. Opening an address and restarting are journaled first and
 * carried out only if their switch allows it.
 */
#include "platform/local/local_device.hpp"

#include <nlohmann/json.hpp>

#include <cstdlib>

#include "engine/core/log.hpp"

namespace quorbel::qarn::platform {

bool LocalDevice::reachable() { return folder_.flag("device", "reachable"); }

std::string LocalDevice::language() {
    auto chosen = folder_.text("device", "language");
    if (!chosen.empty()) return chosen;
    // The first variable that is set and not empty wins, in the usual locale precedence; its text
    // is returned whole, such as "de_DE.UTF-8".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(name); v && *v) return v;
    return "en_US";
}

float LocalDevice::density() {
    const auto d = folder_.number("device", "density");
    return d > 0 ? static_cast<float>(d) : 1.f;
}

SafeArea LocalDevice::safeArea() {
    const auto s = folder_.switches("device").value("safeArea", nlohmann::json::array());
    SafeArea area;
    // Anything but exactly four numbers leaves the default area; no part of it is used.
    if (s.is_array() && s.size() == 4 && s[0].is_number() && s[1].is_number() && s[2].is_number() && s[3].is_number())
        area = {s[0].get<float>(), s[1].get<float>(), s[2].get<float>(), s[3].get<float>()};
    return area;
}

void LocalDevice::openUrl(const std::string& url) {
    folder_.appendLine("device.jsonl", {{"openUrl", url}});
    eng::logInfo("device: open {}", url);
    if (!folder_.flag("device", "openUrls")) return;
    if (url.find('\'') != std::string::npos) return;  // never hand quotes to the shell
    const std::string command = "xdg-open '" + url + "' >/dev/null 2>&1 &";
    // The trailing & lets the shell return without waiting for the browser.
    if (std::system(command.c_str()) != 0) eng::logWarning("device: could not open {}", url);
}

bool LocalDevice::restart() {
    folder_.appendLine("device.jsonl", {{"restart", true}});
    // Needs both the switch and an installed handler.
    if (!folder_.flag("device", "restart") || !restart_) {
        eng::logWarning("device: restart asked for, but restarting is switched off");
        return false;
    }
    restart_();
    return true;
}

}  // namespace quorbel::qarn::platform
