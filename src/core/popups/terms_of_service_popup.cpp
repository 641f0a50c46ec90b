/*
 * Runs the terms popup from its three buttons: two open a legal page and note that they did, the
 * third confirms. The clicks are connected in onCreate and dropped in onDisable. Confirming is
 * what writes the preference the loading screen tests before it shows this popup at all.
 */
#include "core/popups/terms_of_service_popup.hpp"

#include "core/const.hpp"
#include "core/game_play_statistics.hpp"
#include "core/popups/legal_pages.hpp"
#include "engine/core/preferences.hpp"
#include "engine/scene/bind.hpp"
#include "engine/ui/button.hpp"

namespace quorbel::qarn::ui {

void TermsOfServicePopup::load(const eng::Props& props) {
    PopupClosing::load(props);
    termsOfServiceButton = &eng::bindChild<eng::Button>(node(), "TermsOfServiceButton");
    privacyPolicyButton = &eng::bindChild<eng::Button>(node(), "PrivacyPolicyButton");
    confirmButton = &eng::bindChild<eng::Button>(node(), "ConfirmButton");
}

void TermsOfServicePopup::onCreate() {
    BasePopup::onCreate();
    clicks_.push_back(termsOfServiceButton->onClick.connect([this] { TermsOfServiceButtonClickHandler(); }));
    clicks_.push_back(privacyPolicyButton->onClick.connect([this] { PrivacyPolicyButtonClickHandler(); }));
    clicks_.push_back(confirmButton->onClick.connect([this] { ConfirmButtonClickHandler(); }));
}

void TermsOfServicePopup::onDisable() {
    PopupClosing::onDisable();
    clicks_.clear();
}

void TermsOfServicePopup::TermsOfServiceButtonClickHandler() {
    // Set on the first press and never cleared here, so the report says whether the page was
    // opened, not how often.
    isTOSButtonPressed = true;
    LegalPages::open(LegalPages::termsOfServiceUrl());
}

void TermsOfServicePopup::PrivacyPolicyButtonClickHandler() {
    isPPButtonPressed = true;
    LegalPages::open(LegalPages::privacyPolicyUrl());
}

void TermsOfServicePopup::ConfirmButtonClickHandler() {
    services::GamePlayStatistics::TermsOfServicePopup(isTOSButtonPressed, isPPButtonPressed);
    // Stored before the hide starts, so the answer is already recorded while the popup is still
    // animating away. Any value other than 0 makes the loading screen skip the terms at the next
    // start.
    eng::preferences().setInt(app::Prefs::TERMS_OF_SERVICE_WAS_SHOWN, 1);
    PlayHideAnimation();
}

}  // namespace quorbel::qarn::ui
