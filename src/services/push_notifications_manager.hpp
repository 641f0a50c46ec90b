#pragma once
// Local notifications: schedules the game's reminders on the "default" channel and answers
// whether notifications are switched on. The game scene adds it once the game is configured.

#include "engine/scene/component.hpp"

namespace quorbel::qarn::services {

struct PushNotificationsConfig {};

class PushNotificationsManager : public eng::Component {
public:
    const PushNotificationsConfig* _config = nullptr;

    /// The preference "notificationsOn" is 1; a missing key is taken as on and written so.
    static bool IsOn();
    static void SetOn(bool on);

protected:
    void onCreate() override;
};

}  // namespace quorbel::qarn::services
