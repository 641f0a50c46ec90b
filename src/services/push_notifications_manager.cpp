#include "services/push_notifications_manager.hpp"

namespace quorbel::qarn::services {

void PushNotificationsManager::onCreate() {
    // PENDING
}

}  // namespace quorbel::qarn::services
