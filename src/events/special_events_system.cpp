/*
 * Runs the timed events in turn: a countdown, the event's own period, its end and the next
 * countdown. Signals connected in enable() start coroutines, which run() keeps alive; those that
 * change events hold the transitions_ slot, so one finishes before the next begins. They work from
 * cur_, a cached copy of the stored rows, which has to be refreshed with UpdateAllEvents after a
 * write before the queries can see it. configure and Init supply the content and the services that
 * all of this needs. Screens are asked for through the meta action queue and come back to
 * MetaActionStartHandler, which shows them.
 */
#include "events/special_events_system.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/app_info.hpp"
#include "core/game_play_statistics.hpp"
#include "core/meta_action_type.hpp"
#include "core/signals/app_signals.hpp"
#include "core/time_system.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/template_library.hpp"
#include "events/special_event_popup.hpp"
#include "meta/meta_actions_system.hpp"
#include "meta/meta_signals.hpp"
#include "state/config/config_store.hpp"
#include "state/config/field.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn {

using db::orm::FieldCellView;
using mg::MetaActionType;

namespace {

// Seconds into a local day: 12 * 3600. Countdowns and periods are shifted so that they end at this
// time of day.
constexpr double NOON = 43200;
constexpr double DAY = 86400;

/// Seconds since local midnight of the wall time `t`, with fractions.
double localTimeOfDay(eng::Clock::WallTime t) {
    // Counted in milliseconds to keep the fraction, with the local offset added before the day is
    // split off.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count() +
                    static_cast<std::int64_t>(eng::clock().utcOffsetSeconds()) * 1000;
    const auto dayMs = static_cast<std::int64_t>(DAY) * 1000;
    // The second modulo keeps the result within 0 and one day even when the sum is negative: -1000
    // ms gives 86399 s, not -1.
    return static_cast<double>(((ms % dayMs) + dayMs) % dayMs) / 1000.0;
}

// Cuts the fraction off towards zero: 59.9 becomes 59 and -0.5 becomes 0.
std::int32_t wholeSeconds(double s) { return static_cast<std::int32_t>(std::trunc(s)); }

/// The ended event's period as a timer that ran out at its real end, so the next countdown
/// counts the time spent closed after it as it would in play; none when that end was not kept.
std::optional<db::orm::QarnTimer> periodEnd(db::GameState& gameState, std::int32_t propID) {
    const auto end = gameState.getFinishedSpecialEventEndTime();
    if (!end) return std::nullopt;
    db::orm::QarnTimer timer;
    timer.propID = propID;
    timer.startedAt = *end;
    timer.updatedAt = *end;
    return timer;
}

// Turns the event's dictionary of level number to JSON text into entries. Fields that are absent
// get a default: no experience, no rewards, no required chips. A key that is no number or a text
// that cannot be parsed costs that one level, and the others are still read.
std::vector<EventLevel> parseLevels(const db::propSO::SpecialEvent& def, const db::ConfigStore* content) {
    std::vector<EventLevel> out;
    for (const auto& [key, text] : def.eventDictionary) {
        EventLevel level;
        try {
            level.key = std::stoi(key);
            const auto j = nlohmann::json::parse(text);
            level.expSE = j.value("ExpSE", 0);
            // The entry points into `content` and does not copy the cycle, so the store has to
            // outlive the levels. Without a store no cycle is found, and DoDropChip then has
            // nothing to drop.
            if (content && j.contains("cycle")) level.cycle = content->cycles.find(j.at("cycle").get<std::string>());
            level.rewards = j.value("Rewards", std::vector<std::string>{});
            level.requiredChip01 = j.value("required_chip_01", std::string());
            level.requiredChip02 = j.value("required_chip_02", std::string());
        } catch (const std::exception& e) {
            eng::logError("special event {}: level '{}' is unreadable ({}); skipped", def.name, key, e.what());
            continue;
        }
        out.push_back(std::move(level));
    }
    return out;
}

}  // namespace

// The task check is a replaceable member; IsRequiredTaskCompleted takes an unset one as no task
// being completed.
SpecialEventsSystem::SpecialEventsSystem() : isTaskCompleted(&AppInfo::IsTaskCompleted) {}
// The listeners and waiting routines refer to this object, so they are dropped before its members
// go.
SpecialEventsSystem::~SpecialEventsSystem() { disable(); }

// Collects plain pointers into the store, which therefore has to stay alive as long as this system
// uses them.
void SpecialEventsSystem::configure(const db::ConfigStore& content) {
    std::vector<const db::propSO::SpecialEvent*> events;
    for (const auto& e : content.specialEvents.all()) events.push_back(e.get());
    std::vector<const db::SECycle*> cycles;
    for (const auto& c : content.seCycles.all()) cycles.push_back(c.get());
    configure(std::move(events), std::move(cycles), &content);
}

// Replaces the content as a whole. The levels are parsed once, here, and levels() later hands out
// references to them.
void SpecialEventsSystem::configure(std::vector<const db::propSO::SpecialEvent*> events,
                                    std::vector<const db::SECycle*> cycles, const db::ConfigStore* content) {
    specialEvents_ = std::move(events);
    seCycles_ = std::move(cycles);
    content_ = content;
    levels_.clear();
    for (const auto* def : specialEvents_) levels_[def->name] = parseLevels(*def, content);
}

// Keeps the pointers without owning them. They may be null: PreStart, for one, does nothing
// without a game state or a time service.
void SpecialEventsSystem::Init(db::GameState* gameState, db::Field* field, TimeSystem* timeSystem) {
    gameState_ = gameState;
    field_ = field;
    timeSystem_ = timeSystem;
}

// Connects the signals to their handlers. Handlers that have to wait are coroutines and go through
// run(), which holds on to them until they finish.
void SpecialEventsSystem::enable() {
    using namespace signals;
    // Dropping the old connections first lets enable() be called again without any signal being
    // handled twice.
    listeners_.clear();
    listeners_.push_back(AppReadySignal::connect([this] { run(AppReadySignalHandler()); }));
    listeners_.push_back(GameStateReinitializedSignal::connect([this] { run(reinitialised()); }));
    // Sent once the task is stored as completed, so the cycle's required task reads as done.
    listeners_.push_back(
        TaskCompleteTutorialSignal::connect([this](const std::string& task) { run(TaskCompleteHandler(task)); }));
    listeners_.push_back(SpecialEventPreStartTimerCompleteSignal::connect(
        [this](const QarnTimer& t) { run(SpecialEventPreStartTimerCompleteSignalHandler(t)); }));
    // Called directly and not through run(): the end has to be noted while the signal is still
    // being sent, and the handler starts a routine of its own for the rest.
    listeners_.push_back(SpecialEventTimerCompleteSignal::connect(
        [this](const QarnTimer& t) { SpecialEventTimerCompleteSignalHandler(t); }));
    listeners_.push_back(FallenStarTimerCompleteSignal::connect(
        [this](const QarnTimer& t) { run(FallenStarTimerCompleteSignalHandler(t)); }));
    // Nothing here sets this back, so screens wait for the loading screen at most once.
    listeners_.push_back(OnPreloaderFinished::connect([this] { preloaderFinished_ = true; }));
    listeners_.push_back(MetaActionStart::connect([this](MetaActionType type, const std::any& data) {
        // Screens may end (and the next start) while the game closes: nothing here may escape.
        try {
            if (db::GameState::isSyncReady()) MetaActionStartHandler(type, data);
        } catch (...) {
            eng::logCurrentException("special event screen");
        }
    }));
    listeners_.push_back(ShowSERewardPopupSignal::connect(
        [this](const gamestate::VisualisationInfo& info) { ShowSERewardPopupSignalHandler(info.seTextId); }));
}

// Listeners go first, so that no signal can add a routine once the routines are dropped.
void SpecialEventsSystem::disable() {
    listeners_.clear();
    routines_.clear();
}

// Clears out finished routines on each call, so the list does not grow. A routine that ended
// without ever waiting is not stored at all.
void SpecialEventsSystem::run(eng::Task<> routine) {
    std::erase_if(routines_, [](const eng::Task<>& t) { return t.done(); });
    if (!routine.done()) routines_.push_back(std::move(routine));
}

// True when no transition is under way or waiting for the slot; finished routines may still be in
// the list until the next run().
bool SpecialEventsSystem::idle() const {
    return std::all_of(routines_.begin(), routines_.end(), [](const eng::Task<>& t) { return t.done(); });
}

// ---- listeners: each takes the transition slot, so transitions never interleave

eng::Task<> SpecialEventsSystem::AppReadySignalHandler() {
    auto permit = co_await transitions_.acquire();
    // An empty list, not none: from here on cur_ has a value, which is how TaskCompleteHandler
    // knows that the app is ready.
    cur_ = std::vector<Row>{};
    // An empty name asks for any cycle whose required task is done.
    if (IsRequiredTaskCompleted("")) co_await SetEvents();
}

eng::Task<> SpecialEventsSystem::reinitialised() {
    // Another save took this one's place: nothing cached belongs to it any more.
    auto permit = co_await transitions_.acquire();
    if (!gameState_) co_return;
    // These live in memory and not in the save, so they have to be reset by hand: the merge count,
    // the reward screens still due and the chosen cycle.
    magicLightsMergeCounter_ = 0;
    rewards_.clear();
    curCycle_ = nullptr;
    co_await UpdateAllEvents();
    // If the new save has no such task completed, curCycle_ stays empty and no countdown can
    // begin.
    if (IsRequiredTaskCompleted("")) co_await SetEvents();
    for (const auto& row : GetCurrentSpecialEvents()) signals::SpecialEventSignal::dispatch(row.textID);
}

// The id is taken by value, since the signal's own string may be gone by the time the slot is
// free.
eng::Task<> SpecialEventsSystem::TaskCompleteHandler(std::string taskTextID) {
    auto permit = co_await transitions_.acquire();
    // Before the app is ready cur_ is none, and the event is left for AppReadySignalHandler, which
    // makes the same check.
    if (cur_ && IsRequiredTaskCompleted(taskTextID)) co_await SetEvents();
}

// Starts the event whose countdown ran out, found by the prop id that the row and the timer share.
eng::Task<> SpecialEventsSystem::SpecialEventPreStartTimerCompleteSignalHandler(QarnTimer timer) {
    auto permit = co_await transitions_.acquire();
    if (!gameState_) co_return;
    co_await UpdateAllEvents();
    // Cleared before the start, because TryToStartEvent gives the first event its plain duration
    // and shifts later ones to end at noon.
    gameState_->setFirstSpecialEventState(false);
    for (const auto& row : GetCurrentSpecialEvents())
        if (row.propID == timer.propID) {
            // The timer goes along so that the start is reported at the countdown's end and not at
            // the time this runs.
            co_await TryToStartEvent(row.textID, timer);
            break;
        }
}

// Works in two halves: markEventEnded stores the end at once, and eventTimerComplete does the rest
// when the slot is free.
void SpecialEventsSystem::SpecialEventTimerCompleteSignalHandler(const QarnTimer& timer) {
    if (!gameState_) return;
    const bool showFinishScreen = markEventEnded(timer);
    run(eventTimerComplete(timer, showFinishScreen));
}

// Compares before it overwrites, so the answer is yes only when this id was not stored yet; a
// second call for the same timer would say no.
bool SpecialEventsSystem::markEventEnded(const QarnTimer& timer) {
    // An event that reached its last level has shown its finished screen already.
    const bool showFinishScreen = gameState_->getFinishedSpecialEventPropId() != timer.propID;
    // The timer service deletes the timer right after this, long before the end step can run.
    gameState_->setFinishedSpecialEventPropId(timer.propID);
    // The planned end, not the present moment: a timer started at 12:00 with 3600 seconds gives
    // 13:00 even when this is handled later. periodEnd reads it back after a restart.
    gameState_->setFinishedSpecialEventEndTime(timer.startedAt + std::chrono::seconds(timer.durationSecs));
    return showFinishScreen;
}

eng::Task<> SpecialEventsSystem::eventTimerComplete(QarnTimer timer, bool showFinishScreen) {
    auto permit = co_await transitions_.acquire();
    if (!gameState_) co_return;
    eng::logInfo("SpecialEventTimerCompleteSignalHandler - timerPropID: {}", timer.propID);
    // The row may have been removed or replaced during the wait for the slot; if no row has the
    // timer's id any more, the end is already dealt with.
    co_await UpdateAllEvents();
    std::optional<Row> row;
    for (const auto& r : GetCurrentSpecialEvents())
        if (r.propID == timer.propID) row = r;
    if (!row) co_return;
    co_await endEvent(*row, showFinishScreen, timer);
}

// Expects the caller to hold the slot. `timer` is the period that ended, from which PreStart works
// out how much of the next cooldown has passed.
eng::Task<> SpecialEventsSystem::endEvent(Row row, bool showFinishScreen, std::optional<QarnTimer> timer) {
    // The end and the next pre-start are one step: a quit between them loses neither.
    auto unit = gameState_->beginAction();
    // While this flag is set PreStart skips the countdown, so it has to go before the next event
    // is chosen.
    gameState_->setFirstSpecialEventState(false);
    // The row is deleted first; OnSpecialEventEnd works from the copy in `row` and needs nothing
    // from the stored one.
    co_await gameState_->deleteSpecialEventAsync(row.propID);
    co_await OnSpecialEventEnd(row, showFinishScreen);
    co_await PreStart(timer);
    unit.done();
}

// ---- the cycle

eng::Task<> SpecialEventsSystem::UpdateAllEvents() {
    if (!gameState_) co_return;
    // The old list is replaced, so references into it do not survive this call.
    cur_ = co_await gameState_->getAllSpecialEventsAsync();
}

// Answers whether a cycle is unlocked and, if so, also makes it the current one. The search runs
// from the last cycle to the first: when the tasks of two cycles are both done, an empty name
// picks the later cycle. A cycle without a required task is never picked, and a no leaves
// curCycle_ as it was.
bool SpecialEventsSystem::IsRequiredTaskCompleted(const std::string& taskName) {
    for (auto it = seCycles_.rbegin(); it != seCycles_.rend(); ++it) {
        const auto* cycle = *it;
        const std::string required = cycle->requiredTaskTextId ? cycle->requiredTaskTextId->name : std::string();
        if (!taskName.empty() && required != taskName) continue;
        if (!required.empty() && isTaskCompleted && isTaskCompleted(required)) {
            curCycle_ = cycle;
            return true;
        }
    }
    return false;
}

// Brings the saved rows back into order after a start, a change of save or a completed task, then
// begins a countdown if nothing runs or waits.
eng::Task<> SpecialEventsSystem::SetEvents() {
    if (!gameState_) co_return;
    co_await UpdateAllEvents();
    // A row without either timer is one whose start or end never happened. Marked ended, its
    // period ran out and the game quit before the end step: it ends now. Otherwise the game quit
    // after its countdown was used up and before the event's own timer was stored: the first
    // such row starts now, so its turn is not lost; any other would stay "first" for ever and
    // block its id's next turn, so it goes.
    std::optional<Row> interrupted, unfinished;
    bool removed = false;
    for (const auto& row : GetCurrentSpecialEvents()) {
        // A row whose countdown or period is still stored needs no repair.
        if (!GetSpecialEventTimers(row.propID, preStartKind_.name()).empty()) continue;
        if (!GetSpecialEventTimers(row.propID, eventKind_.name()).empty()) continue;
        // The stored prop id of the finished event tells the two cases apart, which is why
        // markEventEnded writes it before anything else can happen.
        const bool ended = gameState_->getFinishedSpecialEventPropId() == row.propID;
        if (ended && !unfinished) {
            unfinished = row;
            continue;
        }
        if (!ended && !interrupted) {
            interrupted = row;
            continue;
        }
        eng::logInfo("{} has no timer; removed", row.textID);
        gameState_->deleteSpecialEvent(row.propID);
        removed = true;
    }
    // Refreshed so that the checks below do not count the removed rows.
    if (removed) co_await UpdateAllEvents();
    if (unfinished) {
        eng::logInfo("{} ended while the game was closed; it ends now", unfinished->textID);
        // One over at its last level showed its finished screen then; its period's end shows none.
        const bool showFinishScreen = !IsSELastLevelReached(*unfinished);
        // With the real end known, time spent closed counts towards the next cooldown; without it
        // the countdown starts in full.
        co_await endEvent(*unfinished, showFinishScreen, periodEnd(*gameState_, unfinished->propID));
        // endEvent has already prepared the next event through PreStart, so nothing more is to be
        // set up.
        co_return;
    }
    if (interrupted && !IsAnySpecialEventStarted()) {
        eng::logInfo("{} has no timer; it starts now", interrupted->textID);
        // No timer is known for this countdown, so the start is reported as now.
        co_await TryToStartEvent(interrupted->textID, std::nullopt);
        co_return;
    }
    // Moving the cycle on, creating the row and starting its countdown belong to one unit.
    if (!IsAnySpecialEventStarted() && !IsAnySpecialEventPreStarted()) {
        auto unit = gameState_->beginAction();
        co_await PreStart(std::nullopt);
        unit.done();
    }
}

// An empty list gives 0, which is no valid index, so callers check for an empty list first.
std::int32_t SpecialEventsSystem::cyclePosition(const std::vector<const db::propSO::SpecialEvent*>& list,
                                                std::int32_t position) const {
    // A position saved for a longer list (the content changed) wraps instead of failing.
    if (list.empty()) return 0;
    const auto n = static_cast<std::int32_t>(list.size());
    // With 3 entries, 7 becomes 1 and -1 becomes 2.
    return ((position % n) + n) % n;
}

// Takes the next event of the current cycle and gives it a row and a countdown, or starts it at
// once if no countdown is due. `timer` is the period that ended before, if one did. The caller
// holds the unit.
eng::Task<> SpecialEventsSystem::PreStart(std::optional<QarnTimer> timer) {
    if (!curCycle_ || !gameState_ || !timeSystem_ || curCycle_->seCycleList.empty()) co_return;
    const auto& list = curCycle_->seCycleList;
    auto cycleRow = gameState_->getExistentOrCreateNewCycle(curCycle_->name);
    const auto position = cyclePosition(list, cycleRow.position);
    const auto* def = list[position];
    // The position moves on before the event is looked at, so an empty entry is passed and the
    // next call takes the one after it. In a list of 3, position 2 stores 0.
    gameState_->updateCycle(cycleRow.ID, position + 1 >= static_cast<std::int32_t>(list.size()) ? 0 : position + 1);
    if (!def) co_return;
    const std::string id = def->name;

    // With no earlier period to count from, the cooldown is used as it is, without the shift to
    // noon.
    double countdown = def->cooldown;
    // The first event of a save has no countdown.
    if (gameState_->IsFirstSpecialEvent()) {
        co_await SetAndTryToStartEvent(timer, id);
        co_return;
    }
    if (timer) {
        // The timer has run out, so its remaining time is zero or below, and its size is the
        // number of seconds since the end.
        const double elapsed = std::abs(static_cast<double>(timer->getRemainingSecs()));
        // The whole cooldown went by while the game was closed: a cooldown of 3600 with 5000
        // seconds elapsed gives -1400, and the event starts now.
        if (def->cooldown - elapsed < 0) {
            co_await SetAndTryToStartEvent(timer, id);
            co_return;
        }
        // What is left of the cooldown, moved to noon: of 86400 seconds with 3600 elapsed, 82800
        // remain, and the countdown then ends at noon of the day on which they would run out.
        countdown = GetFutureTime(def->cooldown - elapsed);
    }
    // The new row's prop id ties the countdown to it; the handler that starts the event compares
    // the two.
    const auto propID = co_await gameState_->createSpecialEventAsync(id);
    timeSystem_->startTimerIfNotExistTimerInProgress(propID, preStartKind_, wholeSeconds(countdown));
    // Listeners of the signal below ask for the current events, so the cache has to know the new
    // row first.
    co_await UpdateAllEvents();
    signals::SpecialEventSignal::dispatch(id);
    signals::MetaActionToQueue::dispatch(MetaActionType::SHOW_SE_PRESTART_SCREEN, std::any{});
    eng::logInfo("{} pre started. Timer - {}", id, wholeSeconds(countdown));
}

// Gives the seconds from now to noon of the local day that lies `seconds` ahead. At 09:00, 18000
// seconds lead to 14:00, or 50400 into the day, so the result is 18000 + 43200 - 50400 = 10800,
// which is 12:00.
double SpecialEventsSystem::GetFutureTime(double seconds) {
    const auto future = eng::clock().now() + std::chrono::milliseconds(static_cast<std::int64_t>(seconds * 1000));
    return seconds + NOON - localTimeOfDay(future);
}

// Shortens the period so that one of whole days ends at noon. From 15:00, two days become 172800 -
// 10800 = 162000 seconds, or 45 hours. Before noon the period counts as begun at the previous
// noon: from 09:00 it is 172800 - 75600 = 97200 seconds, or 27 hours.
double SpecialEventsSystem::alignedPeriod(std::int32_t duration) {
    const double tod = localTimeOfDay(eng::clock().now());
    // A start within a second of noon counts as noon. Otherwise a timer firing at 11:59:59.5 would
    // fall into the case below and lose almost a whole day.
    if (std::abs(tod - NOON) <= 1 || tod > NOON) return duration - (tod - NOON);
    return duration - (tod + NOON);
}

// Starts an event without a countdown. The row has to exist and be in the cache first, since
// TryToStartEvent looks it up there.
eng::Task<> SpecialEventsSystem::SetAndTryToStartEvent(std::optional<QarnTimer> timer, std::string id) {
    co_await gameState_->createSpecialEventAsync(id);
    co_await UpdateAllEvents();
    co_await TryToStartEvent(id, timer);
}

// Gives the event its own timer, counts the turn, reports it and queues its screens. It does
// nothing while another event has a timer, so two never run together.
eng::Task<> SpecialEventsSystem::TryToStartEvent(std::string id, std::optional<QarnTimer> timer) {
    if (IsAnySpecialEventStarted()) co_return;
    const auto* def = definition(id);
    if (!def) co_return;
    const auto& lv = levels(id);
    // Makes sure that the cycle of dropped chips has a saved position before the first drop.
    for (const auto& l : lv)
        if (l.key == 0 && l.cycle) gameState_->getExistentOrCreateNewCycle(l.cycle->name);
    const auto row = GetSpecialEvent(id);
    if (!row) co_return;

    // The first event lasts its plain duration from the moment it starts, at whatever hour.
    const double period = gameState_->IsFirstSpecialEvent() ? def->duration : alignedPeriod(def->duration);
    {
        auto unit = gameState_->beginAction();
        // Timer and counter are stored together, so a turn is not counted without having its
        // period.
        timeSystem_->startTimerIfNotExistTimerInProgress(row->propID, eventKind_, wholeSeconds(period));
        IncrementSpecialEventCounter(id);
        unit.done();
    }
    // Used for the log and the statistics alone. With a countdown it is the moment that ran out,
    // which can lie well before now if the game was closed; the period above is always worked out
    // from now.
    const auto startedAt = timer ? timer->startedAt + std::chrono::seconds(timer->durationSecs) : eng::clock().now();
    eng::logInfo("SpecialEventStart {} hours {} counter {} at {}", id, wholeSeconds(period / 3600),
                 GetSpecialEventCounter(id),
                 std::chrono::duration_cast<std::chrono::seconds>(startedAt.time_since_epoch()).count() +
                     eng::clock().utcOffsetSeconds());
    {
        // The offset is added before the day is split off, so the date is the local one: with 7200
        // seconds, 23:30 UTC is reported as 01:30 of the next day.
        const auto local = startedAt + std::chrono::seconds(eng::clock().utcOffsetSeconds());
        const auto days = std::chrono::floor<std::chrono::days>(local);
        const std::chrono::year_month_day ymd{days};
        const std::chrono::hh_mm_ss hms{std::chrono::floor<std::chrono::seconds>(local - days)};
        services::GamePlayStatistics::SpecialEventStart(
            id, wholeSeconds(period / 3600), GetSpecialEventCounter(id),
            fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", int(ymd.year()), unsigned(ymd.month()),
                        unsigned(ymd.day()), hms.hours().count(), hms.minutes().count(), hms.seconds().count()));
    }
    // The cache is refreshed before the signal goes out. The start screen is queued ahead of the
    // main screen, so the player meets them in that order.
    co_await UpdateAllEvents();
    eng::logInfo("{} started", id);
    signals::SpecialEventSignal::dispatch(id);
    signals::MetaActionToQueue::dispatch(MetaActionType::SHOW_SE_STARTED_SCREEN, std::any{});
    signals::MetaActionToQueue::dispatch(MetaActionType::SHOW_SE_MAIN_SCREEN, std::any{});
}

// Each event has a counter of its own in the save; an id that matches none of the three counts
// nothing.
void SpecialEventsSystem::IncrementSpecialEventCounter(const std::string& id) {
    if (id == STARFALL_NIGHT)
        gameState_->incrementStarfallSECounter();
    else if (id == BEACH_CHILL_OUT)
        gameState_->incrementBeachChillOutSECounter();
    else if (id == MAGIC_LIGHTS)
        gameState_->incrementMagicLightsSECounter();
}

// The number of turns this event has had, used in the statistics; 0 for an unknown id or without a
// game state.
std::int32_t SpecialEventsSystem::GetSpecialEventCounter(const std::string& id) {
    if (!gameState_) return 0;
    if (id == STARFALL_NIGHT) return gameState_->getStarfallSECounter();
    if (id == BEACH_CHILL_OUT) return gameState_->getBeachChillOutSECounter();
    if (id == MAGIC_LIGHTS) return gameState_->getMagicLightsSECounter();
    return 0;
}

// Removes what the ended event left on the board, in the inventory and in the pocket, reports the
// end and marks the event as finished. It serves both ends: the last level reached, where the row
// stays until its period is over, and the period running out, where endEvent has deleted the row
// already.
eng::Task<> SpecialEventsSystem::OnSpecialEventEnd(std::optional<Row> row, bool showFinishScreen) {
    if (!row || !gameState_ || !field_) {
        co_await UpdateAllEvents();
        co_return;
    }
    const auto* def = definition(row->textID);
    if (!def) co_return;
    std::vector<std::string> names;
    // The chips to remove are known by the hierarchy names in the cycle of level 1, not of level
    // 0, which DoDropChip uses.
    for (const auto& l : levels(row->textID))
        if (l.key == 1 && l.cycle)
            for (const auto* chip : l.cycle->chips)
                if (chip) names.push_back(chip->hierarchy);
    // The keys of every extra merge are added, whichever event they belong to.
    if (content_)
        for (const auto& extra : content_->extraMerges.all())
            for (const auto& [key, value] : extra->extraMergeDictionary) names.push_back(key);
    // An empty name is found in every text, so leaving one in would remove each chip the player
    // has.
    std::erase_if(names, [](const std::string& n) { return n.empty(); });
    // A chip matches when its id contains one of the names anywhere: the name "abc" matches
    // "abc_2".
    const auto isEventChip = [&names](const std::string& textID) {
        return std::any_of(names.begin(), names.end(),
                           [&textID](const std::string& n) { return textID.find(n) != std::string::npos; });
    };

    // Chips go by prop id, all at once: a chip moved onto a freed cell meanwhile stays.
    const std::string chipsLayer = field_->chipsLayer ? field_->chipsLayer->name : std::string();
    const std::string locksLayer = field_->locksLayer ? field_->locksLayer->name : std::string();
    std::vector<FieldCellView> chips, locks;
    // The cell is a copy, as its layer name is filled in below for the signal.
    for (auto cell : gameState_->getFieldCells(chipsLayer)) {
        if (cell.isEmpty() || !isEventChip(cell.propTypeTextID)) continue;
        // A lock over an event chip goes with it, or it would stay behind on an empty cell.
        if (auto lock = gameState_->getFieldCellView(locksLayer, cell.rowNumber, cell.colNumber);
            lock && !lock->isEmpty()) {
            gameState_->deleteLockOnField(*lock, false);
            lock->layerTextID = locksLayer;
            locks.push_back(*lock);
        }
        gameState_->deleteChipOnField(cell, false);
        cell.layerTextID = chipsLayer;
        chips.push_back(cell);
    }
    for (const auto& stored : gameState_->getChipsInInventory())
        if (isEventChip(stored.textID)) gameState_->deleteFromChipInInventory(stored.ID);
    bool pocketChanged = false;
    for (const auto& pocket : gameState_->getAllChipsInPocket())
        if (isEventChip(pocket.textID)) {
            gameState_->deleteFromChipInPocket(pocket.ID);
            pocketChanged = true;
        }
    // Changes are gathered and sent as one signal per layer, after all deletions, so listeners do
    // not see a board that is half cleared.
    if (!chips.empty()) signals::FieldCellWasChangedSignal::dispatch(chips);
    if (!locks.empty()) signals::FieldCellWasChangedSignal::dispatch(locks);
    if (pocketChanged) signals::PocketWasChangedSignal::dispatch();

    eng::logInfo("{} finished", row->textID);
    eng::logInfo("SpecialEventFinish {} stage {} counter {}", row->textID, row->level,
                 GetSpecialEventCounter(row->textID));
    services::GamePlayStatistics::SpecialEventFinish(row->textID, row->level, GetSpecialEventCounter(row->textID));
    OnShowFinishPopup(*row, showFinishScreen);
    // From here IsCurrentSpecialEventFinished says yes for this row, which stops further drops,
    // collects and orders while the row still exists.
    gameState_->setFinishedSpecialEventPropId(row->propID);
    co_await UpdateAllEvents();
}

// Queues the finished screen with the row inside the action, since the stored row may be gone when
// the screen's turn comes.
void SpecialEventsSystem::OnShowFinishPopup(const Row& row, bool show) {
    if (!show) return;
    signals::SpecialEventSignal::dispatch(row.textID);
    signals::MetaActionToQueue::dispatch(MetaActionType::SHOW_SE_FINISHED_SCREEN, std::any{row});
}

// ---- screens

namespace {

/// Reads and resolves the template of the popup `name` once the screen on show has come in, so
/// that the frame which first shows that popup only builds it.
eng::Task<> readScreenAhead(std::string name) {
    // Waits in real time, so the reading does not fall into the frames in which the current screen
    // comes in.
    co_await eng::delayRealtime(0.5f);
    const auto templateName = "popups/" + name;
    try {
        if (eng::templates().has(templateName)) eng::templates().resolved(templateName);
    } catch (const std::exception& e) {
        // A broken template is told as an error when the popup is built.
        eng::logDebug("reading '{}' ahead: {}", templateName, e.what());
    }
}

}  // namespace

// Shows the screen an action asks for. The finished screen uses the row sent with the action, and
// the others use the first current event.
void SpecialEventsSystem::MetaActionStartHandler(MetaActionType type, const std::any& data) {
    std::string name;
    bool hideCurrent = false;
    std::optional<Row> row;
    const auto first = GetCurrentSpecialEvents();
    switch (type) {
        case MetaActionType::SHOW_SE_STARTED_SCREEN:
            name = "SpecialEventStartPopup";
            hideCurrent = true;
            break;
        case MetaActionType::SHOW_SE_MAIN_SCREEN:
            name = "SpecialEventMainPopup";
            break;
        case MetaActionType::SHOW_SE_FINISHED_SCREEN:
            name = "SpecialEventFinishedPopup";
            // If the action carries no row, `row` stays empty and no screen is shown.
            if (const auto* given = std::any_cast<Row>(&data)) row = *given;
            break;
        case MetaActionType::SHOW_SE_PRESTART_SCREEN:
            name = "SpecialEventPreStartPopup";
            hideCurrent = true;
            break;
        default:
            // Actions of other kinds are left untouched: this returns before the lease is taken.
            return;
    }
    if (type != MetaActionType::SHOW_SE_FINISHED_SCREEN && !first.empty()) row = first.front();
    // The lease ends the action when this returns without a screen to own it.
    auto lease = mg::MetaActionsSystem::TakeCurrentAction(type);
    // The event may have gone since the screen was queued; the lease then ends the action, so the
    // queue is not held up.
    if (!row) return;
    // After the last level there is no next one for the main screen to show.
    if (type == MetaActionType::SHOW_SE_MAIN_SCREEN && IsSELastLevelReached(*row)) return;
    if (preloaderFinished_) {
        showScreen(name, *row, std::nullopt, std::move(lease), hideCurrent, false);
        return;
    }
    run(showScreenAfterLoading(name, *row, std::move(lease), hideCurrent));
}

eng::Task<> SpecialEventsSystem::showScreenAfterLoading(std::string name, Row row, mg::MetaActionLease lease,
                                                        bool hideCurrent) {
    // The board clears the popups while it builds behind the loading screen: show afterwards.
    co_await eng::waitUntil([this] { return preloaderFinished_; });
    // One more frame after the loading screen reports its end, before the popup is shown.
    co_await eng::nextFrame();
    showScreen(name, row, std::nullopt, std::move(lease), hideCurrent, false);
}

// Shows a screen directly, without an action behind it, and hence with an empty lease. It keeps
// the same rule as the queue: no main screen after the last level.
void SpecialEventsSystem::ShowScreenNow(const std::string& name, const Row& row) {
    if (name == "SpecialEventMainPopup" && IsSELastLevelReached(row)) return;
    showScreen(name, row, std::nullopt, {}, true, false);
}

// Fills the popup `name` with the row and then shows or queues it. `level` is given for reward
// screens only. The result is null when there is no such popup, and the lease, which was not
// handed on, then ends its action.
SpecialEventPopup* SpecialEventsSystem::showScreen(const std::string& name, const Row& row,
                                                   std::optional<std::int32_t> level, mg::MetaActionLease lease,
                                                   bool hideCurrent, bool queued) {
    auto& popups = eng::popups();
    auto* popup = popups.has(name) ? popups.get(name) : nullptr;
    auto* view = popup ? popup->node().component<SpecialEventPopup>() : nullptr;
    if (!view) {
        eng::logError("there is no {} to show", name);
        return nullptr;
    }
    // Filled before it is shown or queued, so it never appears with the data of an earlier event.
    view->Init(row, level, std::move(lease));
    // The event's main screen, which the start screen leads to, is read while that one stands open.
    if (name == "SpecialEventStartPopup") eng::spawn(readScreenAhead("SpecialEventMainPopup"));
    // A queued screen waits behind those already open, so `hideCurrent` has no effect on it.
    if (queued) {
        popups.enqueue(*popup, false);
        return view;
    }
    // The current screen is hidden before the new one becomes current, or the call would hide the
    // new one.
    if (hideCurrent) popups.hideCurrent(true);
    popups.show(*popup, false);
    popups.setCurrent(*popup);
    return view;
}

// ---- queries

const db::propSO::SpecialEvent* SpecialEventsSystem::definition(const std::string& id) const {
    for (const auto* d : specialEvents_)
        if (d && d->name == id) return d;
    return nullptr;
}

const std::vector<EventLevel>& SpecialEventsSystem::levels(const std::string& id) const {
    // The result is a reference, so an unknown id needs an empty list that outlives the call.
    static const std::vector<EventLevel> none;
    auto it = levels_.find(id);
    return it == levels_.end() ? none : it->second;
}

// Reads the cache and returns a copy, which stays valid after a refresh but does not follow it.
// None means either that the event has no row or that nothing is loaded yet.
std::optional<SpecialEventsSystem::Row> SpecialEventsSystem::GetSpecialEvent(const std::string& id) const {
    if (!cur_) return std::nullopt;
    for (const auto& r : *cur_)
        if (r.textID == id) return r;
    return std::nullopt;
}

// Goes to the game state and not to the cache, for callers that need what has just been written.
eng::Task<std::optional<SpecialEventsSystem::Row>> SpecialEventsSystem::GetSpecialEventAsync(std::string id) {
    if (!gameState_) co_return std::nullopt;
    co_return co_await gameState_->getSpecialEventAsync(std::move(id));
}

std::vector<SpecialEventsSystem::QarnTimer> SpecialEventsSystem::GetSpecialEventTimers(std::int32_t propID,
                                                                                       const std::string& kindName) {
    // Without a time service there are no timers, so no event counts as started or counting down.
    return timeSystem_ ? timeSystem_->getTimersByPropIDAndConsumerName(propID, kindName, 0) : std::vector<QarnTimer>{};
}

bool SpecialEventsSystem::IsSpecialEventTimersExist(const std::string& id, const std::string& kindName) {
    const auto row = GetSpecialEvent(id);
    return row && !GetSpecialEventTimers(row->propID, kindName).empty();
}

bool SpecialEventsSystem::IsSpecialEventPreStarted(const std::string& id) {
    return IsSpecialEventTimersExist(id, preStartKind_.name());
}

bool SpecialEventsSystem::IsSpecialEventStarted(const std::string& id) {
    const auto row = GetSpecialEvent(id);
    if (!row) return false;
    const auto timers = GetSpecialEventTimers(row->propID, eventKind_.name());
    // A timer that has run out but is still stored does not count here, while
    // IsAnySpecialEventStarted goes by its existence alone.
    return !timers.empty() && timers.front().getRemainingSecs() > 0;
}

bool SpecialEventsSystem::IsAnySpecialEventPreStarted() {
    return std::any_of(specialEvents_.begin(), specialEvents_.end(),
                       [this](const auto* d) { return IsSpecialEventPreStarted(d->name); });
}

// Stays true until the timer is removed, even with no time left, so a new event cannot start
// before the old one's timer is gone.
bool SpecialEventsSystem::IsAnySpecialEventStarted() {
    return std::any_of(specialEvents_.begin(), specialEvents_.end(),
                       [this](const auto* d) { return IsSpecialEventTimersExist(d->name, eventKind_.name()); });
}

bool SpecialEventsSystem::IsCurrentSpecialEventFinished() {
    // No row at all counts as finished, so callers need no check of their own for that.
    if (!cur_ || cur_->empty() || !gameState_) return true;
    return gameState_->getFinishedSpecialEventPropId() == cur_->front().propID;
}

// Predicts starts in seconds: the first number is the wait for the next start, and those after it
// come from GetPredictedSECycles. An event in its countdown is looked for first, then one with its
// own timer. None means that neither exists.
std::optional<std::vector<std::int32_t>> SpecialEventsSystem::GetSpecialEventStartCycles() {
    for (const auto* d : specialEvents_) {
        const auto row = GetSpecialEvent(d->name);
        if (!row) continue;
        const auto timers = GetSpecialEventTimers(row->propID, preStartKind_.name());
        if (timers.empty()) continue;
        std::vector<std::int32_t> out{timers.front().getRemainingSecs()};
        // PreStart has already moved the saved position past this event, so an offset of 1 steps
        // back to it.
        for (auto s : GetPredictedSECycles(1)) out.push_back(s);
        return out;
    }
    for (const auto* d : specialEvents_) {
        const auto row = GetSpecialEvent(d->name);
        if (!row) continue;
        const auto timers = GetSpecialEventTimers(row->propID, eventKind_.name());
        if (timers.empty()) continue;
        // The running event's remaining time, moved to noon, plus its cooldown. The saved position
        // already points at the event after it, hence the offset of 0.
        std::vector<std::int32_t> out{d->cooldown + wholeSeconds(GetFutureTime(timers.front().getRemainingSecs()))};
        for (auto s : GetPredictedSECycles(0)) out.push_back(s);
        return out;
    }
    return std::nullopt;
}

// Lists cooldown plus duration for ten steps of the cycle, starting `offset` entries before the
// saved position and going round as often as needed.
std::vector<std::int32_t> SpecialEventsSystem::GetPredictedSECycles(std::int32_t offset) {
    std::vector<std::int32_t> out;
    if (!curCycle_ || curCycle_->seCycleList.empty() || !gameState_) return out;
    const auto& list = curCycle_->seCycleList;
    const auto saved = gameState_->getExistentOrCreateNewCycle(curCycle_->name).position;
    auto index = cyclePosition(list, saved) - offset;
    // Stepping back from the first entry leads to the last: in a list of 3, position 0 with an
    // offset of 1 gives -1, which becomes 2.
    if (index < 0) index = static_cast<std::int32_t>(list.size()) - 1;
    for (int i = 0; i < 10; ++i) {
        // An empty entry adds no number but still uses up one of the ten steps.
        if (const auto* d = list[index]) out.push_back(d->cooldown + d->duration);
        index = index + 1 >= static_cast<std::int32_t>(list.size()) ? 0 : index + 1;
    }
    return out;
}

}  // namespace quorbel::qarn
