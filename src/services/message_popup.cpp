/*
 * Shows the player a fixed message and lets other code raise a popup by name. load keeps the text
 * keys and binds the labels, and onCreate then writes the words into them, so load has to run
 * first. showOnce is static, touches no instance and goes only through the popup manager.
 */
#include "services/message_popup.hpp"

#include "engine/core/log.hpp"
#include "engine/locale/localisation.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/label.hpp"

namespace quorbel::qarn::services {

void MessagePopup::load(const eng::Props& props) {
    titleKey_ = props.require<std::string>("titleKey");
    textKey_ = props.require<std::string>("textKey");
    title_ = &eng::bindChild<eng::Label>(node(), "Title");
    text_ = &eng::bindChild<eng::Label>(node(), "Text");
}

void MessagePopup::onCreate() {
    auto& l = eng::localisation();
    // A key with no translation is shown as it stands, so the label is not left blank.
    title_->setText(l.find(titleKey_).value_or(titleKey_));
    text_->setText(l.find(textKey_).value_or(textKey_));
}

bool MessagePopup::showOnce(const std::string& popupName, bool hideCurrentVisiblePopup, bool instantAction) {
    auto& popups = eng::popups();
    // A popup that is already current counts as success and is not shown again.
    if (auto* current = popups.current(); current && current->popupName() == popupName) return true;
    auto* popup = popups.has(popupName) ? popups.get(popupName) : nullptr;
    if (!popup) {
        eng::logError("there is no {} to show", popupName);
        return false;
    }
    if (hideCurrentVisiblePopup) popups.hideCurrent(true);
    popups.show(*popup, instantAction);
    popups.setCurrent(*popup);
    return true;
}

}  // namespace quorbel::qarn::services
