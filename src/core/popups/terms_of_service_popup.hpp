#pragma once
// The terms of service, shown once before the first game. A caller may rely on this: its confirm
// button reports which of the two legal pages were opened, remembers the answer on the device
// and hides the popup; the page buttons open the pages and leave it open.

#include "core/popups/base_popup.hpp"
#include "engine/fwd.hpp"

namespace quorbel::qarn::ui {

class TermsOfServicePopup : public BasePopup<TermsOfServicePopup> {
public:
    static constexpr std::string_view className = "TermsOfServicePopup";

    void load(const eng::Props& props) override;
    void ConfirmButtonClickHandler();
    void TermsOfServiceButtonClickHandler();
    void PrivacyPolicyButtonClickHandler();
    /// Kept for the loading screen's earlier name of confirming.
    void confirm() { ConfirmButtonClickHandler(); }

    bool isTOSButtonPressed = false;
    bool isPPButtonPressed = false;

protected:
    void onCreate() override;
    void onDisable() override;

private:
    eng::Handle<eng::Button> termsOfServiceButton, privacyPolicyButton, confirmButton;
    std::vector<eng::Connection> clicks_;
};

}  // namespace quorbel::qarn::ui
