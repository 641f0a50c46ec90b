/*
 * Checks what a camera collects for drawing and in which order, how group alpha, masks and holes
 * carry down the tree, how world and screen points convert, and how several cameras rank. The
 * tests build small trees under root(), hand a subtree to a camera with addRoot, and read the list
 * that collect returns for a 540 by 960 output. The list runs in draw order, so its first item
 * lies at the bottom.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/render/cut_out.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/group_alpha.hpp"
#include "engine/render/mask.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/scene/node.hpp"
#include "render_fixture.hpp"

namespace {

using test::RenderTest;

// A one-unit square centred on its node's world position. It paints nothing: the camera needs just
// its bounds, to drop what is out of view or wholly inside a hole.
class Box : public eng::Drawable {
public:
    void draw(eng::DrawTarget&) override {}
    std::optional<eng::Rect> bounds() const override {
        const glm::vec2 p = node().worldPosition();
        return eng::Rect{p - 0.5f, p + 0.5f};
    }
};

// Filled by position in the table below, so the field order has to stay name, layer, order, depth.
struct Placed {
    const char* name;
    int layer, order;
    float depth;
};

std::vector<std::string> drawnNames(const eng::Camera& cam) {
    std::vector<std::string> out;
    for (auto& item : cam.collect({540, 960})) out.push_back(item.drawable->node().name());
    return out;
}

TEST_F(RenderTest, DrawOrderIsLayerThenOrderThenDepthThenTree) {
    auto& scene = root().createChild("scene");
    auto& cam = root().createChild("cam").addComponent<eng::Camera>();
    cam.addRoot(scene);
    // Listed out of draw order, so that tree order alone could not pass. Each key beats the ones
    // after it: "top-layer" has the lowest order and depth but comes last because of layer 1,
    // while "under" has order 50 but comes first because of layer -1. Within order 1, depth -5
    // comes before depth 5. The two "tree" boxes tie on all three keys, which leaves their place
    // in the tree to decide.
    const std::vector<Placed> placed{
        {"top-layer", 1, -100, -100}, {"order2", 0, 2, 0},      {"order1-deep", 0, 1, 5}, {"order1-shallow", 0, 1, -5},
        {"tree-first", 0, 0, 0},      {"tree-second", 0, 0, 0}, {"under", -1, 50, 0},
    };
    for (const auto& p : placed) {
        auto& box = scene.createChild(p.name).addComponent<Box>();
        box.sortingLayer = p.layer;
        box.sortingOrder = p.order;
        box.node().setDepth(p.depth);
    }
    // Not drawn: an inactive node, a disabled drawable, one out of view.
    auto& off = scene.createChild("inactive");
    off.addComponent<Box>();
    off.setActive(false);
    scene.createChild("disabled").addComponent<Box>().setEnabled(false);
    // A default camera reaches 5 units up, so about 2.8 to each side at this output, far short of
    // a box that starts at 99.5.
    scene.createChild("far").setPosition({100, 0});
    scene.find("far")->addComponent<Box>();

    EXPECT_EQ(drawnNames(cam), (std::vector<std::string>{"under", "tree-first", "tree-second", "order1-shallow",
                                                         "order1-deep", "order2", "top-layer"}));
}

TEST_F(RenderTest, SortingGroupSortsItsSubtreeAsOneUnit) {
    auto& scene = root().createChild("scene");
    auto& cam = root().createChild("cam").addComponent<eng::Camera>();
    cam.addRoot(scene);
    auto add = [](eng::Node& parent, const char* name, int order) {
        parent.createChild(name).addComponent<Box>().sortingOrder = order;
    };
    add(scene, "before", 4);
    auto& house = scene.createChild("house");
    // The group's order ranks the whole house among the scene's other drawables: 4, then the house
    // at 5, then 6. The orders of "roof" and "wall" are compared with each other only, so wall's
    // -10 does not carry it below "before".
    house.addComponent<eng::SortingGroup>().sortingOrder = 5;
    add(house, "roof", 2);
    add(house, "wall", -10);  // low, but only within the house
    add(scene, "after", 6);
    add(scene, "same-order-later", 5);  // ties with the group: tree order, so after it

    EXPECT_EQ(drawnNames(cam), (std::vector<std::string>{"before", "wall", "roof", "same-order-later", "after"}));
}

TEST_F(RenderTest, NestedGroupsMultiplyAlphaIntersectMasksAndTheNearestHoleWins) {
    auto& scene = root().createChild("scene");
    auto& cam = root().createChild("cam").addComponent<eng::Camera>();
    cam.addRoot(scene);
    auto& outer = scene.createChild("outer");
    outer.addComponent<eng::GroupAlpha>().alpha = 0.5f;
    outer.addComponent<eng::Mask>().size = {4, 4};  // [-2, 2] both ways
    // This hole lies in a corner of the mask, clear of the outer box, which spans -0.5 to 0.5, so
    // the box is still collected in the first pass.
    outer.addComponent<eng::CutOut>().setHoleWorld(eng::Rect{{-2, -2}, {-1.5f, -1.5f}});
    auto& inner = outer.createChild("inner");
    inner.setPosition({1, 1});
    inner.addComponent<eng::GroupAlpha>().alpha = 0.5f;
    inner.addComponent<eng::Mask>().size = {2, 2};  // [0, 2] both ways
    // Centred on the node at (1, 1), the hole runs from 0.75 to 1.25. The box there runs from 0.5
    // to 1.5 and so reaches past it on every side.
    inner.addComponent<eng::CutOut>().size = {0.5f, 0.5f};
    inner.addComponent<Box>();
    // Added after the inner box, yet expected first: a parent's drawable precedes those of its
    // children, whatever the order of adding.
    outer.addComponent<Box>();
    auto& hidden = scene.createChild("hidden");
    hidden.addComponent<eng::GroupAlpha>().alpha = 0;
    hidden.addComponent<Box>();

    const auto items = cam.collect({540, 960});
    ASSERT_EQ(items.size(), 2u);  // nothing under a zero alpha
    const auto& o = items[0];
    const auto& i = items[1];
    EXPECT_EQ(&o.drawable->node(), &outer);
    EXPECT_FLOAT_EQ(o.alpha, 0.5f);
    // 0.5 of the outer group times 0.5 of the inner one.
    EXPECT_FLOAT_EQ(i.alpha, 0.25f);
    // Both are optional, so this must stop the test before they are dereferenced below.
    ASSERT_TRUE(i.clip && i.hole);
    EXPECT_EQ(i.clip->min, glm::vec2(0, 0));
    EXPECT_EQ(i.clip->max, glm::vec2(2, 2));
    EXPECT_EQ(i.hole->min, glm::vec2(0.75f, 0.75f));  // the inner hole, not the outer one
    EXPECT_EQ(o.hole->min, glm::vec2(-2, -2));

    // What lies wholly inside a hole is not drawn at all.
    outer.component<eng::CutOut>()->setHoleWorld(eng::Rect{{-1, -1}, {1, 1}});
    // The outer box, -0.5 to 0.5, now lies wholly within the hole of -1 to 1 and is dropped. The
    // inner box is held against its own nearer hole, which covers just its middle, so it stays.
    const auto left = cam.collect({540, 960});
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(&left[0].drawable->node(), &inner);
}

// One camera setup. The viewport is given in fractions of the output, so a max of {1, 0.5} means
// full width and half the height.
struct CameraCase {
    glm::vec2 position;
    float size;
    eng::Rect viewport;
};

TEST_F(RenderTest, WorldAndScreenConvertBothWays) {
    const std::vector<CameraCase> cases{
        {{0, 0}, 5, {{0, 0}, {1, 1}}},
        {{3, -4}, 2.5f, {{0, 0}, {1, 1}}},
        {{-20, 7}, 12, {{0, 0}, {1, 0.5f}}},
        {{1, 1}, 1, {{0.25f, 0.5f}, {0.75f, 1}}},
    };
    const std::vector<glm::vec2> points{{0, 0}, {1.5f, -2}, {-7, 3.25f}, {100, 100}};
    for (const auto& c : cases) {
        auto& node = root().createChild("cam");
        auto& cam = node.addComponent<eng::Camera>();
        node.setPosition(c.position);
        cam.size = c.size;
        cam.viewport = c.viewport;
        // The conversions below take no output size, so the size given here has to match the one
        // the fixture runs with.
        const eng::Rect px = cam.screenRect({540, 960});
        // The camera's position is the viewport's centre; `size` world units reach its top.
        EXPECT_NEAR(cam.worldToScreen(c.position).x, px.center().x, 1e-3);
        EXPECT_NEAR(cam.worldToScreen(c.position).y, px.center().y, 1e-3);
        EXPECT_NEAR(cam.worldToScreen(c.position + glm::vec2(0, c.size)).y, px.max.y, 1e-3);
        // Some points, such as (100, 100), are far out of view: the conversion must carry them
        // through without clamping.
        for (glm::vec2 p : points) {
            const glm::vec2 back = cam.screenToWorld(cam.worldToScreen(p));
            EXPECT_NEAR(back.x, p.x, 1e-3);
            EXPECT_NEAR(back.y, p.y, 1e-3);
        }
        // Destruction waits for the end of a frame, so one is run here to have this camera gone
        // before the next is made.
        node.destroy();
        frames(1);
    }
    // Screen pixels are y up too, from the bottom left.
    auto& cam = root().createChild("main").addComponent<eng::Camera>();
    // A default camera sits at the origin with size 5, so 960 pixels show 10 units, 96 pixels
    // each. Pixel (270, 480) is the centre, and the top edge, 480 pixels higher, is y = 5.
    EXPECT_EQ(cam.screenToWorld({270, 480}), glm::vec2(0, 0));
    EXPECT_EQ(cam.screenToWorld({270, 960}), glm::vec2(0, 5));
    EXPECT_EQ(cam.worldToScreen({0, -5}), glm::vec2(270, 0));

    // From one camera's world to another's, through the same screen point.
    auto& boardNode = root().createChild("board-camera");
    boardNode.setPosition({10, 20});
    auto& board = boardNode.addComponent<eng::Camera>();
    board.size = 2.5f;
    // The point is one unit right of and above the board camera, which at size 2.5 shows 192
    // pixels to a unit: screen point (462, 672). For the main camera, at 96 pixels to a unit, that
    // is (2, 2).
    const glm::vec2 carried = eng::Camera::carry({11, 21}, board, cam);
    EXPECT_EQ(carried, glm::vec2(2, 2));
    EXPECT_EQ(eng::Camera::carry(carried, cam, board), glm::vec2(11, 21));
}

TEST_F(RenderTest, CamerasDrawInDepthOrder) {
    auto& a = root().createChild("a").addComponent<eng::Camera>();
    auto& b = root().createChild("b").addComponent<eng::Camera>();
    auto& c = root().createChild("c").addComponent<eng::Camera>();
    a.depth = 2;
    b.depth = -1;
    c.depth = 2;
    // The lowest depth comes first. a and c tie at 2 and keep the order in which they were made.
    EXPECT_EQ(eng::Camera::all(), (std::vector<eng::Camera*>{&b, &a, &c}));
    a.setEnabled(false);
    EXPECT_EQ(eng::Camera::all(), (std::vector<eng::Camera*>{&b, &c}));

    // Which camera shows a node: the topmost one whose subtrees hold it.
    auto& map = root().createChild("map");
    auto& house = map.createChild("house");
    b.addRoot(map);
    c.addRoot(root().createChild("board"));
    // c ranks above b by depth, but it draws only "board", so it does not count for a node under
    // "map".
    EXPECT_EQ(eng::Camera::drawing(house), &b);
    a.setEnabled(true);
    a.addRoot(map);
    EXPECT_EQ(eng::Camera::drawing(house), &a);  // re-enabled last: drawn over b
    EXPECT_TRUE(a.draws(house));
    EXPECT_FALSE(c.draws(house));
}

}  // namespace
