#pragma once
// The backend's answer to the core's questions about the sign-in (`core/backend_sign_in.hpp`),
// read from the backend system and registered for as long as this object lives; the composition
// root makes it beside the backend.

#include <string>

#include "core/backend_sign_in.hpp"
#include "core/inject_service.hpp"

namespace quorbel::qarn::services {

class BackendAuthSystem;

class BackendAuthSignIn final : public BackendSignIn {
public:
    explicit BackendAuthSignIn(BackendAuthSystem& backend) : backend_(backend) {}
    BackendAuthSignIn(const BackendAuthSignIn&) = delete;
    BackendAuthSignIn& operator=(const BackendAuthSignIn&) = delete;

    void StartAuth() override;
    bool isAuthCompleted() const override;
    bool IsForcedUpdateAvailable() const override;
    const std::string& backendAccountId() const override;
    bool IsSocialLoggedIn() const override;
    bool IsStoreAccountLoggedIn() const override;

private:
    BackendAuthSystem& backend_;
    app::Registration<BackendSignIn> registration_{this};
};

}  // namespace quorbel::qarn::services
