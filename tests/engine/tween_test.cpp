/*
 * Runs tweens and sequences on a node frame by frame and checks positions, callbacks and the
 * number still active at chosen times. Most tests use linear easing, so the expected value at a
 * given time is simple arithmetic, with tolerances because a frame rarely lands exactly on it. The
 * fixture's until() takes absolute game time since the start of the test, not a span, so times
 * within one test must rise. Counters and logs filled by callbacks show what fired, how often and
 * in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/tintable.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/core/context.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/rect_transform.hpp"
#include "support/engine_fixture.hpp"

namespace {

using eng::Ease;
using eng::LoopType;
namespace tween = eng::tween;

class TweenTest : public test::EngineTest {
protected:
    eng::Node& node = root().createChild("box");
    /// Runs frames until `seconds` of game time have passed since the test began.
    void until(double seconds) {
        while (ctx.clock.time() < seconds - 1e-6) frames(1);
    }
};

TEST_F(TweenTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Relies on InOutBounce being the last ease; one added after it would not be covered.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto e = static_cast<Ease>(i);
        EXPECT_FLOAT_EQ(eng::ease(e, 0), 0) << i;
        EXPECT_NEAR(eng::ease(e, 1), 1, 1e-6) << i;
    }
    EXPECT_GT(eng::ease(Ease::OutBack, 0.7f), 1.f);
    EXPECT_EQ(eng::easeByName("outBounce"), Ease::OutBounce);
    EXPECT_EQ(eng::easeByName("in-out-quad"), Ease::InOutQuad);
    EXPECT_EQ(eng::easeByName("unset"), Ease::Unset);
    EXPECT_FALSE(eng::easeByName("wobbly"));
}

TEST_F(TweenTest, YoyoLoopVisitsKnownPositions) {
    int steps = 0;
    auto t =
        tween::moveX(node, 100, 1).setEase(Ease::Linear).setLoops(3, LoopType::Yoyo).onStepComplete([&] { ++steps; });
    // Cycles last one second and every second one runs backwards: at 1.25 the node is a quarter of
    // the way back, so at 75.
    const std::vector<std::pair<double, float>> table{{0.25, 25}, {0.5, 50},  {1.25, 75},
                                                      {1.5, 50},  {2.25, 25}, {2.5, 50}};
    for (auto [at, x] : table) {
        until(at);
        EXPECT_NEAR(node.position().x, x, 0.5) << "at " << at;
    }
    EXPECT_EQ(steps, 2);
    until(3.1);
    EXPECT_FLOAT_EQ(node.position().x, 100);
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(t.completed());
}

TEST_F(TweenTest, RestartLoopJumpsBackAndEndlessNeverCompletes) {
    auto t = tween::moveX(node, 10, 1).setEase(Ease::Linear).setLoops(-1);
    until(1.5);
    EXPECT_NEAR(node.position().x, 5, 0.2);
    until(20);
    EXPECT_TRUE(t.active());
    // An endless tween has no last cycle to wait for; completing it by hand puts the node at the
    // end value, 10.
    t.complete();
    EXPECT_FLOAT_EQ(node.position().x, 10);
    EXPECT_TRUE(t.completed());
}

TEST_F(TweenTest, KilledInItsOwnCallback) {
    int completes = 0, kills = 0;
    // Declared before it is assigned because the callback captures it by reference and needs the
    // finished assignment to have something to kill.
    eng::Tween t;
    t = tween::moveX(node, 100, 1).setEase(Ease::Linear).setLoops(5).onStepComplete([&] { t.kill(); });
    t.onComplete([&] { ++completes; }).onKill([&] { ++kills; });
    until(3);
    EXPECT_FALSE(t.active());
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_FLOAT_EQ(node.position().x, 100);  // stopped at the end of its first cycle

    // Killing a finished tween from its own completion is harmless.
    eng::Tween u;
    u = tween::moveY(node, 5, 0.1f).onComplete([&] {
        ++completes;
        u.kill();
    });
    until(3.5);
    EXPECT_EQ(completes, 1);
    // Still the one kill from before: killing a tween that has already completed does not call
    // onKill.
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(eng::tweens().activeCount(), 0u);
}

TEST_F(TweenTest, CompletionReplacesItsOwnTween) {
    eng::TweenHandle handle;
    int legs = 0;
    // Replaces the handle's tween from inside that same tween's callback, which must not cut the
    // callback short. The legs go to 50, back to 0 and to 50 again, then the count of 3 ends the
    // chain after 1.5 seconds.
    std::function<void()> bounce = [&] {
        ++legs;
        if (legs < 3) handle = tween::moveX(node, legs % 2 ? 0.f : 50.f, 0.5f).onComplete(bounce);
    };
    handle = tween::moveX(node, 50, 0.5f).onComplete(bounce);
    until(3);
    EXPECT_EQ(legs, 3);
    EXPECT_FLOAT_EQ(node.position().x, 50);
    EXPECT_EQ(eng::tweens().activeCount(), 0u);
}

struct Holder : eng::Component {
    eng::TweenHandle pulse;
};

TEST_F(TweenTest, ATweenKilledByTheShutdownCallsNobody) {
    int kills = 0;
    auto& holder = node.addComponent<Holder>();
    // Endless, so it is certain to be running still when the world shuts down and takes the handle
    // with it.
    holder.pulse = tween::punchScale(node, {0.1f, 0.1f}, 1).setLoops(-1).onKill([&] { ++kills; });
    frames(2);
    ctx.world->shutdown();
    EXPECT_EQ(kills, 0);
}

TEST_F(TweenTest, HandleKillsOnDestructionAndExclusiveStopsARival) {
    {
        eng::TweenHandle h = tween::moveX(node, 100, 1);
        until(0.5);
    }
    const float stopped = node.position().x;
    until(2);
    EXPECT_FLOAT_EQ(node.position().x, stopped);

    auto first = tween::moveX(node, 500, 1);
    auto scale = tween::scale(node, 2.f, 1);
    // Stops the other moveX on this node but leaves the scale alone, since that changes a
    // different property. Two tweens are then left for killTweensOf to count.
    auto second = tween::moveX(node, -10, 0.5f).exclusive();
    EXPECT_FALSE(first.active());
    EXPECT_TRUE(scale.active());
    EXPECT_EQ(eng::tweens().killTweensOf(&node), 2);
}

TEST_F(TweenTest, KillStaysCompleteJumpsAndZeroDurationCompletesAtOnce) {
    int done = 0;
    auto a = tween::moveX(node, 100, 1).setEase(Ease::Linear).onComplete([&] { ++done; });
    until(0.5);
    a.kill();
    EXPECT_NEAR(node.position().x, 50, 1);
    EXPECT_EQ(done, 0);

    // The delay has not passed, yet complete() skips it, sets the final scale and calls back
    // before it returns.
    auto b = tween::scale(node, 3.f, 1).setDelay(1).onComplete([&] { ++done; });
    b.complete();
    EXPECT_FLOAT_EQ(node.scale().x, 3);
    EXPECT_EQ(done, 1);

    tween::rotate(node, 90, 0).onComplete([&] { ++done; });
    // A negative duration is taken like zero. Started after the turn to 90, this one has the last
    // word.
    tween::rotate(node, 45, -1).setEase(Ease::OutBounce);
    frames(1);
    EXPECT_FLOAT_EQ(node.rotation(), 45);
    EXPECT_EQ(done, 2);
}

TEST_F(TweenTest, SequenceOrdersAppendsInsertsIntervalsAndNesting) {
    std::vector<std::string> log;
    // The text is copied into the callback because the argument may be a temporary; the log is
    // captured by reference and must outlive the sequence.
    auto note = [&](const std::string& s) { return [&log, s] { log.push_back(s); }; };
    auto inner = tween::sequence();
    inner.appendCallback(note("inner-start")).append(tween::moveY(node, 10, 0.2f).onComplete(note("inner-move")));
    auto s = tween::sequence();
    s.append(tween::moveX(node, 100, 0.5f).setEase(Ease::Linear).onComplete(note("move")))
        .appendInterval(0.25f)
        .appendCallback(note("after-interval"))
        .insertCallback(0.1f, note("inserted"))
        .append(inner)
        .onComplete(note("done"));
    // 0.5 for the move, 0.25 for the interval and 0.2 for the nested sequence. The callbacks add
    // nothing, not even the inserted one, which fires at 0.1 although it was added later.
    EXPECT_FLOAT_EQ(s.duration(), 0.95f);
    until(0.25);
    EXPECT_NEAR(node.position().x, 50, 2);
    until(2);
    EXPECT_EQ(log,
              (std::vector<std::string>{"inserted", "move", "after-interval", "inner-start", "inner-move", "done"}));
    EXPECT_FLOAT_EQ(node.position().y, 10);
    EXPECT_EQ(eng::tweens().activeCount(), 0u);
}

TEST_F(TweenTest, SequenceYoyoPlaysBackAndRestartRewinds) {
    auto s = tween::sequence();
    s.append(tween::moveX(node, 10, 1).setEase(Ease::Linear)).append(tween::moveY(node, 10, 1).setEase(Ease::Linear));
    s.setLoops(2, LoopType::Yoyo);
    // One pass takes 2 seconds, so 2.5 is 1.5 on the way back: the x part is still at its end and
    // the y part half done.
    until(2.5);  // half way back through the second part
    EXPECT_NEAR(node.position().x, 10, 0.01);
    EXPECT_NEAR(node.position().y, 5, 0.2);
    until(5);
    EXPECT_NEAR(node.position().x, 0, 0.01);
    EXPECT_NEAR(node.position().y, 0, 0.01);

    int cycles = 0;
    auto r = tween::sequence();
    r.append(tween::moveX(node, 20, 1).setEase(Ease::Linear)).setLoops(3).onStepComplete([&] { ++cycles; });
    until(6.5);
    // This sequence began at 5 with x at 0, so 6.5 is the middle of its second cycle. Had the
    // cycle gone on from 20, x would be beyond that.
    EXPECT_NEAR(node.position().x, 10, 0.5);  // restarted from its own start
    until(9);
    EXPECT_EQ(cycles, 3);
}

TEST_F(TweenTest, ASequencesEaseBendsItsWholeTimeLine) {
    std::vector<std::string> log;
    auto s = tween::sequence();
    // The ease squares the sequence's time: at 0.5 the inner time is 0.25, so x is 25 and the
    // callback at 0.5 has not fired. It fires at about 0.71, where the square reaches 0.5.
    s.append(tween::moveX(node, 100, 1).setEase(Ease::Linear))
        .insertCallback(0.5f, [&] { log.emplace_back("middle"); })
        .setEase(Ease::InQuad);
    until(0.5);
    EXPECT_NEAR(node.position().x, 25, 1.5);  // a quarter of the way at half time
    EXPECT_TRUE(log.empty());
    until(0.75);
    EXPECT_EQ(log, std::vector<std::string>{"middle"});
    until(1.1);
    EXPECT_FLOAT_EQ(node.position().x, 100);
}

TEST_F(TweenTest, PunchAndShakeReturnToTheStart) {
    node.setPosition({10, 20});
    node.setScale(1.f);
    auto p = tween::punchPosition(node, {0, 30}, 0.5f);
    auto s = tween::punchScale(node, {0.2f, 0.2f}, 0.5f, 5, 0.5f).setEase(Ease::OutCirc).setLoops(2);
    auto r = tween::shakeRotation(node, 0.5f, 15);
    frames(3);
    // Shows that something moved; without it, tweens that did nothing would pass the checks below.
    EXPECT_NE(node.position().y, 20);
    until(1.1);
    // An exact comparison: the end must restore the starting value, not come close to it.
    EXPECT_EQ(node.position(), glm::vec2(10, 20));
    EXPECT_FLOAT_EQ(node.scale().x, 1);
    EXPECT_FLOAT_EQ(node.rotation(), 0);
    EXPECT_TRUE(p.completed() && s.completed() && r.completed());
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenSilently) {
    int calls = 0;
    auto& doomed = root().createChild("doomed");
    // Both callbacks raise the same counter as the sequence below, so a single stray call would
    // show in the total.
    auto t = tween::move(doomed, {5, 5}, 1).onComplete([&] { ++calls; }).onKill([&] { ++calls; });
    auto s = tween::sequence();
    s.append(tween::scale(doomed, 2.f, 0.5f)).appendCallback([&] { ++calls; });
    until(0.3);
    doomed.destroy();
    until(2);
    EXPECT_FALSE(t.active());
    EXPECT_EQ(calls, 1);  // only the sequence's own callback, after its orphaned part
    EXPECT_EQ(eng::tweens().activeCount(), 0u);
}

struct Faded : eng::Component, eng::Tintable {
    eng::Color c = eng::Color::white();
    eng::Color tint() const override { return c; }
    void setTint(eng::Color v) override { c = v; }
};

// Takes the tween by value so that the coroutine keeps its own copy. The result must outlive the
// routine; it becomes 1 for a completed tween and 2 for a killed one, and stays as it was if the
// routine never resumes.
eng::Task<> awaitTween(eng::Tween t, int* result) {
    const bool completed = co_await t.finished();
    *result = completed ? 1 : 2;
}

TEST_F(TweenTest, RoutinesAwaitTweensThatOutliveTheirCreator) {
    auto& faded = node.addComponent<Faded>();
    int result = 0;
    auto t = tween::fade(faded, 0, 1).setEase(Ease::Linear);
    faded.startRoutine(awaitTween(t, &result));
    node.setActive(false);  // stops the routine, not the tween
    until(0.5);
    EXPECT_NEAR(faded.c.a, 0.5, 0.02);
    node.setActive(true);

    int free = 0;
    // Not tied to a node, unlike the routine above, so it is still waiting when the tween ends.
    eng::spawn(awaitTween(t, &free));
    until(1.1);
    // The routine stopped with its node and did not resume when the node became active again.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(free, 1);
    EXPECT_FLOAT_EQ(faded.c.a, 0);

    auto killed = tween::color(faded, eng::Color::black(), 1);
    eng::spawn(awaitTween(killed, &free));
    killed.kill();
    frames(1);
    EXPECT_EQ(free, 2);
}

TEST_F(TweenTest, ASetterThatThrowsEndsOnlyItsOwnTween) {
    // Throws from inside the update about a fifth of the way through; the move started after it
    // must still finish, and the count of 0 shows the throwing tween is gone.
    tween::value(0.f, 1.f, 0.5f, [](float v) {
        if (v > 0.2f) throw std::runtime_error("bad value");
    });
    tween::moveX(node, 10, 0.5f);
    frames(40);
    EXPECT_FLOAT_EQ(node.position().x, 10);
    EXPECT_EQ(eng::tweens().activeCount(), 0u);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsStopped) {
    ctx.clock.setTimeScale(0);
    float v = 0;
    tween::value(0.f, 1.f, 0.5f, [&](float x) { v = x; }).setUnscaled();
    tween::moveX(node, 100, 0.5f);
    // Counts frames because until() would never return: it waits for game time, which stands still
    // at a scale of 0.
    frames(40);
    EXPECT_FLOAT_EQ(v, 1);
    EXPECT_FLOAT_EQ(node.position().x, 0);
}

TEST_F(TweenTest, InterfaceRectanglesResizeAndMove) {
    auto& rect = node.addComponent<eng::RectTransform>();
    rect.setSizeDelta({100, 100});
    eng::tween::sizeDelta(rect, {300, 40}, 0.5f).setEase(eng::Ease::Linear);
    eng::tween::anchoredPosition(rect, {0, 80}, 0.5f);
    until(0.25);
    // Halfway from 100 to 300.
    EXPECT_NEAR(rect.sizeDelta().x, 200, 2);
    until(1);
    EXPECT_EQ(rect.sizeDelta(), glm::vec2(300, 40));
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(0, 80));
}

}  // namespace
