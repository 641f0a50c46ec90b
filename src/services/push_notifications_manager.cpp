#include "services/push_notifications_manager.hpp"

#include "core/const.hpp"
#include "engine/core/preferences.hpp"

namespace quorbel::qarn::services {

void PushNotificationsManager::onCreate() {
    // PENDING
}

bool PushNotificationsManager::IsOn() {
    auto& prefs = eng::preferences();
    if (!prefs.has(app::Prefs::NOTIFICATIONS_PREFS_KEY)) {
        SetOn(true);
        return true;
    }
    return prefs.getInt(app::Prefs::NOTIFICATIONS_PREFS_KEY) == 1;
}

void PushNotificationsManager::SetOn(bool on) {
    eng::preferences().setInt(app::Prefs::NOTIFICATIONS_PREFS_KEY, on ? 1 : 0);
    eng::preferences().save();
}

}  // namespace quorbel::qarn::services
