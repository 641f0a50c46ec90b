/*
 * Steps coroutine tasks frame by frame and compares the exact order of the strings they append to
 * one shared journal. The helper routines write a line at each step and hold a guard whose
 * destructor writes one more, so both progress and the end of a routine's locals can be seen.
 * Tests spawn routines, hold them in a variable or start them from a component, then step frames
 * and compare. The journal outlives a single test, so the fixture empties it before each one.
 */
#include <string>
#include <vector>

#include "engine/async/semaphore.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/node.hpp"
#include "support/engine_fixture.hpp"

namespace {

std::vector<std::string> journal;

// Kept as a local of a coroutine, so its line appears when the routine runs to its end and also
// when the routine is destroyed at a wait.
struct Guard {
    std::string name;
    ~Guard() { journal.push_back(name + ":released"); }
};

// With frames = 2 it suspends twice and returns on the second resumption; with 0 it returns
// without suspending at all.
eng::Task<int> answerAfterFrames(int frames) {
    for (int i = 0; i < frames; ++i) co_await eng::nextFrame();
    co_return 42;
}

// The name is taken by value because the coroutine outlives the call; a reference to the caller's
// temporary would dangle after the first wait.
eng::Task<> stepper(std::string name) {
    Guard g{name};
    journal.push_back(name + ":1");
    co_await eng::nextFrame();
    journal.push_back(name + ":2");
    const int v = co_await answerAfterFrames(2);
    journal.push_back(name + ":" + std::to_string(v));
}

class Routines : public test::EngineTest {
protected:
    void SetUp() override { journal.clear(); }
};

TEST_F(Routines, RunAtOnceToFirstWaitThenOncePerFrame) {
    eng::spawn(stepper("a"));
    EXPECT_EQ(journal, (std::vector<std::string>{"a:1"}));
    frames(1);
    EXPECT_EQ(journal.back(), "a:2");
    frames(2);
    // Three frames in all: one for the routine's own wait and two inside the awaited task, whose
    // result arrives in the frame it returns. The guard goes last, after the final push.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "a:2", "a:42", "a:released"}));
}

TEST_F(Routines, QueuedDuringTheDrainWaitsAFrame) {
    struct Local {
        static eng::Task<> outer() {
            co_await eng::nextFrame();
            journal.emplace_back("outer");
            // Spawning runs inner up to its wait at once, so it queues itself while this frame's
            // waiters are still being resumed. Taking it in the same pass would put both lines in
            // the journal after one frame.
            eng::spawn(inner());
        }
        static eng::Task<> inner() {
            co_await eng::nextFrame();
            journal.emplace_back("inner");
        }
    };
    eng::spawn(Local::outer());
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"outer"}));
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(Routines, BoundRoutineStopsWhenItsOwnerDiesAndReleasesItsGuard) {
    struct Owner : eng::Component {
        void onEnable() override { startRoutine(stepper("bound")); }
    };
    auto& n = root().createChild("owner");
    n.addComponent<Owner>();
    n.destroy();
    frames(1);  // the owner dies at the end of this frame; its routine resumed once before
    const auto seen = journal;
    frames(5);
    EXPECT_EQ(journal, seen) << "a stopped routine never resumes";
    // Together with the equality above, this means the release was already in the snapshot: the
    // guard went with its owner, not during the five later frames.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "bound:released"), 1);
}

TEST_F(Routines, RoutineStoppingItsOwnComponentFinishesTheStep) {
    struct SelfStopper : eng::Component {
        void onEnable() override { startRoutine(run(this)); }
        static eng::Task<> run(SelfStopper* self) {
            Guard g{"self"};
            co_await eng::nextFrame();
            // Disabling stops the component's routines, and this one is running at that moment.
            // Destroying it here would pull its locals from under the code still executing, so the
            // stop has to wait for the next suspension.
            self->setEnabled(false);
            journal.emplace_back("after-disable");  // the current step finishes
            co_await eng::nextFrame();
            journal.emplace_back("never");
        }
    };
    root().createChild("s").addComponent<SelfStopper>();
    frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"after-disable", "self:released"}));
}

TEST_F(Routines, ErrorsReachTheAwaiterAndUnawaitedOnesAreLogged) {
    struct Local {
        static eng::Task<int> failing() {
            co_await eng::nextFrame();
            throw std::runtime_error("bad row");
        }
        static eng::Task<> caller() {
            try {
                co_await failing();
            } catch (const std::runtime_error& e) {
                journal.emplace_back(e.what());
            }
        }
        static eng::Task<> freeFailing() {
            co_await eng::nextFrame();
            throw std::runtime_error("lost");
        }
    };
    // Declared before the sink whose callback writes into it, so it is destroyed after the sink.
    std::vector<std::string> logged;
    eng::LogSink sink([&](eng::LogLevel, std::string_view t) { logged.emplace_back(t); });
    eng::spawn(Local::caller());
    eng::spawn(Local::freeFailing());
    frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"bad row"}));
    // Exactly one line: the error caught by its awaiter is not logged, the one nobody awaits is.
    // The assertion is fatal because the next line indexes the vector.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("lost"), std::string::npos);
}

TEST_F(Routines, DelayFollowsScaledGameTime) {
    struct Local {
        static eng::Task<> waiter() {
            co_await eng::delay(1.0);
            journal.emplace_back("done");
        }
    };
    eng::spawn(Local::waiter());
    // Nothing after 59 frames and done by 61, which leaves one frame of slack on either side of
    // the sixtieth for rounding in the summed time.
    frames(59);
    EXPECT_TRUE(journal.empty());
    frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"done"}));
}

TEST_F(Routines, SemaphoreServesInOrderAndAStoppedHolderReleases) {
    eng::AsyncSemaphore sem;
    struct Local {
        static eng::Task<> user(eng::AsyncSemaphore* sem, std::string name, int holdFrames) {
            // The permit is a local, so the slot is given back at the routine's end or when the
            // routine is destroyed while waiting.
            auto permit = co_await sem->acquire();
            journal.push_back(name + ":in");
            for (int i = 0; i < holdFrames; ++i) co_await eng::nextFrame();
            journal.push_back(name + ":out");
        }
    };
    // Kept in a variable instead of spawned, so that the test can stop it later. It has already
    // run to its first frame wait by the time b and c ask for the slot.
    eng::Task<> a = Local::user(&sem, "a", 100);
    eng::spawn(Local::user(&sem, "b", 1));
    eng::spawn(Local::user(&sem, "c", 1));
    EXPECT_EQ(journal, (std::vector<std::string>{"a:in"}));
    // Dropping the task destroys its permit, which lets b in; "a:out" is never written.
    a = {};  // a is stopped while holding the slot
    frames(4);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:in", "b:in", "b:out", "c:in", "c:out"}));
    EXPECT_FALSE(sem.busy());
}

}  // namespace

namespace {

TEST_F(Routines, ARoutineStartedByAPostedCallbackWaitsAWholeFrame) {
    struct Local {
        static eng::Task<> waiter() {
            journal.emplace_back("first");
            co_await eng::nextFrame();
            journal.emplace_back("second");
        }
    };
    // The callback runs within the next frame and starts the routine there. Its wait must not be
    // met by that same frame, or "second" would show up one frame early.
    ctx.scheduler.post([] { eng::spawn(Local::waiter()); });
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
