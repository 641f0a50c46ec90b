/*
 * Checks how timer rows in the game state become calls on the consumer registered under each row's
 * kind, and renders on the view bound to the timer. A recording consumer writes each call into a
 * shared journal, so tests compare whole sequences and not just counts. Most tests start the
 * background ticks and then step three frames, which is one tick; others skip the ticks and send a
 * list of finished timers by signal. A table at the end checks with plain numbers how many units
 * an overdue energy timer gives back.
 */
#include <gtest/gtest.h>

#include "core/a_time_consumer.hpp"
#include "core/a_timer_visualiser.hpp"
#include "core/restore_energy_time_consumer.hpp"
#include "core/time_system.hpp"
#include "core/timer_signals.hpp"
#include "game_state_fixture.hpp"

namespace {

using namespace quorbel::qarn;
using db::orm::QarnTimer;

// One list for both sorts of call, so that their order relative to each other can be checked.
struct Journal {
    std::vector<std::string> lines;
};

// Consuming still runs the base handling before it notes the call. Completing only makes a note,
// so when a finished timer's row is gone afterwards, the time system removed it and not this
// consumer.
class RecordingTimeConsumer : public ATimeConsumer {
public:
    RecordingTimeConsumer(std::string name, Journal& j) : ATimeConsumer(std::move(name)), journal(j) {}
    void consume(const QarnTimer& t, ITimerVisualiser* v) override {
        ATimeConsumer::consume(t, v);
        journal.lines.push_back(fmt::format("consume {} {}", name(), t.ID));
    }
    void processComplete(const QarnTimer& t) override {
        journal.lines.push_back(fmt::format("complete {} {}", name(), t.ID));
    }
    Journal& journal;
};

// Counts renders on top of the base behaviour and makes the protected visibility flag readable for
// the tests.
struct RecordingTimerVisualiser : ATimerVisualiser {
    std::string_view className() const override { return "RecordingTimerVisualiser"; }
    int renders = 0;
    void render(const QarnTimer& t, const ATimeConsumer& k) override {
        ATimerVisualiser::render(t, k);
        ++renders;
    }
    bool visible() const { return isVisible; }
};

class TimeSystemTest : public test::GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        auto kind = std::make_unique<RecordingTimeConsumer>("RecordingTimeConsumer", journal);
        // The raw pointer has to be taken before the move empties the unique_ptr. The time system
        // owns the object from then on.
        recording = kind.get();
        time.addTimeConsumer(std::move(kind));
        // A second consumer of the same name must change nothing. If both were called, each timer
        // would leave two equal lines in the journal, and the first must stay alive because the
        // fixture still points to it.
        time.addTimeConsumer(std::make_unique<RecordingTimeConsumer>("RecordingTimeConsumer", journal));
        time.enable();
        time.configure(gs.get());
    }
    void TearDown() override { time.stopBackgroundTicks(); }

    // Each timer gets a prop of its own, so deleting one prop's timers leaves the others alone. A
    // length of 0 gives a timer that is due at once. The result is the timer's id.
    std::int32_t timerOn(std::int32_t seconds) {
        const auto prop = time.CreateTimerPropId("");
        return time.startTimer(prop, *recording, seconds);
    }

    // Declared before the time system and therefore destroyed after it: the consumers it owns keep
    // a reference to this journal.
    Journal journal;
    TimeSystem time;
    RecordingTimeConsumer* recording = nullptr;
};

TEST_F(TimeSystemTest, ATickTakesThreeFramesCountsASecondAndCompletesWhatRanOut) {
    const auto running = timerOn(60);
    const auto due = timerOn(0);
    const auto seconds = gs->totalPlayedSeconds();
    time.playBackgroundTicks();
    frames(3);
    // The due timer is consumed like the other one, and completions come only after all timers
    // were consumed.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{
                                 fmt::format("consume RecordingTimeConsumer {}", running),
                                 fmt::format("consume RecordingTimeConsumer {}", due),
                                 fmt::format("complete RecordingTimeConsumer {}", due),
                             }));
    // One tick adds one second, although it took three frames.
    EXPECT_EQ(gs->totalPlayedSeconds(), seconds + 1);
    EXPECT_EQ(time.getTimersByConsumerTypeName("RecordingTimeConsumer").size(), 1u);
}

TEST_F(TimeSystemTest, ACompletionListOlderThanTheRowsSkipsTimersThatChanged) {
    const auto sped = timerOn(0);
    const auto gone = timerOn(0);
    // These are copies of the rows as they are now; the changes below do not reach them. That is
    // the situation under test.
    auto list = gs->getAllCompletedQarnTimers();
    ASSERT_EQ(list.size(), 2u);
    // Meanwhile one timer is lengthened and the other deleted with its prop.
    auto changed = list[0];
    // With 600 seconds the row is no longer due, though the copy in the list still says it is.
    changed.durationSecs = 600;
    time.updateTimer(changed);
    signals::AskToDeleteTimersPropSignal::dispatch(list[1]);
    signals::AskToProcessCompletedTimersSignal::dispatch(list);
    EXPECT_TRUE(journal.lines.empty()) << "neither the lengthened nor the deleted timer completes";
    EXPECT_EQ(time.getTimersByPropIDAndConsumerName(changed.propID, "RecordingTimeConsumer").size(), 1u);
    (void)sped;
    (void)gone;
}

// A completion that deletes its prop and starts a successor, as the energy restore does.
class RestartingTimeConsumer : public ATimeConsumer {
public:
    RestartingTimeConsumer(TimeSystem& t) : ATimeConsumer("RestartingTimeConsumer"), time(t) {}
    // The order matters: deleting first frees the timer's id, and the successor then takes it.
    // Code that removed the finished timer by id after this call would remove the successor
    // instead.
    void processComplete(const QarnTimer& t) override {
        signals::AskToDeleteTimersPropSignal::dispatch(t);
        successor = time.startTimer(time.CreateTimerPropId(""), *this, 600);
    }
    TimeSystem& time;
    std::int32_t successor = 0;
};

TEST_F(TimeSystemTest, ASuccessorTakingTheCompletedTimersIdSurvivesTheCompletion) {
    RestartingTimeConsumer restarting(time);
    // Registered by reference, so the test keeps ownership. No background ticks are started here;
    // completion is triggered by signal alone.
    time.addTimeConsumer(restarting);
    const auto id = time.startTimer(time.CreateTimerPropId(""), restarting, 0);
    signals::AskToProcessCompletedTimersSignal::dispatch(gs->getAllCompletedQarnTimers());
    // If the ids differed, the check below would pass without touching the case this test is for.
    ASSERT_EQ(restarting.successor, id) << "the freed id is handed out again";
    EXPECT_EQ(time.getTimersByConsumerTypeName("RestartingTimeConsumer").size(), 1u);
}

TEST_F(TimeSystemTest, AnUnknownKindIsSkippedAndLaterTimersStillTick) {
    const auto prop = time.CreateTimerPropId("");
    // Never registered with the time system. It writes to the same journal, so a call to it by
    // mistake would show, and its row comes before the known one, so a loop that gave up at it
    // would leave the journal empty.
    RecordingTimeConsumer stranger("StrangerTimeConsumer", journal);
    time.startTimer(prop, stranger, 60);
    const auto known = timerOn(60);
    time.playBackgroundTicks();
    frames(3);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{fmt::format("consume RecordingTimeConsumer {}", known)}));
}

TEST_F(TimeSystemTest, AViewRegisteredByPropIsBoundAtTheTickAndLetGoWhenDisabled) {
    const auto prop = time.CreateTimerPropId("");
    const auto id = time.startTimer(prop, *recording, 1);
    auto& view = root().createChild("view").addComponent<RecordingTimerVisualiser>();
    // Only the prop is given. The view learns the timer's id during the tick, when the two are
    // matched.
    view.setPropID(prop);
    time.playBackgroundTicks();
    frames(3);
    EXPECT_EQ(view.getTimerID(), id);
    EXPECT_EQ(time.getTimerVisualizerByTimerID(id), &view);
    EXPECT_EQ(view.renders, 1);
    EXPECT_TRUE(view.visible());

    // Disabling must undo both sides: the system's entry for the timer and the prop id held by the
    // view.
    view.setEnabled(false);
    EXPECT_EQ(time.getTimerVisualizerByTimerID(id), nullptr) << "a disabled view keeps no binding";
    EXPECT_EQ(view.getPropID(), 0);
}

TEST_F(TimeSystemTest, ADestroyedTimerHidesItsView) {
    const auto id = timerOn(0);
    auto& view = root().createChild("view").addComponent<RecordingTimerVisualiser>();
    time.bindTimerVisualiser(&view, id);
    // Shown first, so that the false at the end is a change made by the tick and not the view's
    // starting state.
    view.show();
    time.playBackgroundTicks();
    frames(3);
    EXPECT_FALSE(view.visible());
    EXPECT_EQ(time.getTimerVisualizerByTimerID(id), nullptr);
}

TEST_F(TimeSystemTest, ATickArrivingWhileOneRunsIsDropped) {
    time.tickDelayMilliseconds = 10;  // faster than the three frames of a tick
    const auto seconds = gs->totalPlayedSeconds();
    time.playBackgroundTicks();
    frames(6);
    // Ticks are due every frame (16 ms) but each takes three frames: only two get through.
    EXPECT_EQ(gs->totalPlayedSeconds(), seconds + 2);
}

}  // namespace

namespace {

// A timer gives one unit, plus one for each full duration it is overdue. With 300 seconds, -299
// gives 1, -300 gives 2, -700 gives 1 + 2 = 3 and -3599 gives 1 + 11 = 12. Time still left counts
// as one unit, and so does a duration of 0, which must not be divided by.
TEST(RestoreEnergy, UnitsForOverdueTimers) {
    struct Case {
        std::int32_t remaining, duration, units;
    };
    const Case cases[] = {{0, 300, 1},    {5, 300, 1},      {-299, 300, 1}, {-300, 300, 2},
                          {-700, 300, 3}, {-3599, 300, 12}, {-50, 0, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(quorbel::qarn::RestoreEnergyTimeConsumer::restoredAmount(c.remaining, c.duration), c.units)
            << c.remaining << "/" << c.duration;
}

}  // namespace
