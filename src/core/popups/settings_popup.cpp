/*
 * Connects the settings screen to the sound system, the notification preference, the legal pages,
 * the language popup and the sign-in services. Children are bound in load, clicks and signals are
 * wired in onEnable, and onStart gives the switchers their getters and setters and fills in the
 * version and user id. Account linking is only requested here, by signal; the answer comes back as
 * OnBackendLink, which redraws the account buttons from the sign-in state. That redraw also runs
 * on enabling and on a language change, and each time it starts a routine that evens out the two
 * label sizes.
 */
#include "core/popups/settings_popup.hpp"

#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/backend_sign_in.hpp"
#include "core/inject_service.hpp"
#include "core/launch/options.hpp"
#include "core/notifications_preference.hpp"
#include "core/popups/change_language_popup.hpp"
#include "core/popups/legal_pages.hpp"
#include "core/popups/settings_signals.hpp"
#include "core/sound_system.hpp"
#include "core/ui/interaction.hpp"
#include "core/ui/two_state_button.hpp"
#include "core/util/util.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/locale/localisation.hpp"
#include "engine/scene/bind.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"

namespace quorbel::qarn::ui {

namespace {
// Null while there is no app configuration, so the injector is not asked before then. Callers must
// handle null: the account buttons then read as not linked and the user id is left blank.
const BackendSignIn* backend() { return AppInfo::conf() ? app::InjectService::Get<BackendSignIn>() : nullptr; }
}  // namespace

void SettingsPopup::load(const eng::Props& props) {
    PopupClosing::load(props);
    auto& root = node();
    musicSwitcher_ = &eng::bindChild<TwoStateButton>(root, "MusicSwitcher");
    sfxSwitcher_ = &eng::bindChild<TwoStateButton>(root, "SfxSwitcher");
    notificationsSwitcher_ = &eng::bindChild<TwoStateButton>(root, "NotificationsSwitcher");
    supportButton = &eng::bindChild<eng::Button>(root, "SupportButton");
    notificationsButton = &eng::bindChild<eng::Button>(root, "NotificationsButton");
    privacyPolicyButton = &eng::bindChild<eng::Button>(root, "PrivacyPolicyButton");
    termsOfServiceButton = &eng::bindChild<eng::Button>(root, "TermsOfServiceButton");
    languageButton = &eng::bindChild<eng::Button>(root, "LanguageButton");
    socialButton = &eng::bindChild<eng::Button>(root, "SocialButton");
    storeAccountButton = &eng::bindChild<eng::Button>(root, "StoreAccountButton");
    socialButtonLabel = &eng::bindChild<eng::Label>(root, "Container/SocialButton/Label");
    storeAccountButtonLabel = &eng::bindChild<eng::Label>(root, "Container/StoreAccountButton/Label");
    buildVersionLabel = &eng::bindChild<eng::Label>(root, "BuildVersionLabel");
    userIdLabel = &eng::bindChild<eng::Label>(root, "UserIdLabel");
    // A settings popup the player cannot close would trap them.
    eng::bindChild<eng::Button>(root, "CloseButton");
}

// Adds nothing of its own: this popup's buttons are wired in onEnable, beside the clear that keeps
// the list to one set.
void SettingsPopup::SetButtonCallbacks() { PopupClosing::SetButtonCallbacks(); }

void SettingsPopup::onEnable() {
    PopupClosing::onEnable();
    // Emptied before wiring, so that enabling again does not pile a second set of connections onto
    // the first.
    clicks_.clear();
    // A button whose handle is empty is skipped, and every connection made goes into clicks_, so
    // onDisable can drop them together.
    auto wire = [this](eng::Handle<eng::Button>& b, std::function<void()> fn) {
        if (auto* button = b.get()) clicks_.push_back(button->onClick.connect(std::move(fn)));
    };
    wire(supportButton, [] {});
    wire(notificationsButton, [] {});
    wire(privacyPolicyButton, [] {
        SoundSystem::PlaySound("common_Click_Sound");
        LegalPages::open(LegalPages::privacyPolicyUrl());
    });
    wire(termsOfServiceButton, [] {
        SoundSystem::PlaySound("common_Click_Sound");
        LegalPages::open(LegalPages::termsOfServiceUrl());
    });
    wire(languageButton, [] {
        SoundSystem::PlaySound("common_Click_Sound");
        ChangeLanguagePopup::Show(true, true, TargetCanvases::Default);
    });
    wire(socialButton, [] {
        // Input is blocked before the signal goes out, so a service that answers during the
        // dispatch finds the block already in place. This class does not lift the block itself.
        Interaction::BlockUserInputWithThrobber();
        SoundSystem::PlaySound("common_Click_Sound");
        services::OnSocialLogin::dispatch();
    });
    wire(storeAccountButton, [] {
        Interaction::BlockUserInputWithThrobber();
        SoundSystem::PlaySound("common_Click_Sound");
        services::OnStoreAccountLogin::dispatch();
    });
    // The kind of link is ignored, because InitAccountButtons reads both sign-in states again.
    listen<services::OnBackendLink>([this](services::Authtypes) { InitAccountButtons(); });
    listen<eng::LanguageChangedSignal>([this](const std::string&) { localiseTexts(); });
    localiseTexts();
}

void SettingsPopup::onDisable() {
    PopupClosing::onDisable();
    clicks_.clear();
}

void SettingsPopup::onStart() {
    auto* sound = AppInfo::soundSystem();
    // Without a sound system the music and effects switchers are left unconfigured. The lambdas
    // keep the raw pointer, so the sound system has to outlive the switchers' use of them.
    if (sound) {
        musicSwitcher_->config([sound] { return sound->isBgMusicOn(); }, [sound](bool on) { sound->setBgMusicOn(on); });
        sfxSwitcher_->config([sound] { return sound->isSFXOn(); }, [sound](bool on) { sound->setSFXOn(on); });
    }
    notificationsSwitcher_->config([] { return app::notificationsOn(); }, [](bool on) { app::setNotificationsOn(on); });
    InitAccountButtons();
    buildVersionLabel->setText("Build Version: " + std::string(app::versionText()));
    auto* b = backend();
    userIdLabel->setText("User ID: " + (b ? b->backendAccountId() : std::string()));
}

// Each account is judged separately: a linked one gets the "logged" text and a button that cannot
// be pressed, the other keeps its login text and stays pressable. With only the social account
// linked, just the social button is disabled.
void SettingsPopup::InitAccountButtons() {
    auto* b = backend();
    const bool social = b && b->IsSocialLoggedIn();
    const bool store = b && b->IsStoreAccountLoggedIn();
    socialButton->interactable = !social;
    storeAccountButton->interactable = !store;
    socialButtonLabel->setText(util::localizeOrSrc(social ? SOCIAL_LOGGED_LABEL : SOCIAL_LOGIN_LABEL));
    storeAccountButtonLabel->setText(
        util::localizeOrSrc(store ? STORE_ACCOUNT_LOGGED_LABEL : STORE_ACCOUNT_LOGIN_LABEL));
    // Started after both texts are set, since the sizes it compares depend on them.
    startRoutine(SetSameFontSizeRoutine());
}

// Waits three frames for the labels to be laid out with their new texts, then gives both the
// smaller of the two shown sizes. If they come out at 30 and 24, both end at 24.
eng::Task<> SettingsPopup::SetSameFontSizeRoutine() {
    for (int i = 0; i < 3; ++i) co_await eng::nextFrame();
    auto* a = socialButtonLabel.get();
    auto* b = storeAccountButtonLabel.get();
    // Looked at again after the wait, because the labels may have gone during those frames.
    if (!a || !b) co_return;
    const float sa = a->shownSize(), sb = b->shownSize();
    if (sa == sb) co_return;
    const float smaller = std::min(sa, sb);
    for (auto* l : {a, b}) {
        l->style.size = smaller;
        // Automatic sizing is switched off so that it cannot override the common size just set.
        l->style.autoSize = false;
    }
}

void SettingsPopup::localiseTexts() {
    // The fixed texts follow the language themselves (LocalizedText); the account labels are chosen here.
    if (socialButtonLabel) InitAccountButtons();
}

}  // namespace quorbel::qarn::ui
