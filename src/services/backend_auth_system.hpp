#pragma once
// The backend sign-in: silent device sign-in, remote configuration and the choice between the
// local and the cloud save. The loading screen starts it and waits for isAuthCompleted; the
// game scene waits until the save choice is settled, which it learns through onRemoteGSDBChecked.

#include <functional>
#include <string>

namespace quorbel::qarn::services {

class BackendAuthSystem {
public:
    /// The social-network and store accounts are linked to the backend account.
    bool IsSocialLoggedIn = false;
    bool IsStoreAccountLoggedIn = false;
    /// True once the sign-in flow has settled.
    bool isAuthCompleted = false;
    /// Called when the choice between the local and the cloud save is settled.
    std::function<void()> onRemoteGSDBChecked;

    /// Cleans old save files, clears the forced-update flag and starts the silent sign-in.
    void StartAuth();
    /// The remote configuration's forced-update list does not hold the running version.
    bool IsForcedUpdateAvailable() const;
    /// The save is ready: compares it with the cloud copy, settling the choice unless a newer
    /// cloud save must be fetched first.
    void GSDBIsReadyHandler();
    /// The backend account id after sign-in ("" before).
    const std::string& backendAccountId() const { return accountId_; }

private:
    std::string accountId_;
};

}  // namespace quorbel::qarn::services
