#pragma once
// Sign-in with a social network, or with the device's store account. The answer comes on a
// later frame, on the main thread: a token and a user id, a cancellation by the player, or a
// failure with a reason. While the provider's own screen covers the game, the hide-game
// callback hears false, then true again. The client is readied once a run, then told of each
// activation of the game.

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
    /// Asks the store account for a server auth code (the result's token), on its own screen.
    virtual void loginStoreAccount(std::function<void(const SocialLoginResult&)> answer) = 0;
    virtual bool loggedIn() = 0;
    virtual void logout() = 0;
    /// Whether the client is ready; it is not until `initialize` has answered.
    virtual bool initialized() = 0;
    /// Readies the client; `done` is called once the attempt ended, ready or not.
    virtual void initialize(std::function<void()> done) = 0;
    /// Tells the network the game came to the front (its install and activity reports).
    virtual void activateApp() = 0;

    /// Told false when the network's screen hides the game and true when the game shows again.
    void setHideGameCallback(std::function<void(bool isGameShown)> callback) { hideGame_ = std::move(callback); }

protected:
    void gameShown(bool shown) const {
        if (hideGame_) hideGame_(shown);
    }

private:
    std::function<void(bool)> hideGame_;
};

}  // namespace quorbel::qarn::platform
