/*
 * Exercises scene loading from template files, node paths matched from their tails, and component
 * lookup by type. The scene fixture writes its own JSON templates into a temporary folder, points
 * the template library at it and registers a component that logs its lifecycle callbacks to a
 * shared journal, so the order of a scene switch can be compared as strings. The path and lookup
 * tests need no files: they build nodes under the root and compare with known answers or with a
 * dynamic_cast.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component_registry.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/template_library.hpp"
#include "support/engine_fixture.hpp"
#include "support/temp_folder.hpp"

namespace {

std::vector<std::string> journal;

// Reads its node's name in every callback, onDestroy included, so the node must still be intact
// when its components are destroyed.
struct Mark : eng::Component {
    void onEnable() override { journal.push_back(node().name() + ":enable"); }
    void onDisable() override { journal.push_back(node().name() + ":disable"); }
    void onDestroy() override { journal.push_back(node().name() + ":destroy"); }
};

class Scenes : public test::EngineTest {
protected:
    void SetUp() override {
        journal.clear();
        // Must come before any load, since the templates below name this component by the string
        // given here.
        eng::ComponentRegistry::add<Mark>("Mark");
        eng::templates().setContentRoot(dir.path);
        // The folders have to exist first: an ofstream opened in a missing folder fails without
        // throwing, and the template would silently not be written.
        std::filesystem::create_directories(dir.path / "templates/scenes");
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before a test loads it.
        std::ofstream(dir.path / "templates/scenes/loading.json")
            << R"({"name": "loading", "components": [{"type": "Mark"}], "children": [
                  {"name": "LoadingScreen", "components": [{"type": "Mark"}]}]})";
        std::ofstream(dir.path / "templates/scenes/app.json") << R"({"name": "app", "components": [{"type": "Mark"}]})";
    }
    test::TempFolder dir;
};

TEST_F(Scenes, HeldLoadReportsNinetyPercentUntilAllowedAndKeptNodesSurvive) {
    auto& first = eng::scenes().loadNow("loading");
    eng::scenes().keepAcrossScenes(*first.find("LoadingScreen"));
    // Drops the enable lines of the first load, so that the journal holds only what the switch
    // itself causes.
    journal.clear();

    auto load = eng::scenes().loadAsync("app", true);
    EXPECT_LT(load->progress(), 0.9f);
    frames(10);
    // The comparison is exact, and 0.9f differs from the double 0.9, so the reported value must be
    // that very float.
    EXPECT_EQ(load->progress(), 0.9f) << "a held load reports 0.9, and the loader compares in float";
    EXPECT_FALSE(load->done());
    EXPECT_TRUE(journal.empty()) << "nothing of the new scene runs while held";
    EXPECT_EQ(eng::scenes().currentName(), "loading");

    load->allowActivation();
    // One frame covers both the activation and the removal of the old scene at its end.
    frames(1);
    EXPECT_TRUE(load->done());
    EXPECT_EQ(load->progress(), 1.f);
    // The kept LoadingScreen carries a Mark too, so the lack of any line for it shows that it was
    // neither disabled nor destroyed by the switch.
    EXPECT_EQ(journal, (std::vector<std::string>{"loading:disable", "app:enable", "loading:destroy"}))
        << "the old scene disables before the new one enables, and is gone by the end of the frame";
    EXPECT_EQ(eng::scenes().currentName(), "app");
    EXPECT_NE(root().find("LoadingScreen"), nullptr);
    EXPECT_EQ(root().find("loading"), nullptr);
}

TEST_F(Scenes, BadSceneTemplateIsReportedAndNeverActivates) {
    // Well-formed JSON whose only trouble is a component type that was not registered, so the
    // failure comes from building the scene, not from parsing.
    std::ofstream(dir.path / "templates/scenes/bad.json") << R"({"name": "bad", "components": [{"type": "Nope"}]})";
    eng::scenes().loadNow("app");
    auto load = eng::scenes().loadAsync("bad");
    frames(5);
    EXPECT_THAT(load->error(), testing::HasSubstr("templates/scenes/bad.json"));
    // A failed load stays not done, so code that waits on done() alone would never notice; it has
    // to look at error() as well.
    EXPECT_FALSE(load->done());
    EXPECT_EQ(eng::scenes().currentName(), "app");
}

using NodePaths = test::EngineTest;

// A tail is whole names from the end of the path; the root's name is never part of a path.
TEST_F(NodePaths, ATailMatchesWholeNamesFromThePathsEnd) {
    auto& leaf = root().createChild("app").createChild("PopupsCanvas").createChild("Popup").createChild("Close");
    auto& odd = root().createChild("box").createChild("a/b");
    // "lose" and "opup/Close" match as plain text but start in the middle of a name.
    // "Canvas/Close" leaves out a level, and the two longest false cases ask for more than the
    // path holds: a leading slash and the root's name.
    const std::pair<const char*, bool> cases[] = {{"Close", true},
                                                  {"Popup/Close", true},
                                                  {"app/PopupsCanvas/Popup/Close", true},
                                                  {"lose", false},
                                                  {"opup/Close", false},
                                                  {"/app/PopupsCanvas/Popup/Close", false},
                                                  {"Popup/Clos", false},
                                                  {"Canvas/Close", false},
                                                  {"root/app/PopupsCanvas/Popup/Close", false},
                                                  {"PopupsCanvas/Popup/Close", true}};
    for (const auto& [tail, expected] : cases) {
        EXPECT_EQ(leaf.pathEndsWith(tail), expected) << tail;
        const auto path = leaf.path();
        // Compares with the leaf only, so a false case may yield null or some other node.
        EXPECT_EQ(root().findTail(tail) == &leaf, expected) << tail << " in " << path;
    }
    // A name with a slash in it still reads as the path spells it.
    EXPECT_TRUE(odd.pathEndsWith("b"));
    EXPECT_TRUE(odd.pathEndsWith("box/a/b"));
    EXPECT_FALSE(odd.pathEndsWith("/b/x"));
}

namespace kinds {
struct Walker : eng::Component {};
struct Runner : Walker {};
// Not a component itself: from a Component pointer it can be reached only by a sideways cast
// through the whole object.
struct Heard {
    virtual ~Heard() = default;
    int loudness = 3;
};
// The interface first, so that the component part of it does not start where the object does.
struct Bell : Heard, eng::Component {};
}  // namespace kinds

// A component found by its kind is the one a dynamic_cast finds, asked once or many times, for
// kinds it has by deriving and interfaces beside its component part.
TEST_F(NodePaths, AComponentIsFoundByEachKindItHasAndByNoOther) {
    auto& a = root().createChild("a");
    auto& runner = a.addComponent<kinds::Runner>();
    auto& bell = a.addComponent<kinds::Bell>();
    auto& b = a.createChild("b");
    auto& walker = b.addComponent<kinds::Walker>();
    // The second round asks the same questions again, so an answer remembered from the first, hit
    // or miss, is checked as well.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(a.component<kinds::Walker>(), &runner);
        EXPECT_EQ(a.component<kinds::Runner>(), &runner);
        EXPECT_EQ(a.component<kinds::Bell>(), &bell);
        // The Heard part and the Component part of a Bell have different addresses. A lookup that
        // handed back the component's address unadjusted would fail here, and reading loudness
        // through it would not give 3.
        EXPECT_EQ(a.component<kinds::Heard>(), static_cast<kinds::Heard*>(&bell));
        EXPECT_EQ(a.component<kinds::Heard>()->loudness, 3);
        EXPECT_EQ(b.component<kinds::Runner>(), nullptr);
        EXPECT_EQ(b.component<kinds::Heard>(), nullptr);
        EXPECT_EQ(eng::componentAs<const kinds::Walker>(static_cast<const eng::Component*>(&walker)), &walker);
        std::vector<kinds::Walker*> walkers;
        a.componentsInChildren(walkers);
        // The search includes the starting node, takes derived kinds, and lists a parent before
        // its child.
        EXPECT_EQ(walkers, (std::vector<kinds::Walker*>{&runner, &walker}));
        for (auto& c : a.components()) {
            // For the runner both sides are null and for the bell both are the same pointer, so
            // misses are compared too.
            EXPECT_EQ(eng::componentAs<kinds::Heard>(c.get()), dynamic_cast<kinds::Heard*>(c.get()));
            EXPECT_EQ(eng::componentAs<kinds::Bell>(c.get()), dynamic_cast<kinds::Bell*>(c.get()));
        }
    }
}

}  // namespace
