/*
 * Fills a title and a text label, once at creation, from two keys that the template must supply.
 */
#include "core/popups/message_popup.hpp"

#include "engine/locale/localisation.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/label.hpp"

namespace quorbel::qarn::services {

void MessagePopup::load(const eng::Props& props) {
    PopupClosing::load(props);
    titleKey_ = props.require<std::string>("titleKey");
    textKey_ = props.require<std::string>("textKey");
    title_ = &eng::bindChild<eng::Label>(node(), "Title");
    text_ = &eng::bindChild<eng::Label>(node(), "Text");
}

void MessagePopup::onCreate() {
    PopupClosing::onCreate();
    auto& l = eng::localisation();
    // A key without a translation is shown as it stands: the player would read
    // label_NoInternetTitle, not an empty title.
    title_->setText(l.find(titleKey_).value_or(titleKey_));
    text_->setText(l.find(textKey_).value_or(textKey_));
}

}  // namespace quorbel::qarn::services
