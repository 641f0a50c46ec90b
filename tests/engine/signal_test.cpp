/*
 * Checks how a typed signal reaches its listeners: their order, the lifetime of connections,
 * changes made during a dispatch, nested dispatches and exceptions. Listeners record what they
 * hear, and holding the connection object is what keeps one subscribed.
 */
#include <vector>

#include "engine/signals/signal.hpp"
#include "support/engine_fixture.hpp"

namespace {

struct Ping : eng::Signal<Ping, int> {};

using Signals = test::EngineTest;

TEST_F(Signals, ListenersRunInOrderAndConnectionsAreRaii) {
    std::vector<int> heard;
    auto a = Ping::connect([&](int v) { heard.push_back(v); });
    {
        auto b = Ping::connect([&](int v) { heard.push_back(v * 10); });
        Ping::dispatch(1);
    }
    // The second connection ended with its scope, so 2 is heard without a 20.
    Ping::dispatch(2);
    EXPECT_EQ(heard, (std::vector<int>{1, 10, 2}));
}

TEST_F(Signals, AddedDuringDispatchDoesNotHearItRemovedIsSkipped) {
    std::vector<std::string> heard;
    eng::Connection late, victim;
    auto first = Ping::connect([&](int) {
        heard.emplace_back("first");
        // The check keeps the second dispatch from connecting it again.
        if (!late.connected()) late = Ping::connect([&](int) { heard.emplace_back("late"); });
        // The victim was connected when the dispatch began but is removed before its turn, so it
        // must be skipped.
        victim.reset();
    });
    victim = Ping::connect([&](int) { heard.emplace_back("victim"); });
    Ping::dispatch(0);
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
    heard.clear();
    Ping::dispatch(0);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "late"}));
}

TEST_F(Signals, ReentrantDispatchAndExceptionEndsOnlyThatDispatch) {
    std::vector<int> heard;
    auto a = Ping::connect([&](int v) {
        heard.push_back(v);
        if (v == 1) Ping::dispatch(2);
        if (v == 3) throw std::runtime_error("listener failed");
    });
    auto b = Ping::connect([&](int v) { heard.push_back(-v); });
    Ping::dispatch(1);
    // The nested dispatch runs through both listeners (2, -2) before the outer one goes on to its
    // second (-1).
    EXPECT_EQ(heard, (std::vector<int>{1, 2, -2, -1}));
    heard.clear();
    EXPECT_THROW(Ping::dispatch(3), std::runtime_error);
    EXPECT_EQ(heard, (std::vector<int>{3}));
    heard.clear();
    Ping::dispatch(4);
    EXPECT_EQ(heard, (std::vector<int>{4, -4})) << "the hub recovers after a throwing dispatch";
}

TEST_F(Signals, ComponentListensOnlyWhileEnabled) {
    struct Listener : eng::Component {
        int count = 0;
        void onEnable() override { listen<Ping>(&Listener::heard); }
        void heard(int) { ++count; }
    };
    auto& l = root().createChild("l").addComponent<Listener>();
    Ping::dispatch(1);
    l.setEnabled(false);
    Ping::dispatch(1);
    l.setEnabled(true);
    Ping::dispatch(1);
    // A subscription left over from the first enable would give 4: one, one more while disabled,
    // then two.
    EXPECT_EQ(l.count, 2);
}

}  // namespace
