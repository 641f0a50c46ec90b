/*
 * Boots the game through the fixture, shows the developer task tree and checks what it draws and
 * how its buttons change the saved state and the map. The tests of the tree start with open(),
 * then advance game time with run() or runUntil(), because the tree builds over several frames and
 * its cells and rows are read only after built() holds. Clicks are made by calling the tree's own
 * handlers, and results are read back from cells, links, the scroll view and gs(). The last test
 * leaves the tree alone and loads a scene of its own.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <set>
#include <string>
#include "core/app_conf.hpp"
#include "devtools/tree/chapters_tasks_tree.hpp"
#include "devtools/tree/task_tree_cell.hpp"
#include "devtools/tree/tasks_tree.hpp"

#include "engine/scene/node.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game_fixture.hpp"
#include "map/map.hpp"
#include "state/config/config_store.hpp"

namespace {

using namespace quorbel::qarn;
using devtools::TaskTreeCell;

class Tree : public test::GameTest {
protected:
    // The line drawn from `task`'s cell: it starts where the cell stands.
    const eng::Node* linkBetween(const TaskTreeCell& task, const TaskTreeCell& prerequisite) {
        const auto* links = eng::world().root().findTail("TasksTree/Scroll/Content/Links");
        for (const auto& l : links->children()) {
            const auto* rt = l->component<eng::RectTransform>();
            // A line is recognised by geometry: it must start exactly at the task's cell and be as
            // long as the distance between the two cells, within 0.01. Both are compared with the
            // cells' present positions, so after cells move, frames must run before the line can
            // be found again.
            if (rt->anchoredPosition() == task.position() &&
                std::abs(rt->sizeDelta().x - glm::distance(task.position(), prerequisite.position())) < 0.01f)
                return l.get();
        }
        return nullptr;
    }
    devtools::TasksTree& open() {
        // Set ahead of boot(), so that the game already starts with it.
        options.dev = true;
        boot();
        auto* n = eng::world().root().findTail("TasksTree");
        EXPECT_NE(n, nullptr);
        n->setActive(true);
        return *n->component<devtools::TasksTree>();
    }
};

TEST_F(Tree, ClosedWhileBuildingItStillBuildsAndShowsTheSavedStateOfEachTask) {
    auto& tree = open();
    run(1.0 / 60);
    tree.OnClickClose();  // closed before the four frames are over
    // At 60 frames a second this is about twelve frames, well past the four the build takes, all
    // of them with the tree closed.
    run(0.2);
    ASSERT_TRUE(tree.built());
    ASSERT_GE(tree.rows().size(), 3u);
    auto* first = tree.cell("task_1_001");
    auto* second = tree.cell("task_1_002");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->state(), TaskTreeCell::State::Unlocked);  // the open start task
    EXPECT_EQ(second->state(), TaskTreeCell::State::Locked);
    EXPECT_EQ(tree.cell("order_0001"), nullptr);  // orders never enter the tree
    EXPECT_EQ(tree.chapterFrames()->frameCount(), AppInfo::conf()->content->chapters.size());
}

TEST_F(Tree, AChaptersNumberShowsItsStateAsItIsEachTimeTheTreeIsShown) {
    auto& tree = open();
    ASSERT_TRUE(runUntil([&] { return tree.built(); }, 2));
    // A lambda, so that each check reads the colour afresh.
    const auto colour = [&] { return tree.chapterFrames()->chapterCell(0)->numberText()->color; };
    // Both colours share the alpha 0.4, so only the hue tells an open chapter from a completed
    // one.
    const auto grey = eng::Color::hex(0x7D766A).withAlpha(0.4f), green = eng::Color::hex(0x3F8F2E).withAlpha(0.4f);
    EXPECT_EQ(colour(), grey) << "the first chapter is open";
    tree.OnClickClose();
    auto chapter = gs().getChapter(AppInfo::conf()->content->chapters.all().front()->name);
    ASSERT_TRUE(chapter.has_value());
    chapter->isCompleted = true;
    // Saved while the tree is hidden, so the new colour can only be seen if showing the tree again
    // reads the state anew.
    gs().updateChapter(*chapter);
    tree.node().setActive(true);
    run(0.1);
    EXPECT_EQ(colour(), green) << "the chapter completed while the tree was closed";
}

TEST_F(Tree, SelectingACellOpensRoomBelowItsRowAndUnselectingClosesIt) {
    auto& tree = open();
    run(0.2);
    ASSERT_TRUE(tree.built());
    auto& second = *tree.rows()[1].front();
    auto& third = *tree.rows()[2].front();
    // Kept before the selection, as the reference to the third cell follows its moves.
    const float before = third.position().y;
    EXPECT_FALSE(tree.goToEnabled());
    tree.OnSelected(second, true);
    // Y grows upwards, so 400 less means the row below moved down by 400.
    EXPECT_FLOAT_EQ(third.position().y, before - 400);
    EXPECT_TRUE(tree.goToEnabled());
    EXPECT_TRUE(tree.completeEnabled());
    EXPECT_TRUE(second.node().findTail("Info")->activeSelf());
    // The line from the third cell up to the second follows it down.
    run(2.0 / 60);
    const auto* link = linkBetween(third, second);
    ASSERT_NE(link, nullptr);
    // The rows stand 200 apart and the opened room adds 400, so the line grows to 600; at 90
    // degrees it runs straight up.
    EXPECT_FLOAT_EQ(link->component<eng::RectTransform>()->sizeDelta().x, 600);
    EXPECT_NEAR(link->rotation(), 90, 0.01);
    tree.OnSelected(second, false);
    EXPECT_FLOAT_EQ(third.position().y, before);
    run(2.0 / 60);
    // The pointer found earlier is used again: the same line node shrinks back to 200.
    EXPECT_FLOAT_EQ(link->component<eng::RectTransform>()->sizeDelta().x, 200);
    EXPECT_FALSE(tree.goToEnabled());
    EXPECT_FALSE(second.node().findTail("Info")->activeSelf());
}

TEST_F(Tree, AChapterButtonBringsWhereTheChapterBeginsToTheMiddleOfTheView) {
    auto& tree = open();
    run(0.2);
    ASSERT_TRUE(tree.built());
    const auto* view = eng::world().root().findTail("TasksTree/Scroll")->component<eng::RectTransform>();
    const auto& chapters = AppInfo::conf()->content->chapters.all();
    for (const auto& chapter : chapters) {
        SCOPED_TRACE(chapter->name);
        ASSERT_FALSE(chapter->TasksTextID.empty());
        tree.OnScrollToChapter(chapter->chapterNumber());
        run(2.0 / 60);
        const auto* first = tree.cell(chapter->TasksTextID.front()->name);
        ASSERT_NE(first, nullptr);
        const auto shown = view->worldRect(), cell = first->node().component<eng::RectTransform>()->worldRect();
        EXPECT_TRUE(shown.contains(cell.min) && shown.contains(cell.max)) << "the whole first cell is in view";
        // Elements are compared by address, which works because the loop variable refers into the
        // same list. For the chapters between, the cell's top may lie at most an eighth of the
        // view's height above the centre: under 100 in a view 800 high.
        if (&chapter != &chapters.front() && &chapter != &chapters.back())  // the ends stop where the tree ends
            EXPECT_LT(cell.max.y, shown.center().y + shown.size().y / 8) << "the chapter begins at the middle";
    }
}

TEST_F(Tree, OpeningTheTreeBringsTheCurrentTaskUpOrDownButLeavesWhereTheTesterLooksSideways) {
    auto& tree = open();
    run(0.2);
    ASSERT_TRUE(tree.built());
    auto* scroll = eng::world().root().findTail("TasksTree/Scroll")->component<eng::ScrollView>();
    scroll->zoomAround({0, 0}, 1.5f);  // wider than the view, so it can be looked at sideways
    // Vertical 0 is the bottom end, so the tree must really move to bring a task near the top into
    // view.
    scroll->setNormalizedPosition({0.9f, 0.0f});
    // Without this the later sideways check could pass or fail for a position that was never
    // taken.
    ASSERT_NEAR(scroll->normalizedPosition().x, 0.9f, 1e-3);
    tree.SetPositionToLastOpenedTask();
    EXPECT_NEAR(scroll->normalizedPosition().x, 0.9f, 1e-3) << "a sideways look is kept";
    EXPECT_GT(scroll->normalizedPosition().y, 0.5f) << "the current task is near the tree's top";
}

TEST_F(Tree, GoToBuildsTheMapAsTheCompletedTasksLeftItAndCompleteWaitsForThat) {
    auto& tree = open();
    run(0.2);
    ASSERT_TRUE(tree.built());
    auto* map = eng::world().root().componentInChildren<map::Map>(true);
    ASSERT_TRUE(map && map->built());
    // Reads the saved buildings anew at each call, since they are compared after the jump and
    // again after Complete.
    auto buildings = [this] {
        std::set<std::string> ids;
        for (const auto& row : gs().getAllBuildings()) ids.insert(row.textID);
        return ids;
    };
    // Tasks 1 to 7 add the beach, the piers, the workshop, the nets and the boat and take the
    // first wreck away; task 8's ropes are still to come.
    tree.OnSelected(*tree.cell("task_1_008"), true);
    tree.OnClickGoTo();
    run(0.5);
    auto ids = buildings();
    for (const auto* id : {"beach_01", "workshop_01", "pier_02", "nets_01", "boat_01"}) {
        EXPECT_TRUE(ids.contains(id)) << id;
        // The saved state and the map are checked apart: a building could be in one and not in the
        // other.
        EXPECT_NE(map->GetMapElement(id), nullptr) << id;
    }
    EXPECT_FALSE(ids.contains("wreck_01"));
    EXPECT_EQ(map->GetMapElement("wreck_01"), nullptr);
    EXPECT_FALSE(ids.contains("ropes_01"));
    EXPECT_FALSE(tree.node().activeSelf()) << "the screen closes after the jump";

    // A jump back drops what the later tasks built; Complete then adds its own task's change.
    tree.node().setActive(true);
    run(0.1);
    tree.OnSelected(*tree.cell("task_1_002"), true);
    tree.OnClickComplete();
    // Longer than the wait after the jump, as Complete first has the map built for task 2 and only
    // then finishes the task.
    run(3);
    ids = buildings();
    EXPECT_TRUE(ids.contains("beach_01"));
    EXPECT_TRUE(ids.contains("pier_01")) << "the completed task's own building";
    EXPECT_FALSE(ids.contains("boat_01"));
    // The wreck is back because the task that removes it comes after task 2, just as the boat is
    // gone because its task does.
    EXPECT_TRUE(ids.contains("wreck_01"));
    EXPECT_TRUE(gs().getTask("task_1_002")->isCompleted);
}

}  // namespace

namespace {

TEST_F(Tree, TheMapTestSceneActivatesTheMapAndTheFrameRateOverlay) {
    options.dev = true;
    boot();
    eng::scenes().loadNow("map_test");
    run(0.5);
    auto* map = eng::world().root().findTail("map_test/MetaRoot");
    ASSERT_NE(map, nullptr);
    // Checks the parents too, where activeSelf() would look at the node's own flag alone.
    EXPECT_TRUE(map->activeInHierarchy());
    EXPECT_TRUE(map->component<map::Map>()->built());
    auto* fps = eng::world().root().findTail("map_test/Overlay/FpsMonitor");
    ASSERT_NE(fps, nullptr);
    EXPECT_TRUE(fps->activeInHierarchy());
}

}  // namespace
