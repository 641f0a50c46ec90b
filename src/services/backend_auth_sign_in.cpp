#include "services/backend_auth_sign_in.hpp"

#include "services/backend_auth_system.hpp"

namespace quorbel::qarn::services {

void BackendAuthSignIn::StartAuth() { backend_.StartAuth(); }
bool BackendAuthSignIn::isAuthCompleted() const { return backend_.isAuthCompleted; }
bool BackendAuthSignIn::IsForcedUpdateAvailable() const { return backend_.IsForcedUpdateAvailable(); }
const std::string& BackendAuthSignIn::backendAccountId() const { return backend_.backendAccountId(); }
bool BackendAuthSignIn::IsSocialLoggedIn() const { return backend_.IsSocialLoggedIn; }
bool BackendAuthSignIn::IsStoreAccountLoggedIn() const { return backend_.IsStoreAccountLoggedIn; }

}  // namespace quorbel::qarn::services
