#pragma once
// Sign-in with a social network. The answer comes on a later frame, on the main thread:
// a token and a user id, a cancellation by the player, or a failure with a reason.

#include <functional>
#include <string>

namespace quorbel::qarn::platform {

struct SocialLoginResult {
    enum class Outcome { Success, Cancelled, Failed };
    Outcome outcome = Outcome::Failed;
    std::string userId, token, name;
    std::string error;
};

class SocialLogin {
public:
    virtual ~SocialLogin() = default;
    virtual void login(std::function<void(const SocialLoginResult&)> answer) = 0;
    virtual bool loggedIn() = 0;
    virtual void logout() = 0;
};

}  // namespace quorbel::qarn::platform
