/*
 * Turns developer buttons into signal dispatches, so the panel never talks to the backend itself
 * and an answer comes back only through whoever listens. Clicks are connected while the panel is
 * enabled, and a check in each late update hides or shows its children around open popups.
 */
#include "services/backend_test_panel.hpp"

#include "engine/popup/popup.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "services/backend_signals.hpp"
#include "services/services_signals.hpp"

namespace quorbel::qarn::services {

bool BackendTestPanel::shown = false;

void BackendTestPanel::onCreate() {
    if (!shown) node().setActive(false);
}

// A button that is absent from the node tree, or a node without a Button, is skipped without a
// word, so a renamed node shows up only as a dead button.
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
    // The panel is drawn above every canvas: while a popup or a stand-in's sheet is open it steps
    // aside, so that it covers neither what the popup shows nor the answers a sheet asks for.
    bool popupOpen = false;
    for (const char* canvasName : {"AppCanvas", "PopupsCanvas"})
        if (auto* canvas = eng::world().root().findTail(canvasName))
            for (const auto& child : canvas->children())
                if (child->activeInHierarchy())
                    if (auto* popup = child->component<eng::Popup>()) popupOpen |= popup->visible();
    // Writes only on a change: with a popup open, an active child (true == true) is switched off,
    // and an inactive one is left alone. The panel's own node is not touched here.
    for (const auto& child : node().children())
        if (child->activeSelf() == popupOpen) child->setActive(!popupOpen);
}

void BackendTestPanel::ButtonClickLinkSocial() { services::OnSocialLogin::dispatch(); }
void BackendTestPanel::ButtonClickUpload() { signals::backend::PushGDSBToCloudSignal::dispatch(); }
void BackendTestPanel::ButtonClickDownload() { signals::backend::PullGSDBFromCloudSignal::dispatch(); }
void BackendTestPanel::ButtonClickGetRemoteConfig() { signals::backend::GetRemoteConfig::dispatch(); }

}  // namespace quorbel::qarn::services
