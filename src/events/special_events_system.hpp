#pragma once
// The timed special events: one at a time, taken in turn from the active event cycle, each with
// a pre-start countdown, an event period ending duration seconds after a local noon, and an end
// clean-up; merges drop event chips, taps of them add experience and levels pay reward chips.
// Every transition (pre-start, start, end, a level) runs one at a time and is committed whole,
// so a quit in the middle leaves the save as it was before it; the cache is a snapshot: callers
// get copies.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "board/rules/board_special_events.hpp"
#include "core/meta_action_type.hpp"
#include "core/visualisation_info.hpp"
#include "engine/async/semaphore.hpp"
#include "engine/async/task.hpp"
#include "engine/signals/signal.hpp"
#include "events/special_event_time_consumers.hpp"
#include "meta/meta_action_lease.hpp"
#include "state/config/records.hpp"
#include "state/records/board.hpp"
#include "state/records/story.hpp"
#include "state/records/timers.hpp"

namespace quorbel::qarn::db {
class GameState;
class Field;
class ConfigStore;
}  // namespace quorbel::qarn::db

namespace quorbel::qarn {

class TimeSystem;
class SpecialEventPopup;

/// One level of an event (key 0 is the drop entry), read from the definition's dictionary.
struct EventLevel {
    std::int32_t key = 0;
    std::int32_t expSE = 0;
    const db::propSO::Cycle* cycle = nullptr;
    std::vector<std::string> rewards;
    std::string requiredChip01, requiredChip02;
};

class SpecialEventsSystem final : public mergeSystem::BoardSpecialEvents {
public:
    using Row = db::orm::SpecialEvent;
    using QarnTimer = db::orm::QarnTimer;

    static constexpr const char* MAGIC_LIGHTS = "MagicLights";
    static constexpr const char* FALLEN_STAR_LOCK = "fallenstar_01";
    static constexpr const char* STARFALL_NIGHT = "StarFallNight";
    static constexpr const char* BEACH_CHILL_OUT = "BeachChillOut";

    SpecialEventsSystem();
    ~SpecialEventsSystem() override;
    SpecialEventsSystem(const SpecialEventsSystem&) = delete;
    SpecialEventsSystem& operator=(const SpecialEventsSystem&) = delete;

    /// Takes the definitions and cycles of the content (kept by pointer: the store outlives us).
    void configure(const db::ConfigStore& content);
    /// Sets definitions and cycles directly (their cycles and chips resolved already).
    void configure(std::vector<const db::propSO::SpecialEvent*> events, std::vector<const db::SECycle*> cycles,
                   const db::ConfigStore* content);
    void Init(db::GameState* gameState, db::Field* field, TimeSystem* timeSystem) override;
    void enable();
    void disable();

    /// Whether a story task is completed; the task system by default.
    std::function<bool(const std::string&)> isTaskCompleted;
    /// Seconds a fallen star stays locked.
    std::int32_t fallenStarLifeTimer = 60;

    // ---- queries of the cycle
    /// The cached rows; none before the game is ready.
    std::vector<Row> GetCurrentSpecialEvents() const { return cur_.value_or(std::vector<Row>{}); }
    bool hasRows() const { return cur_.has_value(); }
    std::optional<Row> GetSpecialEvent(const std::string& id) const;
    /// The event's row read afresh from the save (the cached row may be a step behind).
    eng::Task<std::optional<Row>> GetSpecialEventAsync(std::string id);
    bool IsSpecialEventPreStarted(const std::string& id);
    /// A row with an event timer that still has time left.
    bool IsSpecialEventStarted(const std::string& id);
    bool IsAnySpecialEventPreStarted();
    /// A row with an event timer, expired or not.
    bool IsAnySpecialEventStarted();
    bool IsCurrentSpecialEventFinished();
    /// The event's cached row holds at least one timer of the kind named `kindName`.
    bool IsSpecialEventTimersExist(const std::string& id, const std::string& kindName);
    std::vector<QarnTimer> GetSpecialEventTimers(std::int32_t propID, const std::string& kindName);
    const std::string& GetSpecialEventTimerConsumerName() const { return eventKind_.name(); }
    /// Seconds to each of the next event starts, for the reminder notification; none without timers.
    std::optional<std::vector<std::int32_t>> GetSpecialEventStartCycles();
    std::int32_t GetSpecialEventCounter(const std::string& id);
    const db::SECycle* currentCycle() const { return curCycle_; }
    const db::propSO::SpecialEvent* definition(const std::string& id) const;
    const std::vector<EventLevel>& levels(const std::string& id) const;

    /// Seconds from now to 12:00 local on the calendar day `seconds` from now (negative if past).
    static double GetFutureTime(double seconds);
    /// An event period of `duration` seconds that ends `duration` after the latest local noon.
    static double alignedPeriod(std::int32_t duration);

    // ---- progress
    /// Counts a merge for the running events; may drop an event chip near the target.
    eng::Task<> TryToDropChipEvent(const db::Chip* result, db::orm::FieldCellView target) override;
    /// Hands an event chip to its event; true when the chip belongs to one.
    eng::Task<bool> IsEventCollectableChip(std::int32_t propID, db::orm::PropView view) override;
    /// Hands in the MagicLights order of the next level, when its chips are on the board.
    eng::Task<> CompleteMagicLightsTask();
    /// The same as a routine of this system: it runs to its end whoever asked for it.
    void HandInMagicLightsOrder() { run(CompleteMagicLightsTask()); }
    /// The chips the event's next level requires; none when it is not running.
    std::optional<std::vector<std::string>> GetRequiredChips(const std::string& eventTextID) override;
    bool IsSELastLevelReached(const Row& row) const;
    /// Shows an event screen for `row` outside the meta action queue (a tap), hiding the current
    /// popup. The main screen does not open once the last level is reached: it has no next level.
    void ShowScreenNow(const std::string& name, const Row& row);
    /// Queues the finished screen of an event that reached its last level (the last reward screen
    /// does so when it is closed, and stays under the finished screen until that hides it).
    void QueueFinishedScreen(const Row& row) { OnShowFinishPopup(row, true); }
    /// Reward screens waiting for their flight, by level.
    const std::map<std::int32_t, Row>& pendingRewards() const { return rewards_; }

    /// The timer kinds, registered with the timer service by the composition root.
    ATimeConsumer& fallenStarTimeConsumer() override { return fallenStarKind_; }
    ATimeConsumer& preStartTimeConsumer() { return preStartKind_; }
    ATimeConsumer& eventTimeConsumer() { return eventKind_; }

    /// Resumes when no transition runs or waits (tests and the harness).
    bool idle() const;

private:
    void run(eng::Task<> routine);
    eng::Task<> AppReadySignalHandler();
    eng::Task<> reinitialised();
    eng::Task<> TaskCompleteHandler(std::string taskTextID);
    eng::Task<> SpecialEventPreStartTimerCompleteSignalHandler(QarnTimer timer);
    /// An event's period is over: marked ended at once, then ended in the order of the transitions.
    void SpecialEventTimerCompleteSignalHandler(const QarnTimer& timer);
    /// Marks the event ended in the frame its timer goes, so a quit before the end step leaves a
    /// row that the next launch ends rather than starts again; tells whether its finished screen
    /// is still to come.
    bool markEventEnded(const QarnTimer& timer);
    eng::Task<> eventTimerComplete(QarnTimer timer, bool showFinishScreen);
    /// The end step of `row` whose period ran out: clean-up, finished screen, the next countdown.
    eng::Task<> endEvent(Row row, bool showFinishScreen, std::optional<QarnTimer> timer);

    eng::Task<> UpdateAllEvents();
    bool IsRequiredTaskCompleted(const std::string& taskName);
    eng::Task<> SetEvents();
    eng::Task<> PreStart(std::optional<QarnTimer> timer);
    eng::Task<> SetAndTryToStartEvent(std::optional<QarnTimer> timer, std::string id);
    eng::Task<> TryToStartEvent(std::string id, std::optional<QarnTimer> timer);
    eng::Task<> OnSpecialEventEnd(std::optional<Row> row, bool showFinishScreen);
    void OnShowFinishPopup(const Row& row, bool show);
    void IncrementSpecialEventCounter(const std::string& id);
    std::int32_t cyclePosition(const std::vector<const db::propSO::SpecialEvent*>& list, std::int32_t position) const;
    std::vector<std::int32_t> GetPredictedSECycles(std::int32_t offset);

    eng::Task<> DoDropChip(db::orm::FieldCellView target, const db::propSO::SpecialEvent* def);
    /// Brings the chip `dropped` by a merge on `target` onto the board the way event `id` shows it.
    void DropAnimation(const std::string& id, const db::orm::FieldCellView& dropped,
                       const db::orm::FieldCellView& target);
    eng::Task<> Collect(db::orm::FieldCellView cell, const db::Chip* chip);
    std::vector<EventLevel> GetLevels(const Row& row) const;
    eng::Task<> CheckLevels(Row fresh, std::vector<EventLevel> levels);
    /// Takes the order's chips, found beforehand, off the board; what the hand-in shows of them.
    std::vector<signals::gamestate::VisualisationInfo> RemoveCollectedItemsFromField(
        const std::vector<db::orm::FieldCellView>& taken, const std::string& eventTextID);
    void ShowSERewardPopupSignalHandler(const std::string& seTextId);
    SpecialEventPopup* ShowStarfallRewardPopup(const Row& row, std::int32_t level);
    SpecialEventPopup* ShowBeachChillOutRewardPopup(const Row& row, std::int32_t level);
    void MetaActionStartHandler(mg::MetaActionType type, const std::any& data);
    eng::Task<> showScreenAfterLoading(std::string name, Row row, mg::MetaActionLease lease, bool hideCurrent);
    SpecialEventPopup* showScreen(const std::string& name, const Row& row, std::optional<std::int32_t> level,
                                  mg::MetaActionLease lease, bool hideCurrent, bool queued);
    eng::Task<> FallenStarTimerCompleteSignalHandler(QarnTimer timer);

    SpecialEventPreStartTimeConsumer preStartKind_;
    SpecialEventTimeConsumer eventKind_;
    FallenStarTimeConsumer fallenStarKind_;
    std::vector<const db::propSO::SpecialEvent*> specialEvents_;
    std::vector<const db::SECycle*> seCycles_;
    const db::ConfigStore* content_ = nullptr;
    std::map<std::string, std::vector<EventLevel>, std::less<>> levels_;
    const db::SECycle* curCycle_ = nullptr;
    std::optional<std::vector<Row>> cur_;
    std::map<std::int32_t, Row> rewards_;
    std::int32_t magicLightsMergeCounter_ = 0;

    db::GameState* gameState_ = nullptr;
    db::Field* field_ = nullptr;
    TimeSystem* timeSystem_ = nullptr;
    eng::AsyncSemaphore transitions_;
    bool preloaderFinished_ = false;
    std::vector<eng::Task<>> routines_;
    std::vector<eng::Connection> listeners_;
};

}  // namespace quorbel::qarn
