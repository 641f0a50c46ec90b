/*
 * Checks the events system against the board rules and the save, without a scene: which event of a
 * cycle runs, when it starts and ends, what survives a quit, and how chips turn into levels and
 * rewards. A test first sets the clock, the save or the completed tasks, then calls ready(), which
 * lets the system choose and start an event. After that, time moves in two steps: skip() changes
 * the clock, and completeDueTimers() hands over the timers that have run out. A quit is played by
 * disabling the system and enabling it again over the same save. Results are read from rows,
 * timers, chips and queued actions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "board_fixture.hpp"
#include "core/signals/app_signals.hpp"
#include "core/timer_signals.hpp"
#include "core/visualisation_signals.hpp"
#include "events/special_event_signals.hpp"
#include "meta/meta_signals.hpp"

namespace {

using namespace quorbel::qarn;
using namespace std::chrono_literals;
using db::orm::QarnTimer;
using Events = SpecialEventsSystem;

// Two days in seconds, 2 * 86400: the full period of an event before it is aligned to noon.
constexpr std::int32_t DURATION = 172800;

/// The board rules with the events of fixtures/config: the first cycle alternates StarFallNight
/// and BeachChillOut, the later one (its own task) runs MagicLights.
class SpecialEventsTest : public test::BoardRulesTest {
protected:
    void SetUp() override {
        BoardRulesTest::SetUp();
        events.configure(*store);
        // Reads the set at the time of the call, so a test can unlock the later cycle by adding
        // its task before ready() or in the middle of a run.
        events.isTaskCompleted = [this](const std::string& task) { return completedTasks.contains(task); };
        timeSystem.addTimeConsumer(events.preStartTimeConsumer());
        timeSystem.addTimeConsumer(events.eventTimeConsumer());
        timeSystem.addTimeConsumer(events.fallenStarTimeConsumer());
        events.enable();
        conns.push_back(signals::MetaActionToQueue::connect(
            [this](mg::MetaActionType t, const std::any&) { queued.push_back(static_cast<int>(t)); }));
        conns.push_back(
            signals::SpecialEventSignal::connect([this](const std::string& id) { heardIds.push_back(id); }));
        // The day begins at 10:00 in a zone two hours ahead of UTC. The expected countdowns below
        // are worked out from this hour.
        atLocal(10h, 2h);
    }
    void TearDown() override {
        events.disable();
        BoardRulesTest::TearDown();
    }

    /// Sets the wall clock to `local` past midnight of the test's day in a zone `offset` ahead of UTC.
    void atLocal(std::chrono::milliseconds local, std::chrono::seconds offset) {
        // A whole number of days since the epoch, hence midnight in UTC. Taking the offset away
        // turns local time into UTC: 10:00 at two hours ahead becomes 08:00 UTC, and the clock is
        // told the offset separately.
        const eng::Clock::WallTime midnight{std::chrono::hours(24 * 365 * 56)};
        eng::clock().useManual(midnight + local - offset, static_cast<int>(offset.count()));
    }
    void ready() {
        signals::AppReadySignal::dispatch();
        settleEvents();
    }
    // Steps frames until the system has no work left, at most 600, then lets the board settle.
    // Nearly every check relies on this, since starts and ends are spread over frames and rows
    // read earlier may be half written.
    void settleEvents() {
        for (int i = 0; i < 600 && !events.idle(); ++i) frames(1);
        ASSERT_TRUE(events.idle());
        settle();
    }
    /// What the timer service does at a tick for the timers that ran out.
    void completeDueTimers() {
        signals::AskToProcessCompletedTimersSignal::dispatch(gs->getAllCompletedQarnTimers());
        settleEvents();
    }
    // Asks the database itself instead of the game state, which shows what is stored at this very
    // moment, even in the middle of a transition.
    int count(const std::string& q) {
        return quorbel::qarn::db::DBManager::instance()->sqlManager().query(q).scalar().asInt();
    }
    void skip(std::chrono::seconds s) { eng::clock().skip(s); }

    std::vector<std::string> rowIds() {
        std::vector<std::string> out;
        for (const auto& r : gs->getAllSpecialEvents()) out.push_back(r.textID);
        return out;
    }
    // Finds the timer through the event's prop id and the consumer's name, which tells an event's
    // countdown from its period. Nothing comes back if either the row or the timer is missing.
    std::optional<QarnTimer> timerOf(const std::string& id, const ATimeConsumer& kind) {
        const auto row = gs->getSpecialEvent(id);
        if (!row) return std::nullopt;
        auto timers = gs->getTimersByPropIDAndConsumerName(row->propID, kind.name(), 0);
        if (timers.empty()) return std::nullopt;
        return timers.front();
    }
    // Gives the full length the timer was started with, not the time left, so it does not shrink
    // as the clock moves. -1 means that no such timer exists.
    std::int32_t eventSeconds(const std::string& id) {
        auto t = timerOf(id, events.eventTimeConsumer());
        return t ? t->durationSecs : -1;
    }
    std::int32_t countdownSeconds(const std::string& id) {
        auto t = timerOf(id, events.preStartTimeConsumer());
        return t ? t->durationSecs : -1;
    }
    // Writes the cycle's position into the save and must run before ready(), which reads it to
    // choose the event. Positions count from 0: in firstSECycle, 1 is BeachChillOut.
    void startWith(const std::string& cycle, std::int32_t position) {
        auto row = gs->getExistentOrCreateNewCycle(cycle);
        gs->updateCycle(row.ID, position);
    }
    int pocketCount(const std::string& textID) {
        int n = 0;
        for (const auto& p : gs->getAllChipsInPocket()) n += p.textID == textID;
        return n;
    }
    // Waits until the whole collection is done, levels and rewards included. The test of
    // overlapping taps avoids this helper for that reason.
    bool tap(int propID) {
        auto view = gs->getPropViewByID(propID);
        EXPECT_TRUE(view);
        return run(events.IsEventCollectableChip(propID, *view));
    }

    std::set<std::string> completedTasks{"task_1_001"};
    // Holds the queued actions as plain numbers in the order they came, so one comparison covers
    // kind, order and count. Tests clear it before the step they look at.
    std::vector<int> queued;
    std::vector<std::string> heardIds;
};

// Follows one full turn of a cycle of two. The first event of a save starts without a countdown
// and keeps its full period; each later one waits for its countdown first.
TEST_F(SpecialEventsTest, TheFirstEventRunsAtOnceAndTheNextCountsDownToLocalNoon) {
    ready();
    EXPECT_EQ(rowIds(), std::vector<std::string>{"StarFallNight"});
    EXPECT_EQ(eventSeconds("StarFallNight"), DURATION);  // the first event is not aligned
    EXPECT_EQ(countdownSeconds("StarFallNight"), -1);
    EXPECT_EQ(queued, (std::vector<int>{14, 15}));
    EXPECT_EQ(gs->getStarfallSECounter(), 1);

    // It ends at 10:00 two days on; three hours of cooldown reach 13:00, so the countdown ends at
    // that day's noon, two hours away.
    skip(std::chrono::seconds(DURATION));
    queued.clear();
    completeDueTimers();
    EXPECT_EQ(rowIds(), std::vector<std::string>{"BeachChillOut"});
    EXPECT_NEAR(countdownSeconds("BeachChillOut"), 7200, 1);  // frames pass while it runs
    EXPECT_EQ(queued, (std::vector<int>{16, 19}));
    EXPECT_FALSE(gs->IsFirstSpecialEvent());

    skip(7200s);
    queued.clear();
    completeDueTimers();
    EXPECT_NEAR(eventSeconds("BeachChillOut"), DURATION, 1);  // started at noon
    EXPECT_EQ(queued, (std::vector<int>{14, 15}));
    EXPECT_EQ(gs->getBeachChillOutSECounter(), 1);

    // A list of two repeats: StarFallNight comes next.
    skip(std::chrono::seconds(DURATION));
    completeDueTimers();
    EXPECT_EQ(rowIds(), std::vector<std::string>{"StarFallNight"});
}

TEST_F(SpecialEventsTest, PeriodsAndCountdownsAlignToLocalNoonInAnyZone) {
    // local is the time of day and countdownIn the cooldown in seconds. The first expected value
    // is the length of a period started now, the second the seconds from now to noon of the day on
    // which the cooldown ends.
    struct Case {
        std::chrono::milliseconds local;
        double expectedPeriod;
        double countdownIn, expectedCountdown;
    };
    // A period is measured from the latest noon: at 09:00 that was 21 hours ago, so 75600 seconds
    // come off. Half a second before noon already counts as the coming noon and adds 0.5 instead
    // of losing a day. For the countdown, 22:00 plus three hours is 01:00 tomorrow, whose noon is
    // 14 hours away.
    const std::vector<Case> cases = {
        {12h + 500ms, DURATION - 0.5, 3 * 3600, -0.5},
        {11h + 59min + 59s + 500ms, DURATION + 0.5, 0, 0.5},
        {15h, DURATION - 10800, 3 * 3600, -10800},  // that noon has passed: negative
        {9h, DURATION - 75600, 3 * 3600, 10800},
        {22h, DURATION - 36000, 3 * 3600, 14 * 3600},  // the cooldown ends tomorrow
    };
    // The expected values are the same in all three zones, since only the local time of day may
    // matter. A calculation in UTC would pass at 0h alone.
    for (const auto offset : {-5h, 0h, 9h}) {
        for (const auto& c : cases) {
            atLocal(c.local, offset);
            EXPECT_DOUBLE_EQ(Events::alignedPeriod(DURATION), c.expectedPeriod)
                << c.local.count() << " " << offset.count();
            EXPECT_DOUBLE_EQ(Events::GetFutureTime(c.countdownIn), c.expectedCountdown) << c.local.count();
        }
    }
}

TEST_F(SpecialEventsTest, AClockMovedBackOrWeeksOnKeepsTheCycleAndCountsEachStartOnce) {
    ready();
    // Moving the clock back must neither end the event nor start it anew. Its timer simply has
    // more left, about three days instead of two.
    skip(-24h);
    completeDueTimers();
    EXPECT_EQ(rowIds(), std::vector<std::string>{"StarFallNight"});
    EXPECT_GT(gs->getAllQarnTimers().front().getRemainingSecs(), DURATION);

    // Weeks later the cooldown is long over: the next event starts at once, aligned to the
    // latest noon in the zone the device is in now.
    atLocal(21 * 24h + 15h, -3h);
    completeDueTimers();
    EXPECT_EQ(rowIds(), std::vector<std::string>{"BeachChillOut"});
    EXPECT_EQ(countdownSeconds("BeachChillOut"), -1);
    EXPECT_NEAR(eventSeconds("BeachChillOut"), DURATION - 10800, 1);
    // A second pass with nothing due must change nothing: the row, both start counters and the
    // single timer stay as they were.
    completeDueTimers();
    EXPECT_EQ(rowIds(), std::vector<std::string>{"BeachChillOut"});
    EXPECT_EQ(gs->getStarfallSECounter(), 1);
    EXPECT_EQ(gs->getBeachChillOutSECounter(), 1);
    EXPECT_EQ(gs->getAllQarnTimers().size(), 1u);
}

TEST_F(SpecialEventsTest, AQuitInMidTransitionLeavesTheSaveAsBefore) {
    signals::AppReadySignal::dispatch();
    // Stops at the first frame in which the row can be seen, so that the quit falls between the
    // row and its timer. Waiting until idle would step over that moment.
    for (int i = 0; i < 20 && count("select count(*) from SpecialEvent") == 0; ++i) frames(1);
    ASSERT_EQ(count("select count(*) from SpecialEvent"), 1);  // the row is there, its timer not yet
    events.disable();                                          // the game quits here
    // Row and timer belong to one step of the save. Disabling the system before the step is
    // complete has to take the row back as well, or the save would hold an event without a timer.
    EXPECT_EQ(count("select count(*) from SpecialEvent"), 0);
    EXPECT_EQ(count("select count(*) from QarnTimer"), 0);

    // A save kept a row whose start never happened: that event starts and nothing is skipped.
    gs->createSpecialEvent("BeachChillOut");
    events.enable();
    queued.clear();
    ready();
    EXPECT_EQ(rowIds(), std::vector<std::string>{"BeachChillOut"});
    // The full period shows that this still counts as the first event: aligned at 10:00, it would
    // have lost the 22 hours since the last noon.
    EXPECT_EQ(eventSeconds("BeachChillOut"), DURATION);
    EXPECT_EQ(queued, (std::vector<int>{14, 15}));
}

TEST_F(SpecialEventsTest, AQuitBetweenTheCountdownAndTheStartStillStartsThatEvent) {
    // Without this the save would count as new and StarFallNight would start at once, leaving no
    // countdown to interrupt.
    gs->setFirstSpecialEventState(false);
    ready();
    ASSERT_EQ(rowIds(), std::vector<std::string>{"StarFallNight"});
    const auto countdown = timerOf("StarFallNight", events.preStartTimeConsumer());
    ASSERT_TRUE(countdown);

    // The countdown is used up and gone, and the game quits before the start is stored.
    skip(std::chrono::seconds(countdown->durationSecs));
    // The system is disabled before the timer is destroyed, so it cannot react to the loss, just
    // as a closed game could not.
    events.disable();
    gs->destroyTimer(*countdown, true);
    events.enable();
    queued.clear();
    ready();
    EXPECT_EQ(rowIds(), std::vector<std::string>{"StarFallNight"});
    EXPECT_GT(eventSeconds("StarFallNight"), 0);
    EXPECT_EQ(gs->getStarfallSECounter(), 1);
    EXPECT_EQ(queued, (std::vector<int>{14, 15}));

    // Its end hands over to the next of the cycle as usual.
    skip(std::chrono::seconds(eventSeconds("StarFallNight")));
    completeDueTimers();
    EXPECT_EQ(rowIds(), std::vector<std::string>{"BeachChillOut"});
}

TEST_F(SpecialEventsTest, AQuitBetweenThePeriodsEndAndTheEndStepEndsThatEventAtTheNextLaunch) {
    ready();
    ASSERT_EQ(rowIds(), std::vector<std::string>{"StarFallNight"});
    ASSERT_EQ(gs->getStarfallSECounter(), 1);
    const int star = put("starbit_01", 2, 2);

    // The period runs out and its timer is gone, and the game quits before the end step ran.
    skip(std::chrono::seconds(DURATION));
    signals::AskToProcessCompletedTimersSignal::dispatch(gs->getAllCompletedQarnTimers());
    ASSERT_FALSE(timerOf("StarFallNight", events.eventTimeConsumer()));
    events.disable();
    ASSERT_EQ(rowIds(), std::vector<std::string>{"StarFallNight"});

    // Closed from 10:00 to 11:00: the countdown still ends at noon, as it would had the game stayed
    // open, instead of a whole cooldown from the relaunch.
    skip(1h);
    events.enable();
    queued.clear();
    ready();
    EXPECT_EQ(gs->getStarfallSECounter(), 1) << "the ended event started again";
    EXPECT_EQ(rowIds(), std::vector<std::string>{"BeachChillOut"}) << "the next of the cycle counts down";
    // The period ended at 10:00 and the cooldown reaches 13:00, so the countdown aims at 12:00.
    // One hour passed while closed, which leaves 3600 of the 7200 seconds.
    EXPECT_NEAR(countdownSeconds("BeachChillOut"), 3600, 1) << "the time spent closed was not counted";
    EXPECT_FALSE(gs->getFieldCellViewByPropID(star)) << "the end's clean-up was skipped";
    EXPECT_NE(std::find(queued.begin(), queued.end(), static_cast<int>(mg::MetaActionType::SHOW_SE_FINISHED_SCREEN)),
              queued.end())
        << "the finished screen never came";
}

TEST_F(SpecialEventsTest, AReplacedSaveIsReadAgainAndItsCycleChosen) {
    ready();
    ASSERT_EQ(events.GetCurrentSpecialEvents().front().textID, "StarFallNight");
    // The other save: MagicLights unlocked and running.
    completedTasks.insert("task_1_002");
    gs->deleteSpecialEvent(gs->getSpecialEvent("StarFallNight")->propID);
    const auto prop = gs->createSpecialEvent("MagicLights");
    // The timer makes the new row a running event. A row without one would be taken for an event
    // whose start never happened.
    timeSystem.startTimer(prop, events.eventTimeConsumer(), 1000);
    heardIds.clear();
    signals::GameStateReinitializedSignal::dispatch();
    settleEvents();
    ASSERT_EQ(events.GetCurrentSpecialEvents().size(), 1u);
    EXPECT_EQ(events.GetCurrentSpecialEvents().front().textID, "MagicLights");
    EXPECT_EQ(events.currentCycle()->name, "laterSECycle");
    // The new event is announced exactly once, and nothing more is heard of the event from the
    // replaced save.
    EXPECT_EQ(heardIds, std::vector<std::string>{"MagicLights"});
}

// There is no prediction until the system is ready. The second start lies one period and three
// hours of cooldown after the first: 172800 + 10800 = 183600 seconds.
TEST_F(SpecialEventsTest, ThePredictionListsElevenStarts) {
    EXPECT_FALSE(events.GetSpecialEventStartCycles());
    ready();
    const auto starts = events.GetSpecialEventStartCycles();
    ASSERT_TRUE(starts);
    EXPECT_EQ(starts->size(), 11u);
    EXPECT_EQ((*starts)[1], 10800 + DURATION);
}

// ---- progress

TEST_F(SpecialEventsTest, MergesDropALockedFallenStarThatFreesItselfOnTime) {
    ready();
    const auto* result = rules->getChipByTextID("ropes_02");
    run(events.TryToDropChipEvent(result, cell(2, 2)));
    EXPECT_EQ(gs->getSpecialEvent("StarFallNight")->mergeCounter, 1);
    EXPECT_EQ(typeAt(2, 2), "");
    // The second merge fills the counter, so it goes back to 0 and the star is dropped into the
    // given cell together with its lock.
    run(events.TryToDropChipEvent(result, cell(2, 2)));
    EXPECT_EQ(gs->getSpecialEvent("StarFallNight")->mergeCounter, 0);
    ASSERT_EQ(typeAt(2, 2), "starbit_01");
    EXPECT_EQ(typeAt(2, 2, "locks"), Events::FALLEN_STAR_LOCK);
    // One minute and a second runs the lock's timer out. Only the lock goes; the star stays and
    // can then be merged or collected.
    skip(61s);
    completeDueTimers();
    EXPECT_EQ(typeAt(2, 2, "locks"), "");
    EXPECT_EQ(typeAt(2, 2), "starbit_01");
}

// Each star completes one level, and the second reaches the last one. From then on the event
// counts as finished although its period still runs, so its chips are cleared early and its
// finished screen is queued right after the reward screen.
TEST_F(SpecialEventsTest, StarsLevelUpOneAtATimeAndTheLastLevelEndsTheEventEarly) {
    ready();
    const int first = put("starbit_01", 0, 0);
    const int second = put("starbit_01", 1, 0);
    const int leftover = put("starbit_01", 4, 5);
    EXPECT_TRUE(tap(first));
    auto row = *gs->getSpecialEvent("StarFallNight");
    EXPECT_EQ(row.level, 1);
    EXPECT_EQ(row.experience, 0);  // surplus is not carried
    EXPECT_EQ(pocketCount("coins_01"), 1);
    EXPECT_EQ(events.pendingRewards().size(), 1u);

    EXPECT_TRUE(tap(second));
    EXPECT_EQ(gs->getSpecialEvent("StarFallNight")->level, 2);
    EXPECT_TRUE(events.IsCurrentSpecialEventFinished());
    // The prop may be gone altogether or merely have no cell on the field; both count as cleared.
    EXPECT_FALSE(gs->getPropViewByID(leftover) && !gs->getFieldCellViewByPropID(leftover)->isEmpty());
    EXPECT_FALSE(events.GetRequiredChips("StarFallNight"));
    queued.clear();
    signals::gamestate::VisualisationInfo info;
    info.seTextId = "StarFallNight";
    signals::ShowSERewardPopupSignal::dispatch(info);
    EXPECT_EQ(queued, std::vector<int>{16});
    signals::ShowSERewardPopupSignal::dispatch(info);  // a second flight shows nothing again
    EXPECT_EQ(queued, std::vector<int>{16});

    // The period's end brings no second finished screen, and the next event is not born finished
    // even when the save gives it the same prop id.
    queued.clear();
    skip(std::chrono::seconds(DURATION));
    completeDueTimers();
    // An ordinary end queues 16 and 19. Here 16 was already queued after the last reward, so only
    // 19 may follow.
    EXPECT_EQ(queued, std::vector<int>{19});
    EXPECT_EQ(rowIds(), std::vector<std::string>{"BeachChillOut"});
    EXPECT_FALSE(events.IsCurrentSpecialEventFinished());
}

// Joins two earlier cases: an event finished at its last level, and a quit between the period's
// end and the end step. The finished mark has to outlast the restart, otherwise the late end step
// would queue the screen again.
TEST_F(SpecialEventsTest, AnEventOverAtItsLastLevelThatEndsWhileClosedShowsNoSecondFinishedScreen) {
    ready();
    const int first = put("starbit_01", 0, 0);
    const int second = put("starbit_01", 1, 0);
    EXPECT_TRUE(tap(first));
    EXPECT_TRUE(tap(second));
    ASSERT_TRUE(events.IsCurrentSpecialEventFinished());
    signals::gamestate::VisualisationInfo info;
    info.seTextId = "StarFallNight";
    queued.clear();
    signals::ShowSERewardPopupSignal::dispatch(info);
    ASSERT_EQ(queued, std::vector<int>{16});

    // The period runs out and its timer is gone, and the game quits before the end step ran.
    skip(std::chrono::seconds(DURATION));
    signals::AskToProcessCompletedTimersSignal::dispatch(gs->getAllCompletedQarnTimers());
    ASSERT_FALSE(timerOf("StarFallNight", events.eventTimeConsumer()));
    events.disable();
    ASSERT_EQ(rowIds(), std::vector<std::string>{"StarFallNight"});

    events.enable();
    queued.clear();
    ready();
    EXPECT_EQ(rowIds(), std::vector<std::string>{"BeachChillOut"}) << "the ended event's row stayed";
    EXPECT_EQ(std::find(queued.begin(), queued.end(), static_cast<int>(mg::MetaActionType::SHOW_SE_FINISHED_SCREEN)),
              queued.end())
        << "the finished screen came a second time";
}

TEST_F(SpecialEventsTest, TheEndClearsEventChipsEverywhereWithTheirLocksInOneStep) {
    ready();
    const int star = put("starbit_01", 2, 2);
    lock(Events::FALLEN_STAR_LOCK, 2, 2);
    put("ropes_01", 0, 0);
    {
        // Fills the pocket and the inventory in one action. The inventory gets a star and a rope,
        // so the clean-up has to pick out the event's chip there instead of emptying it.
        auto work = gs->beginAction();
        rules->createAndPushChipToPocket("starbit_01", false);
        gs->putPropToChipInInventory(rules->GetNewChip("starbit_01"));
        gs->putPropToChipInInventory(rules->GetNewChip("ropes_02"));
        work.done();
    }
    std::vector<std::string> changedLayers;
    auto heard = signals::FieldCellWasChangedSignal::connect(
        [&](const std::vector<FCV>& cells) { changedLayers.push_back(cells.front().layerTextID); });
    skip(std::chrono::seconds(DURATION));
    completeDueTimers();
    EXPECT_FALSE(gs->getFieldCellViewByPropID(star));
    EXPECT_EQ(typeAt(2, 2, "locks"), "");
    EXPECT_EQ(typeAt(0, 0), "ropes_01");
    EXPECT_EQ(pocketCount("starbit_01"), 0);
    ASSERT_EQ(gs->getChipsInInventory().size(), 1u);
    EXPECT_EQ(gs->getChipsInInventory().front().textID, "ropes_02");
    EXPECT_EQ(changedLayers, (std::vector<std::string>{"chips", "locks"}));
}

TEST_F(SpecialEventsTest, BeachDrinksCrossSeveralThresholdsAndOverlappingTapsLoseNothing) {
    startWith("firstSECycle", 1);
    ready();
    ASSERT_EQ(rowIds(), std::vector<std::string>{"BeachChillOut"});
    const int a = put("shell_01", 0, 0);
    const int b = put("shell_01", 1, 0);
    // Both views are read before either tap begins, so the second tap works with what was true
    // before the first one paid out.
    auto viewA = *gs->getPropViewByID(a);
    auto viewB = *gs->getPropViewByID(b);
    // Both collections are begun before any frame is stepped and then finish together. Each drink
    // is worth 3, so the sum must be 6; if one tap overwrote the other's result it would be 3.
    auto tapA = events.IsEventCollectableChip(a, viewA);
    auto tapB = events.IsEventCollectableChip(b, viewB);
    settleEvents();
    ASSERT_TRUE(tapA.done() && tapB.done());
    auto row = *gs->getSpecialEvent("BeachChillOut");
    EXPECT_EQ(row.experience, 6);
    EXPECT_EQ(row.level, 1);
    EXPECT_EQ(pocketCount("coins_01"), 1);

    const int big = put("shell_02", 2, 0);
    // The larger drink adds 10, which makes 6 + 10 = 16 and level 2. The pocket goes from one coin
    // to three, so this level pays two.
    EXPECT_TRUE(tap(big));
    row = *gs->getSpecialEvent("BeachChillOut");
    EXPECT_EQ(row.experience, 16);
    EXPECT_EQ(row.level, 2);
    EXPECT_EQ(pocketCount("coins_01"), 3);
    EXPECT_EQ(events.pendingRewards().size(), 2u);  // the first level's screen was not shown yet
}

TEST_F(SpecialEventsTest, AMagicLightsOrderIsHandedInOnlyWithEveryChipItNeeds) {
    completedTasks.insert("task_1_002");
    ready();
    ASSERT_EQ(rowIds(), std::vector<std::string>{"MagicLights"});
    EXPECT_EQ(events.GetRequiredChips("MagicLights"), (std::vector<std::string>{"ropes_02", "wood_02"}));
    const int rope = put("ropes_02", 0, 0);
    // One of the two chips is missing, so the order must fail as a whole: the level stays at 0 and
    // the rope is not used up.
    run(events.CompleteMagicLightsTask());
    EXPECT_EQ(gs->getSpecialEvent("MagicLights")->level, 0);
    EXPECT_EQ(typeAt(0, 0), "ropes_02");

    put("wood_02", 1, 0);
    // With both chips on the board the order goes through, takes the two from their cells, raises
    // the level and pays its reward.
    run(events.CompleteMagicLightsTask());
    EXPECT_EQ(gs->getSpecialEvent("MagicLights")->level, 1);
    EXPECT_EQ(typeAt(0, 0), "");
    EXPECT_EQ(typeAt(1, 0), "");
    EXPECT_EQ(pocketCount("coins_01"), 1);
    (void)rope;

    // The next level needs two ropes: one on the board is not enough.
    put("ropes_02", 0, 0);
    run(events.CompleteMagicLightsTask());
    EXPECT_EQ(gs->getSpecialEvent("MagicLights")->level, 1);
    EXPECT_EQ(typeAt(0, 0), "ropes_02");
}

// A merge into ropes_01 gives nothing, while one into ropes_02 drops a chip at the first try. The
// two calls differ only in the merged chip, so its rank decides.
TEST_F(SpecialEventsTest, MagicLightsCountsOnlyMergesIntoHighEnoughChips) {
    completedTasks.insert("task_1_002");
    ready();
    run(events.TryToDropChipEvent(rules->getChipByTextID("ropes_01"), cell(2, 2)));
    EXPECT_EQ(chipsOnBoard(), 0);
    run(events.TryToDropChipEvent(rules->getChipByTextID("ropes_02"), cell(2, 2)));
    EXPECT_EQ(chipsOnBoard(), 1);
}

}  // namespace
