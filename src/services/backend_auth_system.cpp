#include "services/backend_auth_system.hpp"

namespace quorbel::qarn::services {

void BackendAuthSystem::StartAuth() {
    isAuthCompleted = true;  // PENDING
}

bool BackendAuthSystem::IsForcedUpdateAvailable() const {
    return false;  // PENDING
}

void BackendAuthSystem::GSDBIsReadyHandler() {
    if (onRemoteGSDBChecked) onRemoteGSDBChecked();  // PENDING
}

}  // namespace quorbel::qarn::services
