/*
 * Puts up the no-connection and update-required popups, and sends the player to the store page
 * from the second. Both show calls can return null, with a log line when the template is missing,
 * so a caller that uses the result has to check it. For the update popup, load binds the children,
 * onCreate writes their texts and SetButtonCallbacks connects the button, whose connection lasts
 * until onDisable.
 */
#include "core/popups/service_popups.hpp"

#include "core/util/util.hpp"
#include "engine/core/log.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "platform/services.hpp"

namespace quorbel::qarn::services {

// Starts empty; while it is empty, a tap on the update button only logs an error and the popup
// stays as it is.
std::string UpdateRequiredPopup::storePageUrl;

NoInternetPopup* NoInternetPopup::ShowIfNeeded() {
    auto* popup = BasePopup::ShowIfNeeded();
    if (!popup) eng::logInfo("no network connection (there is no NoInternetPopup to show)");
    return popup;
}

UpdateRequiredPopup* UpdateRequiredPopup::Show(bool hideCurrentVisiblePopup, bool instantAction,
                                               TargetCanvases targetCanvas) {
    auto& popups = eng::popups();
    // Checked before anything else is touched, so a missing template leaves the popup on screen
    // alone.
    if (!popups.has(className)) {
        eng::logInfo("an update is required (there is no UpdateRequiredPopup to show)");
        return nullptr;
    }
    // Asked again while it is up (the loading screen and the backend both may): the one stays.
    if (auto* current = popups.current(); current && current->popupName() == className)
        return current->node().component<UpdateRequiredPopup>();
    // Reached only when the current popup is another one or there is none.
    return BasePopup::Show(hideCurrentVisiblePopup, instantAction, targetCanvas);
}

void UpdateRequiredPopup::load(const eng::Props& props) {
    PopupClosing::load(props);
    updateButton_ = &eng::bindChild<eng::Button>(node(), "Container/UpdateButton");
    title_ = &eng::bindChild<eng::Label>(node(), "Container/Title");
    text_ = &eng::bindChild<eng::Label>(node(), "Container/Text");
    buttonLabel_ = &eng::bindChild<eng::Label>(node(), "Container/UpdateButton/Label");
}

void UpdateRequiredPopup::onCreate() {
    BasePopup::onCreate();
    title_->setText(util::localizeOrSrc("label_UpdateRequiredTitle"));
    text_->setText(util::localizeOrSrc("label_UpdateRequiredText"));
    buttonLabel_->setText(util::localizeOrSrc("label_UpdateRequiredButton"));
}

void UpdateRequiredPopup::SetButtonCallbacks() {
    PopupClosing::SetButtonCallbacks();
    // The handler keeps a raw this, which is why onDisable resets the connection.
    if (auto* b = updateButton_.get()) click_ = b->onClick.connect([this] { OnClickUpdate(); });
}

void UpdateRequiredPopup::onDisable() {
    PopupClosing::onDisable();
    click_.reset();
}

void UpdateRequiredPopup::OnClickUpdate() {
    if (storePageUrl.empty()) {
        eng::logError("there is no store page to open");
        return;
    }
    platform::services().device().openUrl(storePageUrl);
}

}  // namespace quorbel::qarn::services
