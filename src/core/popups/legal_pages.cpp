/*
 * Reads a page address from config/app.json on each request and passes a chosen one to the device
 * to open.
 */
#include "core/popups/legal_pages.hpp"

#include <nlohmann/json.hpp>

#include "engine/assets/assets.hpp"
#include "engine/core/log.hpp"
#include "platform/services.hpp"

namespace quorbel::qarn::ui {

namespace {
// The fallback serves two cases: value() returns it when the key is absent, and the catch returns
// it, after logging, when the read throws or the value is no string.
std::string setting(const char* key, const char* fallback) {
    try {
        return eng::assets().readJson("config/app.json").value(key, std::string(fallback));
    } catch (const std::exception& e) {
        eng::logError("legal pages: {}", e.what());
        return fallback;
    }
}
}  // namespace

std::string LegalPages::privacyPolicyUrl() { return setting("privacyPolicyUrl", "https://qarn.example/privacy"); }
std::string LegalPages::termsOfServiceUrl() { return setting("termsOfServiceUrl", "https://qarn.example/terms"); }
void LegalPages::open(const std::string& url) { platform::services().device().openUrl(url); }

}  // namespace quorbel::qarn::ui
