#include "core/popups/terms_of_service_popup.hpp"

#include "core/const.hpp"
#include "core/util/util.hpp"
#include "engine/core/preferences.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "services/game_play_statistics.hpp"

namespace quorbel::qarn::ui {

void TermsOfServicePopup::load(const eng::Props&) {
    confirm_ = &eng::bindChild<eng::Button>(node(), "ConfirmButton");
    title_ = &eng::bindChild<eng::Label>(node(), "Title");
    text_ = &eng::bindChild<eng::Label>(node(), "Text");
    confirmLabel_ = &eng::bindChild<eng::Label>(node(), "Container/ConfirmButton/Label");
}

void TermsOfServicePopup::onCreate() {
    title_->setText(util::localizeOrSrc("label_TermsTitle"));
    text_->setText(util::localizeOrSrc("label_TermsText"));
    confirmLabel_->setText(util::localizeOrSrc("label_TermsAccept"));
}

void TermsOfServicePopup::onEnable() {
    if (auto* b = confirm_.get()) click_ = b->onClick.connect([this] { confirm(); });
}

void TermsOfServicePopup::onDisable() { click_.reset(); }

void TermsOfServicePopup::confirm() {
    eng::preferences().setInt(app::Prefs::TERMS_OF_SERVICE_WAS_SHOWN, 1);
    services::GamePlayStatistics::TermsOfServicePopup(false, false);
    if (auto* popup = node().component<eng::Popup>()) eng::popups().hide(*popup, false);
}

}  // namespace quorbel::qarn::ui
