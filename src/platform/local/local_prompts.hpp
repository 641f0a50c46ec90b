#pragma once
// The stand-ins that ask the player something: the notification permission, the review flow
// and the social and store-account sign-ins (both under the "socialLogin" switches). Each takes "answer" from its
// switches: "ask" shows a marked sheet, "accept" or "cancel" answer by themselves (for scripts), "fail" fails;
// "delaySeconds" makes it slow. What was decided is kept in the services folder (permissions.json, social.json).

#include <optional>

#include "platform/local/service_sheet.hpp"
#include "platform/local/services_folder.hpp"
#include "platform/notification_permission.hpp"
#include "platform/review_flow.hpp"
#include "platform/social_login.hpp"

namespace quorbel::qarn::platform {

/// How a prompt is answered, from its switches.
enum class PromptAnswer { Ask, Accept, Cancel, Fail };
PromptAnswer promptAnswer(ServicesFolder& folder, std::string_view service);

class LocalNotificationPermission : public NotificationPermission {
public:
    explicit LocalNotificationPermission(ServicesFolder& folder) : folder_(folder) {}
    Permission state() override;
    void request(std::function<void(bool granted)> answer) override;

private:
    void decide(bool granted);
    ServicesFolder& folder_;
    // The player's answer when the disk could not keep it: it holds until the game ends.
    std::optional<bool> unkept_;
};

class LocalReviewFlow : public ReviewFlow {
public:
    explicit LocalReviewFlow(ServicesFolder& folder) : folder_(folder) {}
    void requestReviewFlow(std::function<void(std::string error)> answer) override;
    void launchReviewFlow(std::function<void(std::string error)> answer) override;

private:
    ServicesFolder& folder_;
};

class LocalSocialLogin : public SocialLogin {
public:
    explicit LocalSocialLogin(ServicesFolder& folder) : folder_(folder) {}
    void login(std::function<void(const SocialLoginResult&)> answer) override;
    void loginStoreAccount(std::function<void(const SocialLoginResult&)> answer) override;
    bool loggedIn() override;
    void logout() override;
    bool initialized() override { return initialized_; }
    void initialize(std::function<void()> done) override;
    void activateApp() override;

private:
    void ask(SheetRequest sheet, std::string_view failure, std::function<void(const SocialLoginResult&)> answer);
    SocialLoginResult signIn();
    ServicesFolder& folder_;
    bool initialized_ = false;
};

}  // namespace quorbel::qarn::platform
