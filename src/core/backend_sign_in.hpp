#pragma once
// What the core's views ask of the backend sign-in: the loading screen starts it, waits for it
// and shows the account id; the settings show the id and which account links are made. The
// backend answers while its registration (`app::Registration<BackendSignIn>`) lives, so no folder
// below the services includes them; the composition root makes it beside the backend. A caller
// may rely on this: with nothing registered there is no account to show.

#include <string>

namespace quorbel::qarn {

class BackendSignIn {
public:
    virtual ~BackendSignIn() = default;

    /// Signs in with the device id; the answers come over later frames.
    virtual void StartAuth() = 0;
    /// Opens once the first listing and the remote configuration have answered or failed.
    virtual bool isAuthCompleted() const = 0;
    virtual bool IsForcedUpdateAvailable() const = 0;
    /// The signed-in account's id; empty before the sign-in.
    virtual const std::string& backendAccountId() const = 0;
    virtual bool IsSocialLoggedIn() const = 0;
    virtual bool IsStoreAccountLoggedIn() const = 0;
};

}  // namespace quorbel::qarn
