/*
 * Checks when and on which thread a periodic timer runs its callback. With the thread driver a
 * worker only posts ticks, and running frames on the main thread carries them out. On the manual
 * clock ticks follow the time the frames advance, and they also go through the queue.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/async/periodic_timer.hpp"
#include "support/engine_fixture.hpp"

namespace {

class PeriodicTimerTest : public test::EngineTest {};

TEST_F(PeriodicTimerTest, TheWorkerOnlyPostsAndTicksRunOnTheMainThreadUntilStopped) {
    // The vector has no lock, which is sound only while the callback runs on the main thread, the
    // very thing tested here.
    std::vector<std::thread::id> ranOn;
    eng::PeriodicTimer timer([&] { ranOn.push_back(std::this_thread::get_id()); }, eng::PeriodicTimer::Driver::Thread);
    timer.start(1);
    // One limit bounds both waiting loops, so a worker that never posts fails the test instead of
    // hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (timer.posted() < 3 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ASSERT_GE(timer.posted(), 3u);
    EXPECT_TRUE(ranOn.empty()) << "nothing runs until the main thread drains its queue";

    timer.stop();
    frames(1);
    EXPECT_TRUE(ranOn.empty()) << "ticks posted before stop() are dropped";

    timer.start(1);
    // The worker counts a tick just before queueing it: run frames until one arrives.
    while (ranOn.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
        frames(1);
    }
    // Without a recorded tick the loop below would pass without checking anything.
    ASSERT_FALSE(ranOn.empty());
    for (auto id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(PeriodicTimerTest, OnTheManualClockTheFirstTickIsAtOnceThenOnePerPeriod) {
    int ticks = 0;
    {
        eng::PeriodicTimer timer([&] { ++ticks; });
        timer.start(1000);
        EXPECT_EQ(ticks, 0) << "even the first tick comes through the queue";
        frames(1);
        EXPECT_EQ(ticks, 1);
        // Now 31 frames, about 0.52 s, have passed since the start. The 40 after them reach about
        // 1.18 s, past the second tick at 1 s.
        frames(30);
        EXPECT_EQ(ticks, 1);
        frames(40);
        EXPECT_EQ(ticks, 2);

        timer.start(100);  // re-armed: at once, then every 100 ms
        frames(1);
        EXPECT_EQ(ticks, 3);
        frames(9);
        EXPECT_EQ(ticks, 4);
        // An hour holds 36,000 periods of 100 ms, and the ticks missed must not be made up.
        ctx.clock.skip(std::chrono::hours(1));
        frames(2);
        EXPECT_EQ(ticks, 5) << "a clock jump gives one tick, not a burst";
    }
    // A third of a second would hold three more periods if the timer had outlived its block.
    frames(20);
    EXPECT_EQ(ticks, 5) << "a disposed timer never ticks again";
}

}  // namespace
