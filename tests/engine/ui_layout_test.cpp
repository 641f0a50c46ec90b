/*
 * Builds small node trees, runs the layout by hand and compares the resulting rectangles with
 * numbers worked out on paper. resolve() places a single rectangle in a given parent,
 * layoutSubtree() a group with its children, and canvas.layout() a whole canvas, so hardly any
 * test needs a frame. y points up throughout, and worldCorners() runs bottom-left, top-left,
 * top-right, bottom-right.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "engine/scene/node.hpp"
#include "engine/ui/box_layout.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/grid_layout.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen.hpp"
#include "support/engine_fixture.hpp"

namespace {

using eng::RectTransform;

constexpr float kEps = 1e-3f;

// Compares x and y separately, each to within kEps, so it serves positions and sizes alike.
MATCHER_P2(Near2, x, y, "") { return std::abs(arg.x - x) < kEps && std::abs(arg.y - y) < kEps; }

class UiLayout : public test::EngineTest {
protected:
    // The size given is a sizeDelta, which equals the real size only while the node's two anchors
    // coincide; with stretched anchors it is added to the stretched length.
    eng::Node& child(eng::Node& parent, const char* name, glm::vec2 size) {
        auto& n = parent.createChild(name);
        n.addComponent<RectTransform>().setSizeDelta(size);
        return n;
    }
};

// The size is the parent's size times the anchor span, plus sizeDelta. The position is the point
// that the pivot picks between the two anchors, plus the anchored position. For "half width" that
// gives 400 x 0.5 = 200 wide, with the pivot a quarter of the way across, at -200 + 100 = -100.
TEST_F(UiLayout, AnchorsAndPivotResolveFromTheParentRectangle) {
    // Parent rectangle 400x200 with its pivot at the centre: local space runs -200..200, -100..100.
    const eng::Rect parent{{-200, -100}, {200, 100}};
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        glm::vec2 expectPosition, expectSize;
    } cases[] = {
        {"centred fixed size", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {0, 0}, {100, 50}},
        {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {-190, 80}, {100, 50}},
        {"bottom-right, pivot centre", {1, 0}, {1, 0}, {.5f, .5f}, {-50, 25}, {100, 50}, {150, -75}, {100, 50}},
        {"stretch with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {0, 0}, {380, 160}},
        {"stretch, pivot bottom-left", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {-200, -100}, {400, 200}},
        {"top strip", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 60}, {0, 100}, {400, 60}},
        {"half width", {0, 0}, {.5f, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {-100, 0}, {200, 200}},
    };
    for (const auto& c : cases) {
        auto& n = root().createChild(c.what);
        auto& rt = n.addComponent<RectTransform>();
        rt.setAnchors(c.anchorMin, c.anchorMax);
        rt.setPivot(c.pivot);
        rt.setSizeDelta(c.sizeDelta);
        rt.setAnchoredPosition(c.position);
        rt.resolve(parent);
        EXPECT_THAT(n.position(), Near2(c.expectPosition.x, c.expectPosition.y)) << c.what;
        EXPECT_THAT(rt.size(), Near2(c.expectSize.x, c.expectSize.y)) << c.what;
        // Resolving must not alter its own input, or repeated layouts would drift.
        EXPECT_THAT(rt.anchoredPosition(), Near2(c.position.x, c.position.y)) << c.what;
    }
}

TEST_F(UiLayout, MovingTheNodeMovesItsAnchoredPositionAcrossLayouts) {
    auto& n = root().createChild("n");
    auto& rt = n.addComponent<RectTransform>();
    rt.setAnchor({1, 1});
    rt.resolve({{-100, -100}, {100, 100}});
    EXPECT_THAT(n.position(), Near2(100, 100));
    // The anchor is at (100, 100), so this move means an offset of (-10, -20). When the parent
    // grows, the anchor goes to (200, 200) and the node to (190, 180) instead of jumping back to
    // the anchor.
    n.setPosition({90, 80});  // a tween's move
    rt.resolve({{-200, -200}, {200, 200}});
    EXPECT_THAT(n.position(), Near2(190, 180)) << "the offset from the anchor survives a parent resize";
    // The offsets are measured from the anchor to the lower-left and upper-right corners: 170..200
    // by 190..200. The node sits at the centre of that, and no further resolve() is needed.
    rt.setOffsets({-30, -10}, {0, 0});
    EXPECT_THAT(rt.size(), Near2(30, 10));
    EXPECT_THAT(n.position(), Near2(185, 195));
}

// The scale is screen over reference, by width at match 0 and by height at match 1. In between,
// the two are blended as powers, so 0.5 gives their geometric mean: the root of 0.711 x 0.533 is
// about 0.616. The canvas size in units is the screen size divided by that scale.
TEST_F(UiLayout, CanvasScalesTheReferenceLayoutToTheScreen) {
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
        glm::vec2 units;
    } cases[] = {
        {{540, 960}, 0, 0.5f, {1080, 1920}},
        {{540, 960}, 1, 0.5f, {1080, 1920}},
        {{768, 1024}, 0, 768.f / 1080, {1080, 1440}},
        {{768, 1024}, 1, 1024.f / 1920, {1440, 1920}},
        {{768, 1024},
         0.5f,
         std::sqrt(768.f / 1080 * 1024.f / 1920),
         {768 / std::sqrt(768.f / 1080 * 1024.f / 1920), 1024 / std::sqrt(768.f / 1080 * 1024.f / 1920)}},
    };
    for (const auto& c : cases) {
        eng::screen().setSize(c.screen);
        auto& n = root().createChild("canvas");
        auto& canvas = n.addComponent<eng::Canvas>();
        canvas.matchWidthOrHeight = c.match;
        auto& panel = child(n, "panel", {200, 100});
        rectOf(panel).setAnchor({1, 0});
        rectOf(panel).setPivot({1, 0});
        canvas.layout();
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, kEps);
        EXPECT_THAT(rectOf(n).size(), Near2(c.units.x, c.units.y));
        // The panel pinned to the bottom-right corner ends at the screen's corner, in pixels.
        const auto corners = rectOf(panel).worldCorners();
        EXPECT_THAT(corners[3], Near2(c.screen.x, 0)) << c.screen.x << "x" << c.screen.y;
        EXPECT_THAT(corners[1], Near2(c.screen.x - 200 * c.scale, 100 * c.scale));
        n.destroy();
        // Runs a frame after the destroy, so the next case starts without this canvas.
        frames(1);
    }
}

// Canvas units count from the screen's centre, so (270, 480) is subtracted first and the result
// divided by the scale of 0.5: the lower edge at 20 becomes -460 pixels, or -920 units.
TEST_F(UiLayout, SafeAreaComesInCanvasUnits) {
    eng::screen().setSize({540, 960});
    eng::screen().setSafeArea(eng::Rect{{0, 20}, {540, 900}});
    auto& canvas = root().createChild("canvas").addComponent<eng::Canvas>();
    canvas.layout();
    const eng::Rect safe = canvas.safeArea();
    EXPECT_THAT(safe.min, Near2(-540, -920));
    EXPECT_THAT(safe.max, Near2(540, 840));
}

TEST_F(UiLayout, BoxLayoutsPlaceChildrenWithPaddingSpacingAndAlignment) {
    auto& group = root().createChild("row");
    auto& rt = group.addComponent<RectTransform>();
    rt.setSizeDelta({300, 100});
    auto& row = group.addComponent<eng::BoxLayout>(eng::BoxLayout::Axis::Horizontal);
    row.padding = {10, 10, 5, 5};
    row.spacing = 20;
    row.childAlignment = {0.5f, 0.5f};
    auto& a = child(group, "a", {50, 40});
    auto& b = child(group, "b", {70, 60});
    auto& hidden = child(group, "hidden", {500, 500});
    // An inactive child takes neither room nor spacing; at 500 wide it would push the others far
    // out of place.
    hidden.setActive(false);
    // The parent area is centred on the origin and so is the group, so the corners can be read as
    // offsets from the group's centre.
    eng::layoutSubtree(group, {{-500, -500}, {500, 500}});
    // Content 50 + 20 + 70 = 140 inside 280: the block starts 70 in from the left padding.
    EXPECT_THAT(rectOf(a).worldCorners()[0], Near2(-150 + 10 + 70, -20));
    EXPECT_THAT(rectOf(b).worldCorners()[0], Near2(-150 + 10 + 70 + 50 + 20, -30));
    // The preferred size adds the padding: 140 + 20 along the row, and the tallest child's 60 + 10
    // across it.
    EXPECT_THAT(row.preferredSize(), Near2(160, 70));

    // A column that sizes its children to the full width and fits its own height.
    auto& colNode = root().createChild("column");
    colNode.addComponent<RectTransform>().setSizeDelta({200, 10});
    auto& col = colNode.addComponent<eng::BoxLayout>(eng::BoxLayout::Axis::Vertical);
    col.spacing = 4;
    col.controlSize = {true, false};
    col.expand = {true, false};
    col.fitHeight = true;
    auto& top = child(colNode, "top", {10, 30});
    auto& bottom = child(colNode, "bottom", {10, 50});
    // The -1 leaves the width to the layout, while the 40 replaces the child's own height of 50.
    // The column then fits to 30 + 4 + 40 = 74, not to the 10 it was given, and spans -37..37.
    bottom.addComponent<eng::LayoutElement>().preferred = {-1, 40};
    eng::layoutSubtree(colNode, {{-500, -500}, {500, 500}});
    EXPECT_THAT(rectOf(colNode).size(), Near2(200, 74));
    EXPECT_THAT(rectOf(top).size(), Near2(200, 30));
    EXPECT_THAT(rectOf(top).worldCorners()[1], Near2(-100, 37));
    EXPECT_THAT(rectOf(bottom).worldCorners()[0], Near2(-100, -37));
    EXPECT_THAT(rectOf(bottom).size(), Near2(200, 40));
}

// Three columns need 3 x 100 + 2 x 10 = 320 of the 330 units, and a fourth would need 430. Five
// cells make two rows, 110 high with the gap, and that replaces the given height of 100. The
// children's own 1x1 size gives way to cellSize.
TEST_F(UiLayout, GridFillsRowsFromTheTopLeft) {
    auto& g = root().createChild("grid");
    g.addComponent<RectTransform>().setSizeDelta({330, 100});
    auto& grid = g.addComponent<eng::GridLayout>();
    grid.cellSize = {100, 50};
    grid.spacing = {10, 10};
    grid.fitHeight = true;
    for (int i = 0; i < 5; ++i) child(g, "cell", {1, 1});
    eng::layoutSubtree(g, {{-500, -500}, {500, 500}});
    EXPECT_EQ(grid.columnsFor(5, 330), 3);
    EXPECT_THAT(rectOf(g).size(), Near2(330, 110));
    const auto& cells = g.children();
    EXPECT_THAT(rectOf(*cells[0]).worldCorners()[1], Near2(-165, 55));
    EXPECT_THAT(rectOf(*cells[2]).worldCorners()[1], Near2(-165 + 220, 55));
    EXPECT_THAT(rectOf(*cells[3]).worldCorners()[1], Near2(-165, -5));
    EXPECT_THAT(rectOf(*cells[4]).size(), Near2(100, 50));
}

// The leaf has no group of its own, so its values come from the groups above it. Alphas multiply,
// 0.5 x 0.5, and one group that isn't interactable is enough to switch the leaf off. With
// ignoreParentGroups the walk ends at the inner group, which leaves out both the outer alpha and
// the outer flag.
TEST_F(UiLayout, CanvasGroupsMultiplyAlphaAndStopAtIgnoreParents) {
    auto& outer = root().createChild("outer");
    auto& g1 = outer.addComponent<eng::CanvasGroup>();
    g1.alpha = 0.5f;
    g1.interactable = false;
    auto& inner = outer.createChild("inner");
    auto& g2 = inner.addComponent<eng::CanvasGroup>();
    g2.alpha = 0.5f;
    auto& leaf = inner.createChild("leaf");
    EXPECT_FLOAT_EQ(eng::CanvasGroup::alphaAt(leaf), 0.25f);
    EXPECT_FALSE(eng::CanvasGroup::interactableAt(leaf));
    EXPECT_TRUE(eng::CanvasGroup::blocksRaycastsAt(leaf));
    g2.ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(eng::CanvasGroup::alphaAt(leaf), 0.5f);
    EXPECT_TRUE(eng::CanvasGroup::interactableAt(leaf));
}

}  // namespace

namespace {

TEST_F(UiLayout, AFitterGrowsALabelToItsText) {
    eng::screen().setSize({540, 960});
    auto& canvas = root().createChild("canvas").addComponent<eng::Canvas>();
    auto& bubble = canvas.node().createChild("bubble");
    bubble.addComponent<RectTransform>().setSizeDelta({10, 10});
    auto& label = bubble.addComponent<eng::Label>();
    // Without wrapping the text stays on one line, so its preferred width grows with its length
    // and isn't held to the 10 units the bubble starts with.
    label.style.wrap = false;
    auto& fitter = bubble.addComponent<eng::ContentSizeFitter>();
    fitter.fitWidth = true;
    label.setText("Short");
    canvas.layout();
    const float shortWidth = rectOf(bubble).size().x;
    label.setText("A much longer line");
    // A changed text reaches the rectangle only through a layout, so each setText is followed by
    // one before the size is read.
    canvas.layout();
    EXPECT_GT(rectOf(bubble).size().x, shortWidth * 2);
    EXPECT_NEAR(rectOf(bubble).size().x, label.preferredSize()->x, 1e-3f);
    EXPECT_GT(rectOf(bubble).size().y, 20);
}

}  // namespace
