#include "services/backend_test_panel.hpp"

#include "engine/scene/node.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "platform/local/service_sheet.hpp"
#include "services/backend_signals.hpp"
#include "services/services_signals.hpp"

namespace quorbel::qarn::services {

bool BackendTestPanel::shown = false;

void BackendTestPanel::onCreate() {
    if (!shown) node().setActive(false);
}

void BackendTestPanel::onEnable() {
    const std::pair<const char*, void (BackendTestPanel::*)()> buttons[] = {
        {"LinkSocialButton", &BackendTestPanel::ButtonClickLinkSocial},
        {"UploadButton", &BackendTestPanel::ButtonClickUpload},
        {"DownloadButton", &BackendTestPanel::ButtonClickDownload},
        {"RemoteConfigButton", &BackendTestPanel::ButtonClickGetRemoteConfig}};
    for (const auto& [name, handler] : buttons)
        if (auto* n = node().find(name))
            if (auto* b = n->component<eng::Button>())
                clicks_.push_back(b->onClick.connect([this, h = handler] { (this->*h)(); }));
}

void BackendTestPanel::onDisable() { clicks_.clear(); }

void BackendTestPanel::onLateUpdate(float) {
    // A stand-in's sign-in sheet asks the player something; the panel must not cover its answers.
    bool sheetOpen = false;
    if (auto* canvas = eng::world().root().findTail("PopupsCanvas"))
        for (const auto& child : canvas->children())
            sheetOpen |= child->activeInHierarchy() && child->component<platform::ServiceSheet>() != nullptr;
    for (const auto& child : node().children())
        if (child->activeSelf() == sheetOpen) child->setActive(!sheetOpen);
}

void BackendTestPanel::ButtonClickLinkSocial() { services::OnSocialLogin::dispatch(); }
void BackendTestPanel::ButtonClickUpload() { signals::backend::PushGDSBToCloudSignal::dispatch(); }
void BackendTestPanel::ButtonClickDownload() { signals::backend::PullGSDBFromCloudSignal::dispatch(); }
void BackendTestPanel::ButtonClickGetRemoteConfig() { signals::backend::GetRemoteConfig::dispatch(); }

}  // namespace quorbel::qarn::services
