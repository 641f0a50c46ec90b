#pragma once
// The maker's two legal web pages, from the build's settings (content/config/app.json).

#include <string>

namespace quorbel::qarn::ui {

struct LegalPages {
    static std::string privacyPolicyUrl();
    static std::string termsOfServiceUrl();
    /// Opens the page in the device's browser.
    static void open(const std::string& url);
};

}  // namespace quorbel::qarn::ui
