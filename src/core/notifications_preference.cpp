/*
 * Stores the reminder choice as an integer, 1 or 0, and saves after each write.
 */
#include "core/notifications_preference.hpp"

#include "core/const.hpp"
#include "engine/core/preferences.hpp"

namespace quorbel::qarn::app {

bool notificationsOn() {
    auto& prefs = eng::preferences();
    // The first read writes the default; later, a stored value other than 1 reads as off.
    if (!prefs.has(Prefs::NOTIFICATIONS_PREFS_KEY)) {
        prefs.setInt(Prefs::NOTIFICATIONS_PREFS_KEY, 1);
        prefs.save();
        return true;
    }
    return prefs.getInt(Prefs::NOTIFICATIONS_PREFS_KEY) == 1;
}

void setNotificationsOn(bool on) {
    eng::preferences().setInt(Prefs::NOTIFICATIONS_PREFS_KEY, on ? 1 : 0);
    eng::preferences().save();
}

}  // namespace quorbel::qarn::app
