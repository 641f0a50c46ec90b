#include "services/service_popups.hpp"

#include "core/util/util.hpp"
#include "engine/core/log.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/component_registry.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "platform/services.hpp"
#include "services/analytics_starter.hpp"
#include "services/attribution_connector.hpp"
#include "services/attribution_starter.hpp"
#include "services/backend_test_panel.hpp"
#include "services/message_popup.hpp"
#include "services/save_sync_popup.hpp"

namespace quorbel::qarn::services {

std::string UpdateRequiredPopup::storePageUrl;

namespace {

eng::Popup* shownPopup(std::string_view name) {
    auto* p = eng::popups().current();
    return p && p->popupName() == name ? p : nullptr;
}

}  // namespace

void NoInternetPopup::ShowIfNeeded() {
    if (!MessagePopup::showOnce("NoInternetPopup", false, false))
        eng::logInfo("no network connection (there is no NoInternetPopup to show)");
}

void NoInternetPopup::Hide() {
    if (auto* p = shownPopup("NoInternetPopup")) eng::popups().hide(*p, true);
}

void UpdateRequiredPopup::Show(bool hideCurrentVisiblePopup, bool instantAction) {
    auto& popups = eng::popups();
    if (!popups.has("UpdateRequiredPopup")) {
        eng::logInfo("an update is required (there is no UpdateRequiredPopup to show)");
        return;
    }
    if (shownPopup("UpdateRequiredPopup")) return;
    if (hideCurrentVisiblePopup) popups.hideCurrent(true);
    auto* p = popups.get("UpdateRequiredPopup");
    popups.setTargetCanvas(*p, eng::TargetCanvas::Default);
    popups.show(*p, instantAction);
    popups.setCurrent(*p);
}

void UpdateRequiredPopup::load(const eng::Props&) {
    updateButton_ = &eng::bindChild<eng::Button>(node(), "Container/UpdateButton");
    title_ = &eng::bindChild<eng::Label>(node(), "Container/Title");
    text_ = &eng::bindChild<eng::Label>(node(), "Container/Text");
    buttonLabel_ = &eng::bindChild<eng::Label>(node(), "Container/UpdateButton/Label");
}

void UpdateRequiredPopup::onCreate() {
    title_->setText(util::localizeOrSrc("label_UpdateRequiredTitle"));
    text_->setText(util::localizeOrSrc("label_UpdateRequiredText"));
    buttonLabel_->setText(util::localizeOrSrc("label_UpdateRequiredButton"));
}

void UpdateRequiredPopup::onEnable() {
    if (auto* b = updateButton_.get()) click_ = b->onClick.connect([this] { OnClickUpdate(); });
}

void UpdateRequiredPopup::onDisable() { click_.reset(); }

void UpdateRequiredPopup::OnClickUpdate() {
    if (storePageUrl.empty()) {
        eng::logError("there is no store page to open");
        return;
    }
    platform::services().device().openUrl(storePageUrl);
}

void registerServiceComponents() {
    eng::ComponentRegistry::add<UpdateRequiredPopup>("UpdateRequiredPopup");
    eng::ComponentRegistry::add<SaveSyncPopup>("SaveSyncPopup");
    eng::ComponentRegistry::add<SaveSyncWidget>("SaveSyncWidget");
    eng::ComponentRegistry::add<BackendTestPanel>("BackendTestPanel");
    eng::ComponentRegistry::add<AttributionStarter>("AttributionStarter");
    eng::ComponentRegistry::add<AttributionConnector>("AttributionConnector");
    eng::ComponentRegistry::add<AnalyticsStarter>("AnalyticsStarter");
}

}  // namespace quorbel::qarn::services
