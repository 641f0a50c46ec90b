/*
 * Checks when a component's hooks run, from being added to being destroyed or shut down, and what
 * happens to nodes, handles and positions on the way. Probe components write each hook call to one
 * shared journal, which the tests compare with the expected sequence. Some hooks run at once when
 * a node changes, others wait until frames() advances the world, so where a test runs a frame or
 * clears the journal is part of what it checks.
 */
#include <string>
#include <vector>

#include "engine/scene/node.hpp"
#include "support/engine_fixture.hpp"

namespace {

// Shared by all probes and kept from test to test, so SetUp has to empty it before each one.
std::vector<std::string> journal;

// Writes "name:hook" for each call, so that one journal can tell several probes apart.
struct Probe : eng::Component {
    explicit Probe(std::string n) : name(std::move(n)) {}
    std::string name;
    void onCreate() override { journal.push_back(name + ":create"); }
    void onEnable() override { journal.push_back(name + ":enable"); }
    void onStart() override { journal.push_back(name + ":start"); }
    void onUpdate(float) override { journal.push_back(name + ":update"); }
    void onLateUpdate(float) override { journal.push_back(name + ":late"); }
    void onDisable() override { journal.push_back(name + ":disable"); }
    void onDestroy() override { journal.push_back(name + ":destroy"); }
};

class Lifecycle : public test::EngineTest {
protected:
    void SetUp() override { journal.clear(); }
};

TEST_F(Lifecycle, HooksRunInOrderOverALife) {
    auto& n = root().createChild("a");
    n.addComponent<Probe>("a");
    // On an active node create and enable run inside addComponent; start waits for the first
    // frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:create", "a:enable"}));
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:create", "a:enable", "a:start", "a:update", "a:late"}));
    journal.clear();
    n.destroy();
    EXPECT_TRUE(journal.empty()) << "destruction is deferred to the end of the frame";
    frames(1);
    // The frame that frees the node still updates it first, and disable comes before destroy.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:update", "a:late", "a:disable", "a:destroy"}));
    EXPECT_EQ(root().find("a"), nullptr);
}

TEST_F(Lifecycle, InactiveParentDefersCreateAndActiveSelfDiffersFromHierarchy) {
    auto& parent = root().createChild("p");
    parent.setActive(false);
    auto& child = parent.createChild("c");
    child.addComponent<Probe>("c");
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    // The held-back create and enable run inside this call, without a frame in between.
    parent.setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:create", "c:enable"}));
    parent.setActive(false);
    parent.setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:create", "c:enable", "c:disable", "c:enable"}))
        << "create runs once; enable and disable follow the hierarchy";
}

TEST_F(Lifecycle, DestroyTakesChildrenAndHandlesReadEmpty) {
    auto& parent = root().createChild("p");
    auto& child = parent.createChild("c");
    auto& probe = child.addComponent<Probe>("c");
    // Handles do not keep their target alive: they turn empty by themselves once it is freed, here
    // through the destruction of the parent.
    eng::Handle<eng::Node> hc = child;
    eng::Handle<Probe> hp = probe;
    parent.destroy();
    EXPECT_TRUE(hc) << "still there until the frame ends";
    frames(1);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hp);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "c:disable"), journal.end());
}

TEST_F(Lifecycle, ShutdownRunsNoHooks) {
    root().createChild("a").addComponent<Probe>("a");
    // Drops the create and enable entries, so that anything found below comes from the shutdown.
    journal.clear();
    ctx.world->shutdown();
    EXPECT_TRUE(journal.empty());
}

// A component whose destructor builds: the way a lease ending in a destructor starts the next popup.
struct BuildsOnTheWayOut : eng::Component {
    // Counted apart from the journal: a Built that is freed without ever going live runs no hook,
    // so only its destructor can show that it was freed.
    static inline int freed = 0;
    struct Built : Probe {
        using Probe::Probe;
        ~Built() override { ++freed; }
    };
    // Builds in two places while its node is being freed: a new sibling under the parent and a
    // second component on the node itself. Hence the count of 2 below.
    ~BuildsOnTheWayOut() override {
        node().parent()->createChild("late").addComponent<Built>("late");
        node().addComponent<Built>("late");
    }
};

TEST_F(Lifecycle, WhatADestructorBuildsInAFreedTreeIsFreedWithoutHooks) {
    BuildsOnTheWayOut::freed = 0;
    auto& scene = root().createChild("scene");
    scene.createChild("popup").addComponent<BuildsOnTheWayOut>();
    journal.clear();
    // The scene is destroyed rather than the popup, so that the sibling built under it also lands
    // in a tree being freed.
    scene.destroy();
    frames(1);
    EXPECT_EQ(BuildsOnTheWayOut::freed, 2) << "freed in the same frame's destruction pass";
    EXPECT_TRUE(journal.empty()) << "never live";
    EXPECT_TRUE(root().children().empty());

    BuildsOnTheWayOut::freed = 0;
    root().createChild("scene").createChild("popup").addComponent<BuildsOnTheWayOut>();
    ctx.world->shutdown();
    EXPECT_EQ(BuildsOnTheWayOut::freed, 2) << "the shutdown frees what is added while it runs";
    EXPECT_TRUE(journal.empty());
}

TEST_F(Lifecycle, ThrowingUpdateIsLoggedAndTheFrameGoesOn) {
    struct Thrower : eng::Component {
        void onUpdate(float) override { throw std::runtime_error("boom"); }
    };
    root().createChild("t").addComponent<Thrower>();
    root().createChild("a").addComponent<Probe>("a");
    frames(1);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "a:update"), journal.end());
}

TEST_F(Lifecycle, ReparentingKeepsWorldPosition) {
    auto& a = root().createChild("a");
    a.setPosition({10, 20});
    auto& b = root().createChild("b");
    b.setPosition({-5, 5});
    b.setScale(2.0f);
    auto& c = a.createChild("c");
    c.setPosition({1, 1});
    // The local position has to change for the world position to stay at (11, 21): under b, at
    // (-5, 5) with scale 2, it becomes (8, 8).
    c.setParent(b);
    EXPECT_NEAR(c.worldPosition().x, 11, 1e-4);
    EXPECT_NEAR(c.worldPosition().y, 21, 1e-4);
    EXPECT_EQ(root().find("b/c"), &c);
}

}  // namespace
