#pragma once
// Local reminders: scheduled on the "default" channel each time the game loses focus, and all
// cancelled at every focus change, so a returning player never sees a stale one and delays
// count from the moment of leaving. Reminders that would fire inside the daily quiet hours are
// moved to their end; of those moved, only the latest is kept.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"

namespace quorbel::qarn::services {

struct TimeData {
    int Hours = 0, Minutes = 0;
};

/// One configured reminder; `kind` "energy" and "specialEvent" compute their own delay.
struct PushNotification {
    std::string name, kind = "plain";
    float Minutes = 0;
    std::string Title, Description;
    bool IsAvailable = true;
    float addedMinutes = 0;
    int MinEnergyForNotification = 40;
    int index = 0;
    float AllMinutes() const { return Minutes + addedMinutes; }
};

struct PushNotificationsConfig {
    TimeData TimeStart, TimeFinish;
    std::vector<PushNotification> PushNotifications;
    float MinMinutesForRegistrationPush = 1;
    /// Reads config/pushNotifications.json.
    static PushNotificationsConfig fromJson(const std::string& text);
};

class PushNotificationsManager : public eng::Component {
public:
    static constexpr const char* CHANNEL_ID = "default";
    const PushNotificationsConfig* _config = nullptr;

    /// The preference "notificationsOn"; written as on when missing.
    static bool IsOn();
    static void SetOn(bool on);
    /// Minutes to move a reminder planned `minutes` from now out of the quiet hours (0: none).
    static int QuietHoursShift(const TimeData& start, const TimeData& finish, int localMinuteOfDay, float minutes);
    void CreateNotifications();
    void OnApplicationFocus(bool hasFocus);

protected:
    /// Registers itself with the registry, where views find the notification service.
    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;

private:
    void prepare(PushNotification& reminder);
    bool ready_ = false;
};

}  // namespace quorbel::qarn::services
