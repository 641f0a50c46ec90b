#pragma once
// The settings: music, sound effects and reminders on and off, the language, the two legal
// pages, linking the account to a social network or the store account, and the build version
// and account id. Every opening is a fresh instance, so everything is set up afresh; a link that
// completes while it is open refreshes the account buttons.

#include <vector>

#include "core/popups/base_popup.hpp"
#include "engine/fwd.hpp"

namespace quorbel::qarn::ui {

class TwoStateButton;

class SettingsPopup : public BasePopup<SettingsPopup> {
public:
    static constexpr std::string_view className = "SettingsPopup";
    static constexpr std::string_view SOCIAL_LOGGED_LABEL = "label_SocialLogged";
    static constexpr std::string_view SOCIAL_LOGIN_LABEL = "label_SocialLogin";
    static constexpr std::string_view STORE_ACCOUNT_LOGGED_LABEL = "label_StoreAccountLogged";
    static constexpr std::string_view STORE_ACCOUNT_LOGIN_LABEL = "label_StoreAccountLogin";

    void load(const eng::Props& props) override;
    void InitAccountButtons();

    TwoStateButton* musicSwitcher() const { return musicSwitcher_.get(); }
    TwoStateButton* sfxSwitcher() const { return sfxSwitcher_.get(); }
    TwoStateButton* notificationsSwitcher() const { return notificationsSwitcher_.get(); }

protected:
    void onEnable() override;
    void onStart() override;
    void onDisable() override;
    void SetButtonCallbacks() override;

private:
    eng::Task<> SetSameFontSizeRoutine();
    void localiseTexts();

    eng::Handle<TwoStateButton> musicSwitcher_, sfxSwitcher_, notificationsSwitcher_;
    eng::Handle<eng::Button> supportButton, notificationsButton, privacyPolicyButton, termsOfServiceButton,
        languageButton, socialButton, storeAccountButton;
    eng::Handle<eng::Label> socialButtonLabel, storeAccountButtonLabel, buildVersionLabel, userIdLabel;
    std::vector<eng::Connection> clicks_;
};

}  // namespace quorbel::qarn::ui
