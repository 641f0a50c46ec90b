/*
 * Turns the configured reminders into local notifications whenever the application loses focus.
 * OnApplicationFocus clears what was scheduled and calls CreateNotifications, which copies each
 * reminder, lets prepare work out its delay and availability, asks QuietHoursShift for a move, and
 * hands the survivors to the platform. The configuration is read through a pointer held from
 * outside and is not modified, so each run starts from the configured values. Focus changes are
 * ignored until onCreate has made the channel.
 */
#include "services/push_notifications_manager.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <cmath>

#include "core/active_events.hpp"
#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/const.hpp"
#include "core/inject_service.hpp"
#include "core/notifications_preference.hpp"
#include "core/restore_energy_time_consumer.hpp"
#include "core/util/util.hpp"
#include "engine/app/app_signals.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/core/preferences.hpp"
#include "platform/services.hpp"
#include "state/game_state.hpp"

namespace quorbel::qarn::services {

using nlohmann::json;

// Both quiet-hour times, the reminder list, and each reminder's name, title and description are
// required: json throws when one is missing. The other fields fall back to the defaults given
// here.
PushNotificationsConfig PushNotificationsConfig::fromJson(const std::string& text) {
    const auto j = json::parse(text);
    PushNotificationsConfig c;
    c.TimeStart = {j.at("TimeStart").at("Hours").get<int>(), j.at("TimeStart").at("Minutes").get<int>()};
    c.TimeFinish = {j.at("TimeFinish").at("Hours").get<int>(), j.at("TimeFinish").at("Minutes").get<int>()};
    c.MinMinutesForRegistrationPush = j.value("MinMinutesForRegistrationPush", 1.0f);
    for (const auto& r : j.at("PushNotifications")) {
        PushNotification p;
        p.name = r.at("name").get<std::string>();
        p.kind = r.value("kind", "plain");
        p.Minutes = r.value("Minutes", 0.0f);
        p.Title = r.at("Title").get<std::string>();
        p.Description = r.at("Description").get<std::string>();
        p.IsAvailable = r.value("IsAvailable", true);
        p.MinEnergyForNotification = r.value("MinEnergyForNotification", 40);
        p.index = r.value("_index", 0);
        c.PushNotifications.push_back(std::move(p));
    }
    return c;
}

bool PushNotificationsManager::IsOn() { return app::notificationsOn(); }

void PushNotificationsManager::SetOn(bool on) { app::setNotificationsOn(on); }

// Works on minutes of the day. With quiet hours 22:00 to 08:00 (1320 to 480), at 21:30 (1290) and
// a delay of 60, the planned minute is 1350, which lies inside, so the result is (480 - 1350)
// wrapped into the day, 570 minutes: 22:30 moves to 08:00.
int PushNotificationsManager::QuietHoursShift(const TimeData& start, const TimeData& finish, int localMinuteOfDay,
                                              float minutes) {
    constexpr int DAY = 24 * 60;
    const int from = start.Hours * 60 + start.Minutes, to = finish.Hours * 60 + finish.Minutes;
    // Equal start and finish mean no quiet hours, not a whole day of them.
    if (from == to) return 0;
    // A part of a minute counts as a full one. The double modulo keeps the result in 0 to 1439
    // even when the sum is negative, since % keeps the sign in C++.
    const int planned = ((localMinuteOfDay + static_cast<int>(std::ceil(minutes))) % DAY + DAY) % DAY;
    const bool crossesMidnight = from > to;
    // The start belongs to the quiet hours and the finish does not, so a reminder planned exactly
    // at the finish stays where it is. A range over midnight is two pieces, hence the "or".
    const bool inside = crossesMidnight ? (planned >= from || planned < to) : (planned >= from && planned < to);
    if (!inside) return 0;
    return ((to - planned) % DAY + DAY) % DAY;
}

void PushNotificationsManager::onCreate() {
    app::InjectService::Bind<PushNotificationsManager>(this);
    platform::services().notifications().createChannel(CHANNEL_ID, "Default Channel", 4, "Generic notifications");
    // Reminders left by an earlier run of the game are dropped at startup, before any focus
    // change.
    platform::services().notifications().cancelAll();
    ready_ = true;
}

void PushNotificationsManager::onDestroy() {
    // The registry must not keep a manager that has gone.
    if (app::InjectService::Get<PushNotificationsManager>() == this)
        app::InjectService::Bind<PushNotificationsManager>(nullptr);
}

void PushNotificationsManager::onEnable() {
    listen<eng::ApplicationFocusSignal>(&PushNotificationsManager::OnApplicationFocus);
    // A pause only leaves a trace: the reminders follow the focus, which every pause also changes.
    listen<eng::ApplicationPauseSignal>([](bool paused) {
        eng::logInfo("PushNotificationsManager.OnApplicationPause: pauseStatus = {}", paused ? "True" : "False");
    });
}

void PushNotificationsManager::OnApplicationFocus(bool hasFocus) {
    eng::logInfo("PushNotificationsManager.OnApplicationFocus: hasFocus = {}", hasFocus ? "True" : "False");
    if (!ready_) return;
    // Runs for both directions of the change. On losing focus it must come before
    // CreateNotifications, which cancels nothing itself and numbers its notifications from 1 each
    // time.
    platform::services().notifications().cancelAll();
    if (!hasFocus) CreateNotifications();
}

// Changes the reminder it is given, so callers pass a copy. A "plain" reminder keeps its
// configured delay and availability; the other two kinds have both overwritten.
void PushNotificationsManager::prepare(PushNotification& r) {
    r.addedMinutes = 0;
    if (r.kind == "energy") {
        auto* gs = AppInfo::gameState();
        auto* conf = AppInfo::conf();
        if (!gs || !conf || !conf->restoreEnergyTimeConsumer) {
            r.IsAvailable = false;
            return;
        }
        const auto pp = gs->pp();
        r.IsAvailable = pp.energy < r.MinEnergyForNotification;
        const int perUnit = conf->restoreEnergyTimeConsumer->getInitSeconds();
        // The last unit is left out because the running timer covers the one now being restored.
        // With capacity 50, energy 30 and 120 seconds a unit, 19 units give 38 minutes; a timer
        // with 90 seconds left makes it 39.5.
        r.Minutes = static_cast<float>(perUnit * (pp.energyCapacity - pp.energy - 1)) / 60.0f;
        const auto timers = gs->getTimersByConsumerType(conf->restoreEnergyTimeConsumer->name());
        if (!timers.empty()) r.Minutes += static_cast<float>(timers.front().getRemainingSecs()) / 60.0f;
    } else if (r.kind == "specialEvent") {
        r.IsAvailable = false;
        auto* events = app::InjectService::Get<ActiveEvents>();
        if (!events) return;
        const auto cycles = events->GetSpecialEventStartCycles().value_or(std::vector<std::int32_t>{});
        // No cycles, or an index outside them, leaves the reminder unavailable.
        if (r.index < 0 || r.index >= static_cast<int>(cycles.size())) return;
        r.IsAvailable = true;
        r.Minutes = 0;
        // Each cycle is a number of seconds counted from the one before, so the delay is a running
        // sum: cycles of 3600 and 7200 with index 1 give 60 + 120 = 180 minutes.
        for (int i = 0; i <= r.index; ++i) r.Minutes += static_cast<float>(cycles[i]) / 60.0f;
    }
}

void PushNotificationsManager::CreateNotifications() {
    if (!IsOn() || !_config) return;
    const auto now = eng::clock().nowMillis();
    // Minute of the local day, 0 to 1439: 14:07:30 gives 847. The offset is added before the
    // modulo so that the day turns at local midnight.
    const int localMinute =
        static_cast<int>(((now / 1000 + eng::clock().utcOffsetSeconds()) % 86400 + 86400) % 86400 / 60);
    std::vector<PushNotification> schedule;
    std::optional<PushNotification> shifted;
    for (auto r : _config->PushNotifications) {
        prepare(r);
        if (!r.IsAvailable) continue;
        r.addedMinutes =
            static_cast<float>(QuietHoursShift(_config->TimeStart, _config->TimeFinish, localMinute, r.Minutes));
        // Reminders that need no move are all kept. Moved ones compete for a single place, won by
        // the longest total delay; on a tie the earlier in the configuration stays.
        if (r.addedMinutes <= 0)
            schedule.push_back(r);
        else if (!shifted || r.AllMinutes() > shifted->AllMinutes())
            shifted = r;
    }
    if (shifted) schedule.push_back(*shifted);
    int id = 0;
    for (const auto& r : schedule) {
        // The minimum is tested on the total delay, after any move, and a skipped reminder uses up
        // no id.
        if (r.AllMinutes() < _config->MinMinutesForRegistrationPush) continue;
        platform::Notification n;
        n.id = ++id;
        n.title = util::localizeOrSrc(r.Title);
        n.text = util::localizeOrSrc(r.Description);
        n.channel = CHANNEL_ID;
        n.fireAtMillis = now + static_cast<std::int64_t>(r.AllMinutes() * 60000.0f);
        platform::services().notifications().schedule(n);
        eng::logInfo("CreateNotification {}: {} {} {} {}", r.name, n.fireAtMillis, n.title, n.text, r.AllMinutes());
    }
}

}  // namespace quorbel::qarn::services
