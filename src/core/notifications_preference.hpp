#pragma once
// The player's choice of reminders, the preference "notificationsOn": the settings switch writes
// it and the reminders (`services::PushNotificationsManager::IsOn`, `SetOn`) read it. It is kept
// in core, below both.

namespace quorbel::qarn::app {

/// Written as on when missing.
bool notificationsOn();
void setNotificationsOn(bool on);

}  // namespace quorbel::qarn::app
