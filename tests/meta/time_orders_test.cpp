/*
 * Drives the cycle of time orders with merge and timer signals and checks which order is open, how
 * long its countdown is and what is stored. Each case completes task_a first and then dispatches
 * merges: 5 open timed_a, 10 more open timed_b and 5 more open timed_c, after which the cycle
 * wraps. An order leaves by completion or by expiry, and merges count towards the next one from
 * then on. A restart is played by dropping meta and booting it again over the state that was kept.
 */
#include "board/rules/merge_signals.hpp"
#include "core/timer_signals.hpp"
#include "engine/core/preferences.hpp"
#include "meta_fixture.hpp"

namespace {

namespace signals = quorbel::qarn::signals;
namespace mg = quorbel::qarn::mg;
using TaskType = mg::TasksSystem::TaskType;

class TimeOrders : public test::MetaTest {
protected:
    mg::TimeOrdersSystem& timed() { return meta->timeOrdersSystem(); }
    void merges(int n) {
        for (int i = 0; i < n; ++i) signals::MergeSignal::dispatch(FCV{}, FCV{});
    }
    std::vector<quorbel::qarn::db::orm::QarnTimer> timers() {
        return timeSystem.getTimersByConsumerTypeName(mg::TimeOrdersSystem::KIND_NAME);
    }
    // Gives the first open order, or an empty string when there is none. A second open order would
    // not show here, so the case with two of them reads the whole list instead.
    std::string running() {
        const auto list = currentNames(TaskType::TimeOrder);
        return list.empty() ? std::string() : list.front();
    }
    // Reports the timers as completed without moving the clock, so an order expires at once
    // whatever its countdown still holds.
    void expire() { signals::AskToProcessCompletedTimersSignal::dispatch(timers()); }
};

TEST_F(TimeOrders, TheCycleOpensEachOrderAfterItsMergesAndRunsItsCountdown) {
    settle();
    complete("task_a");
    merges(4);
    EXPECT_EQ(running(), "");
    merges(1);
    ASSERT_EQ(running(), "timed_a");
    ASSERT_EQ(timers().size(), 1u);
    EXPECT_EQ(timers().front().durationSecs, 600);
    merges(30);  // merges made while an order runs do not count
    EXPECT_EQ(timed().GetMergeCount(), 5);

    put("ropes_02", 0, 0);
    ctx.clock.skip(std::chrono::seconds(480));
    const int artifacts = gs->artifacts();
    complete("timed_a");
    EXPECT_EQ(gs->artifacts(), artifacts + 1);
    EXPECT_FALSE(tasks().GetTaskORM("timed_a")) << "a completed time order's row is deleted";
    EXPECT_TRUE(timers().empty());
    EXPECT_FALSE(timed().IsCurrentTimeOrderExists());
    EXPECT_EQ(gs->getTimeOrdersCompletedCount(), 1);

    merges(9);
    EXPECT_EQ(running(), "");
    // The tenth merge since timed_a closed. Had the 5 merges of timed_a carried over, 5 more would
    // have opened timed_b already.
    merges(1);
    ASSERT_EQ(running(), "timed_b");
    EXPECT_EQ(timers().front().durationSecs, 900);
    std::vector<std::string> expired;
    auto heard = signals::TimeOrderDeletedOnTimerCompletedSignal::connect(
        [&](const quorbel::qarn::db::propSO::Task* const& t) { expired.push_back(t->name); });
    expire();
    EXPECT_EQ(expired, std::vector<std::string>{"timed_b"});
    EXPECT_EQ(running(), "");
    EXPECT_FALSE(tasks().GetTaskORM("timed_b"));
    EXPECT_EQ(gs->artifacts(), artifacts + 1) << "an expired order pays nothing";

    merges(5);
    ASSERT_EQ(running(), "timed_c");
    EXPECT_EQ(timers().front().durationSecs, 300);
    expire();
    // Round again: the first order now waits as long as the cycle's second one.
    merges(9);
    EXPECT_EQ(running(), "");
    merges(1);
    EXPECT_EQ(running(), "timed_a");
}

TEST_F(TimeOrders, ARestartOpensTheStoredNextOrderAndKeepsTheMergeCount) {
    settle();
    complete("task_a");
    merges(5);
    ASSERT_EQ(running(), "timed_a");
    expire();
    merges(3);
    EXPECT_EQ(eng::preferences().getInt(mg::TimeOrdersSystem::MERGE_COUNTER_KEY), 3);

    meta.reset();
    bootMeta(false);
    settle();
    EXPECT_EQ(timed().GetNextTimeOrderToStartTextID(), std::optional<std::string>("timed_b"));
    EXPECT_EQ(timed().GetMergeCount(), 3);
    // The 3 merges kept over the restart and these 7 make up the 10 that timed_b waits for.
    merges(7);
    EXPECT_EQ(running(), "timed_b");
}

TEST_F(TimeOrders, OrdersFoundOpenTogetherAtStartAreRemovedWithTheirCountdowns) {
    settle();
    complete("task_a");
    merges(5);
    ASSERT_EQ(running(), "timed_a");
    // A broken save: a second time order open beside the first.
    gs->insertTask({"timed_c", true, false, std::nullopt});
    meta.reset();
    bootMeta(false);
    settle();
    EXPECT_TRUE(currentNames(TaskType::TimeOrder).empty());
    EXPECT_FALSE(tasks().GetTaskORM("timed_a"));
    EXPECT_FALSE(tasks().GetTaskORM("timed_c"));
    EXPECT_TRUE(timers().empty()) << "a stale countdown would expire the next order early";
    EXPECT_FALSE(timed().IsCurrentTimeOrderExists());
}

TEST_F(TimeOrders, ACountdownEndingWhileClosedExpiresTheOrderAtTheFirstTick) {
    settle();
    complete("task_a");
    merges(5);
    ASSERT_EQ(running(), "timed_a");
    meta.reset();
    ctx.clock.skip(std::chrono::seconds(601));
    bootMeta(false);
    settle();
    // Booting 601 s into a 600 s countdown leaves the order open; it is the timer ticks below that
    // close it.
    ASSERT_EQ(running(), "timed_a");
    EXPECT_TRUE(timed().IsCurrentTimeOrderExists());
    timeSystem.playBackgroundTicks();
    // Ends as soon as the timer is gone. The cap of 120 frames turns a timer that stays into a
    // failed check rather than an endless loop.
    for (int i = 0; i < 120 && !timers().empty(); ++i) frames(1);
    EXPECT_EQ(running(), "");
    EXPECT_FALSE(tasks().GetTaskORM("timed_a"));
    EXPECT_FALSE(timed().IsCurrentTimeOrderExists());
}

}  // namespace
