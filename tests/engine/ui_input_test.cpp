/*
 * Drives the engine's UI with scripted fingers and checks which node is hit, which callbacks fire
 * and which list cells are bound. A test builds a canvas, sends down, move and up, and lets step()
 * run the frames that process them; 40 frames count as 0.67 s, so 60 make a second. windowAt turns
 * canvas units, measured from the centre, into window pixels, and at 540x960 one unit is half a
 * pixel. Window y grows downwards while canvas, world and finger coordinates grow upwards, which
 * is why several checks flip a sign or subtract from 960.
 */
#include <gmock/gmock.h>
#include <map>

#include <string>
#include <vector>

#include "engine/input/box_collider.hpp"
#include "engine/input/fingers.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/click_area.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/recycling_list.hpp"
#include "engine/ui/toggle.hpp"
#include "ui_support.hpp"

namespace {

using testing::ElementsAre;

class UiInput : public test::UiTest {};

// Takes window pixels and converts them to screen coordinates before the raycast. A miss comes
// back as an empty name, so expecting "" means that nothing was hit; a node without a name would
// look the same.
std::string hitName(glm::vec2 window) {
    auto hit = eng::eventSystem().raycast(eng::Input::toScreen(window));
    return hit.node ? hit.node->name() : "";
}

// The popup fills the whole 1080x1920 reference area, so whatever lies below it can be reached
// only by sorting above it or by making it let raycasts through. The points probed are the centres
// of the boxes, which keeps the checks clear of edge cases.
TEST_F(UiInput, HitTestingFollowsDrawingOrderSoAPopupCoversWhatIsBelow) {
    auto& hud = canvas("hud");
    auto& playButton = box(hud.node(), "play", {0, 0}, {400, 200});
    auto& corner = box(hud.node(), "corner", {400, 800}, {100, 100});
    auto& popup = box(hud.node(), "popup blocker", {0, 0}, {1080, 1920});
    popup.component<eng::Image>()->color = eng::Color::clear();  // invisible, still blocks
    int overlayClicks = 0;
    popup.addComponent<eng::ClickArea>().onClick.add([&] { ++overlayClicks; });
    box(popup, "ok", {0, -300}, {300, 120});
    // A later canvas with a lower sorting order lies underneath the first one...
    auto& low = canvas("low", -5);
    box(low.node(), "under", {400, 800}, {100, 100});
    // ...and a nested canvas sorted above lifts one element over the popup (a highlight).
    auto& lifted = box(hud.node(), "lifted holder", {-400, 800}, {100, 100});
    // As first sibling the holder would be drawn before the popup and be covered by it. That
    // leaves its own canvas, with order 20, as the one reason it can be hit.
    lifted.setSiblingIndex(0);
    auto& nested = lifted.addComponent<eng::Canvas>();
    nested.overrideSorting = true;
    nested.sortingOrder = 20;
    step();

    EXPECT_EQ(hitName(windowAt({0, 0})), "popup blocker") << "the play button is covered";
    tap(windowAt({0, 0}));
    EXPECT_EQ(overlayClicks, 1) << "the overlay takes the tap";
    EXPECT_EQ(hitName(windowAt({0, -300})), "ok");
    EXPECT_EQ(hitName(windowAt({400, 800})), "popup blocker") << "a lower sorting order is below";
    EXPECT_EQ(hitName(windowAt({-400, 800})), "lifted holder") << "an overriding nested canvas is on top";

    // No frame runs between this change and the next checks: a raycast sees the new group flag at
    // once, and likewise the deactivated corner further down, which uncovers the box of the canvas
    // sorted at -5.
    popup.addComponent<eng::CanvasGroup>().blocksRaycasts = false;
    EXPECT_EQ(hitName(windowAt({0, 0})), "play") << "a group that passes raycasts lets them through";
    EXPECT_EQ(hitName(windowAt({400, 800})), "corner");
    corner.setActive(false);
    EXPECT_EQ(hitName(windowAt({400, 800})), "under");

    // A mask clips hits as it clips drawing.
    auto& mask = box(hud.node(), "mask", {0, 600}, {200, 200});
    // With its own image out of the raycast, the mask node can't be the answer itself. The mask
    // spans x -100..100 and its child x -500..500, so x = 300 is inside the child yet clipped
    // away.
    mask.component<eng::Image>()->raycastTarget = false;
    mask.addComponent<eng::RectMask>();
    box(mask, "wide child", {0, 0}, {1000, 100});
    step();
    EXPECT_EQ(hitName(windowAt({0, 600})), "wide child");
    EXPECT_EQ(hitName(windowAt({300, 600})), "") << "outside the mask the child is not there";
    (void)playButton;
}

// The steps build on one another with running totals: clicks goes from 1 to 2 and longTaps to 1,
// and the later cases must leave both alone. The long-tap listener is added after the first tap,
// so a button is tried both without and with one.
TEST_F(UiInput, ButtonTapAndLongTapExcludeEachOther) {
    auto& ui = canvas("ui");
    auto& node = box(ui.node(), "button", {0, 0}, {300, 300});
    auto& button = node.addComponent<eng::Button>();
    int clicks = 0, longTaps = 0;
    button.onClick.add([&] { ++clicks; });
    step();

    tap(windowAt({0, 0}));
    EXPECT_EQ(clicks, 1);

    button.onLongTap.add([&] { ++longTaps; });
    down(windowAt({0, 0}));
    step();
    EXPECT_TRUE(button.isPressed());
    EXPECT_LT(node.scale().x, 1) << "the pressed look";
    step(40);  // 0.67 s held
    EXPECT_EQ(longTaps, 1);
    // The finger lifts on the button itself, so only the long tap that has already fired can keep
    // this release from clicking. The 20 frames that follow give the scale time to return to 1.
    up(windowAt({0, 0}));
    step(20);
    EXPECT_EQ(clicks, 1) << "a long tap's release does not click";
    EXPECT_FLOAT_EQ(node.scale().x, 1) << "the scale springs back";

    tap(windowAt({0, 0}));
    EXPECT_EQ(clicks, 2) << "a short tap with a long-tap listener still clicks";
    EXPECT_EQ(longTaps, 1);

    down(windowAt({0, 0}));
    step();
    // The button reaches from -150 to 150, so y = 700 is well outside it; a press that ends there
    // is dropped.
    up(windowAt({0, 700}));  // released elsewhere
    step();
    EXPECT_EQ(clicks, 2);

    button.interactable = false;
    tap(windowAt({0, 0}));
    EXPECT_EQ(clicks, 2);
    // The button's own flag is switched back on first, so both the missing click and the disabled
    // tint below can come only from the group on the canvas node.
    button.interactable = true;
    ui.node().addComponent<eng::CanvasGroup>().interactable = false;
    tap(windowAt({0, 0}));
    EXPECT_EQ(clicks, 2) << "a group that is not interactable holds its buttons";
    EXPECT_EQ(node.component<eng::Image>()->tint, button.disabledTint);
}

// Changes the listener list, and then the button itself, from inside the signal being emitted. The
// signal must survive both: the remaining listeners still run and nothing is called twice.
TEST_F(UiInput, AClickHandlerMayRemoveItselfOrDestroyTheButton) {
    auto& ui = canvas("ui");
    auto& node = box(ui.node(), "button", {0, 0}, {300, 300});
    auto& button = node.addComponent<eng::Button>();
    std::vector<std::string> heard;
    // Declared before the lambda because the lambda captures it by reference and resets it while
    // it is being called. The first tap is heard by both listeners, the second only by the one
    // that stays.
    eng::Connection once;
    once = button.onClick.connect([&] {
        heard.emplace_back("once");
        once.reset();
    });
    button.onClick.add([&] { heard.emplace_back("always"); });
    step();
    tap(windowAt({0, 0}));
    tap(windowAt({0, 0}));
    EXPECT_THAT(heard, ElementsAre("once", "always", "always"));

    // Added last, so on the third tap "always" is heard before the node is destroyed, which makes
    // four entries in all. From here on node and button must not be touched; the checks use the
    // canvas and heard instead.
    button.onClick.add([&] { node.destroy(); });
    tap(windowAt({0, 0}));
    step();
    EXPECT_EQ(ui.node().find("button"), nullptr);
    tap(windowAt({0, 0}));  // nothing left to press
    EXPECT_EQ(heard.size(), 4u);
}

// A toggle starts switched off and hides its mark by the first frame, although the mark's node was
// created active.
TEST_F(UiInput, ToggleFlipsAndReportsItsState) {
    auto& ui = canvas("ui");
    auto& node = box(ui.node(), "toggle", {0, 0}, {300, 300});
    auto& check = node.createChild("check");
    auto& toggle = node.addComponent<eng::Toggle>();
    toggle.onMark = &check;
    std::vector<bool> states;
    toggle.onValueChanged.add([&](bool on) { states.push_back(on); });
    step();
    EXPECT_FALSE(check.activeSelf());
    tap(windowAt({0, 0}));
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(check.activeSelf());
    // The second argument set to false keeps the change quiet: the mark is hidden, but
    // onValueChanged isn't called, so states still holds just the one entry from the tap.
    toggle.setOn(false, false);
    EXPECT_THAT(states, ElementsAre(true));
    EXPECT_FALSE(check.activeSelf());
}

// Writes each finger signal into one journal as its name plus the finger's index, such as "down0",
// so a test can compare the order across signals and fingers with a single ElementsAre.
class FingerOrder : public test::UiTest {
protected:
    FingerOrder() {
        auto record = [this](const char* what) {
            // Keeps the bare pointer what, which is fine for the string literals passed below; a
            // temporary string's buffer would be gone by the time the signal fires.
            return [this, what](const eng::Finger& f) { journal.push_back(what + std::to_string(f.index)); };
        };
        connections.push_back(eng::FingerTapSignal::connect(record("tap")));
        connections.push_back(eng::FingerSwipeSignal::connect(record("swipe")));
        connections.push_back(eng::FingerDownSignal::connect(record("down")));
        connections.push_back(eng::FingerUpdateSignal::connect(record("update")));
        connections.push_back(eng::FingerUpSignal::connect(record("up")));
        // Sets both limits explicitly so the cases below can work close to them: 0.3 s, and 30
        // pixels after scaling for the screen's density.
        eng::fingers().tapThreshold = 0.3f;
        eng::fingers().swipeThreshold = 30;
    }
    std::vector<std::string> journal;
    // Holds the connections for the fixture's lifetime. Members are destroyed in reverse order, so
    // declared here they go before the journal their callbacks write to.
    std::vector<eng::Connection> connections;
};

// Within a frame a finger's signals come in a fixed order, with the tap or swipe ahead of the last
// update and the up. Finger 0 is finished before finger 1 begins, even though finger 1's down was
// sent first in the second frame.
TEST_F(FingerOrder, EventsComeTapSwipeDownUpdateUpFingerByFinger) {
    down({100, 100});
    step();
    EXPECT_THAT(journal, ElementsAre("down0", "update0"));
    journal.clear();
    down({300, 300}, 1);
    move({105, 100});
    up({105, 100});
    step();
    EXPECT_THAT(journal, ElementsAre("tap0", "update0", "up0", "down1", "update1"));
    journal.clear();
    move({300, 400}, 1);
    up({300, 400}, 1);
    step();
    EXPECT_THAT(journal, ElementsAre("swipe1", "update1", "up1"));
    EXPECT_TRUE(eng::fingers().live().empty());
}

// A release is judged by two limits. Held for less than 0.3 s it is a tap or a swipe, depending on
// whether the distance, scaled to 200 dpi, stays under 30; held longer it is neither, however far
// it went. At 60 frames a second 17 frames are 0.28 s and 20 are 0.33 s.
TEST_F(FingerOrder, ReleasesAreClassifiedByTimeAndScaledDistance) {
    struct Case {
        int heldFrames;
        float movedPixels;
        float dpi;
        const char* expect;
    } cases[] = {
        {5, 10, 200, "tap"},    {5, 29, 200, "tap"},
        {5, 31, 200, "swipe"},  {5, 50, 400, "tap"},  // 50 px at twice the density is 25 scaled pixels
        {17, 10, 200, "tap"},                         // 0.28 s
        {20, 10, 200, "none"},                        // 0.33 s: a press, neither
        {20, 200, 200, "none"},
    };
    for (const auto& c : cases) {
        eng::screen().setDpi(c.dpi);
        // The cases share finger 0 and one journal, so each must release its finger and start from
        // an empty journal, or the counts would mix with those of the case before.
        journal.clear();
        down({200, 500});
        step(c.heldFrames);
        move({200 + c.movedPixels, 500});
        up({200 + c.movedPixels, 500});
        step();
        // Asks for exactly one entry, so a signal sent twice isn't taken for a tap or a swipe.
        const bool tapped = std::count(journal.begin(), journal.end(), "tap0") == 1;
        const bool swiped = std::count(journal.begin(), journal.end(), "swipe0") == 1;
        const std::string got = tapped ? "tap" : swiped ? "swipe" : "none";
        EXPECT_EQ(got, c.expect) << c.heldFrames << " frames, " << c.movedPixels << " px, dpi " << c.dpi;
    }
}

// The first delta belongs to the frame of the press, the second to all three moves together: from
// (100, 100) to (130, 80) is (30, -20) in window pixels, and (30, 20) once y points up.
TEST_F(FingerOrder, OneUpdatePerFingerPerFrameCarriesTheWholeMove) {
    std::vector<glm::vec2> deltas;
    auto c = eng::FingerUpdateSignal::connect([&](const eng::Finger& f) { deltas.push_back(f.screenDelta()); });
    down({100, 100});
    step();
    move({110, 100});
    move({120, 90});
    move({130, 80});
    step();
    ASSERT_EQ(deltas.size(), 2u);
    EXPECT_EQ(deltas[1], glm::vec2(30, 20)) << "screen y points up";
}

TEST_F(FingerOrder, SwitchingInputOffReleasesLiveFingers) {
    down({100, 100});
    step();
    ASSERT_EQ(eng::fingers().live().size(), 1u);
    journal.clear();
    {
        // The lock acts in its constructor, without waiting for a frame: the live finger gets its
        // up straight away. The closing brace switches input on again.
        eng::Fingers::Lock lock;
        EXPECT_THAT(journal, ElementsAre("up0")) << "released without a tap";
        EXPECT_TRUE(eng::fingers().live().empty());
        up({100, 100});
        down({100, 100}, 1);
        step();
        EXPECT_TRUE(eng::fingers().live().empty()) << "new fingers are ignored while locked";
        // Finger 1 is lifted while the lock still holds, so no finger is down when input comes
        // back.
        up({100, 100}, 1);
        step();
    }
    journal.clear();
    eng::fingers().setEnabled(false);
    down({100, 100});
    step();
    EXPECT_TRUE(journal.empty());
    // Finger 0 was pressed while input was off and never lifted. It takes a fresh press to make it
    // live, and that press is reported as an ordinary down and update.
    eng::fingers().setEnabled(true);
    down({100, 100});
    step();
    EXPECT_THAT(journal, ElementsAre("down0", "update0"));
}

// Box a covers 8..12 on both axes and box b 10..12, so (11, 11) lies in both and (13, 13) in
// neither. The box at depth 1 is listed first, and asking for a tag skips it because it has none.
// No frame runs here; the queries read the current positions.
TEST_F(UiInput, TaggedCollidersAreFoundUnderAWorldPoint) {
    auto& a = root().createChild("a");
    a.setPosition({10, 10});
    auto& boxA = a.addComponent<eng::BoxCollider>();
    boxA.size = {4, 4};
    boxA.tag = "Inventory";
    auto& b = root().createChild("b");
    b.setPosition({11, 11});
    b.setDepth(1);
    b.addComponent<eng::BoxCollider>().size = {2, 2};
    EXPECT_THAT(eng::BoxCollider::at({11, 11}), ElementsAre(b.component<eng::BoxCollider>(), &boxA));
    EXPECT_EQ(eng::BoxCollider::firstAt({11, 11}, "Inventory"), &boxA);
    EXPECT_EQ(eng::BoxCollider::firstAt({13, 13}), nullptr);
    auto& cam = root().createChild("camera").addComponent<eng::Camera>();
    cam.node().setPosition({10, 10});
    // (270, 480) is the middle of the 540x960 window, so it maps to the camera's own position,
    // (10, 10), whatever the camera's size.
    EXPECT_EQ(eng::BoxCollider::firstUnder(cam, {270, 480}, "Inventory"), &boxA) << "the screen centre";
    a.setActive(false);
    EXPECT_EQ(eng::BoxCollider::firstAt({10, 10}, "Inventory"), nullptr);
}

// Sets up a vertical list 500 units high with 50 items of 100 each, and counts how its callbacks
// are used. The canvas gets a frame of layout before the data source is set; the test that fills a
// list before any layout builds its own.
class RecyclingListTest : public test::UiTest {
protected:
    RecyclingListTest() {
        auto& ui = canvas("ui");
        auto& view = ui.node().createChild("list");
        auto& rt = view.addComponent<eng::RectTransform>();
        rt.setSizeDelta({1080, 500});
        // The fixture's cells have no image, so this invisible one is what a finger on the list
        // lands on.
        view.addComponent<eng::Image>().color = eng::Color::clear();
        view.addComponent<eng::RectMask>();
        // Made before the list component is added. Nothing hands it over, so the list has to pick
        // up its content node by itself.
        view.createChild("content").addComponent<eng::RectTransform>();
        list = &view.addComponent<eng::RecyclingList>();
        list->cellExtent = 100;
        step();
        list->setDataSource({
            [this] { return items; },
            [this](eng::Node& content) -> eng::Node& {
                ++made;
                return content.createChild("cell");
            },
            [this](eng::Node& cell, int index) {
                binds.push_back(index);
                if (made > 0 && cell.activeSelf() == false) ++rebindsWhileInactive;
            },
        });
        step();
    }
    eng::RecyclingList* list = nullptr;
    int items = 50;
    int made = 0, rebindsWhileInactive = 0;
    std::vector<int> binds;
};

// A 500-long viewport shows five cells of 100, and the sixth is bound because it starts exactly at
// the far edge. A cell that ends exactly at the near edge isn't: after scrolling to 20, item 19 is
// left out.
TEST_F(RecyclingListTest, OnlyVisibleCellsAreBoundAndCellsAreReused) {
    EXPECT_THAT(list->boundIndices(), ElementsAre(0, 1, 2, 3, 4, 5));
    EXPECT_EQ(made, 6);
    // Cell 3 sits 300..400 units below the viewport's top (at y 250).
    const auto corners = rectOf(*list->cellAt(3)).worldCorners();
    EXPECT_NEAR(corners[1].y, 480 + (250 - 300) / 2.f, 1e-3f);

    list->scrollToIndex(20);
    step();
    EXPECT_THAT(list->boundIndices(), ElementsAre(20, 21, 22, 23, 24, 25));
    EXPECT_EQ(made, 6) << "scrolled-out cells are rebound, not made anew";
    EXPECT_EQ(rebindsWhileInactive, 6) << "a reused cell is bound before it is enabled";

    // The content is 5000 long, so the furthest offset is 4500, where item 45 begins. The index is
    // past the last item and is limited in the same way.
    list->scrollToIndex(1000);
    step();
    EXPECT_THAT(list->boundIndices(), ElementsAre(45, 46, 47, 48, 49)) << "clamped to the end";

    // Three items fill 300 of the 500 units, so there is nothing left to scroll, and the list must
    // return from its end position to the start.
    items = 3;
    list->reload();
    step();
    EXPECT_THAT(list->boundIndices(), ElementsAre(0, 1, 2));
}

TEST_F(RecyclingListTest, AListFilledBeforeItsCanvasIsLaidOutBindsTheCellsInViewAtOnce) {
    // As in a popup just made, filled in the same call: no frame has laid it out yet, and a
    // picture of the popup taken in the coming frame must hold its cells.
    auto& view = canvas("popup", 1).node().createChild("list");
    view.addComponent<eng::RectTransform>().setSizeDelta({1080, 500});
    view.createChild("content").addComponent<eng::RectTransform>();
    auto& fresh = view.addComponent<eng::RecyclingList>();
    fresh.cellExtent = 100;
    fresh.setDataSource({[] { return 50; },
                         [](eng::Node& content) -> eng::Node& { return content.createChild("cell"); },
                         [](eng::Node&, int) {}});
    EXPECT_THAT(fresh.boundIndices(), ElementsAre(0, 1, 2, 3, 4, 5));
}

// Offsets are sums of the lengths before an item, and each pair of items adds 400. The reuse pool
// is split by kind, so a cell built for a long item never turns up under a short one.
TEST_F(RecyclingListTest, ItemsOfTheirOwnLengthAreStackedAndReuseOnlyCellsOfTheirKind) {
    // Even items are 300 long and of kind 1, odd ones 100 long and of kind 0.
    std::map<const eng::Node*, int> kindOfCell;
    list->setShapes({[](int i) { return i % 2 == 0 ? 300.f : 100.f; }, [](int i) { return i % 2 == 0 ? 1 : 0; },
                     [&](eng::Node& content, int kind) -> eng::Node& {
                         ++made;
                         auto& cell = content.createChild("cell");
                         kindOfCell[&cell] = kind;
                         return cell;
                     }});
    int wrongKind = 0;
    made = 0;
    list->setDataSource({[this] { return items; },
                         {},
                         [&](eng::Node& cell, int index) {
                             if (kindOfCell[&cell] != (index % 2 == 0 ? 1 : 0)) ++wrongKind;
                         }});
    step();
    // 0..300, 300..400, 400..700: a 500-long viewport sees items 0 to 2.
    EXPECT_THAT(list->boundIndices(), ElementsAre(0, 1, 2));
    EXPECT_FLOAT_EQ(list->offsetOf(3), 700);
    EXPECT_FLOAT_EQ(list->extentOf(2), 300);
    const auto corners = rectOf(*list->cellAt(2)).worldCorners();
    EXPECT_NEAR(corners[1].y - corners[0].y, 300 / 2.f, 1e-3f) << "the cell is as long as its item";

    // The view then runs from 4300 to 4800: items 21 to 23 fill it and 24 starts at its far edge.
    // That is two of each kind, while the start needed two of kind 1 and one of kind 0, so one
    // more cell brings made to 4.
    list->scrollToIndex(21);  // starts at 10 x 400 + 300
    step();
    EXPECT_THAT(list->boundIndices(), ElementsAre(21, 22, 23, 24));
    list->scrollToIndex(0);
    step();
    EXPECT_EQ(wrongKind, 0) << "a cell is reused only for an item of its kind";
    EXPECT_EQ(made, 4) << "two of each kind serve the whole way down and back";
}

// Scrolling towards later items raises the content's y, so top is the resting value at the start
// of the list and a pull past that end gives a negative difference.
TEST_F(RecyclingListTest, DragScrollsWithInertiaAndSpringsBackAtTheEnds) {
    auto* content = list->content.get();
    const float top = content->position().y;
    // Drag up 100 pixels (200 units) over a few frames, then let go.
    down(windowAt({0, 0}));
    step();
    // The drag is spread over four frames of 50 units each, so the finger is still moving when it
    // lets go and leaves a speed for the inertia. The content has to follow the full 200, with
    // nothing lost to a drag threshold.
    for (int i = 1; i <= 4; ++i) {
        move(windowAt({0, i * 50.f}));
        step();
    }
    EXPECT_NEAR(content->position().y - top, 200, 1e-3f);
    up(windowAt({0, 200}));
    step();
    const float released = content->position().y;
    step(30);
    EXPECT_GT(content->position().y, released + 50) << "inertia carries it on";
    EXPECT_THAT(list->boundIndices().front(), testing::Ge(2));

    list->scrollToIndex(0);
    step();
    down(windowAt({0, 0}));
    step();
    move(windowAt({0, -200}));
    step();
    const float stretched = content->position().y - top;
    EXPECT_LT(stretched, 0);
    EXPECT_GT(stretched, -400) << "past the end it follows with resistance";
    up(windowAt({0, -200}));
    step(90);
    EXPECT_NEAR(content->position().y, top, 0.5f) << "and springs back";
}

// The press and the drag start on cell 0, which lies between y 150 and 250. Once the list takes
// over the finger, the button must drop its press without a click. All cells add to the same
// counter, so a click on a neighbouring cell would show as well.
TEST_F(RecyclingListTest, DraggingOverAButtonScrollsInsteadOfClicking) {
    int clicks = 0;
    list->setDataSource({
        [] { return 20; },
        [&](eng::Node& content) -> eng::Node& {
            auto& cell = content.createChild("cell");
            cell.addComponent<eng::RectTransform>();
            cell.addComponent<eng::Image>();
            cell.addComponent<eng::Button>().onClick.add([&] { ++clicks; });
            return cell;
        },
        [](eng::Node&, int) {},
    });
    step();
    tap(windowAt({0, 200}));
    EXPECT_EQ(clicks, 1);
    down(windowAt({0, 200}));
    step();
    move(windowAt({0, 100}));
    step();
    up(windowAt({0, 100}));
    step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(list->cellAt(0)->component<eng::Button>()->isPressed());
}

}  // namespace

namespace {

class CameraCanvas : public test::UiTest {};

// With size 8 the camera sees 16 units of height and, at 540x960, 9 of width: x 95.5..104.5 and y
// 42..58 around its position. The canvas finds the camera by its node's name and must fill exactly
// that rectangle.
TEST_F(CameraCanvas, FillsItsCamerasViewAndHitsThroughIt) {
    auto& camNode = root().createChild("ui camera");
    camNode.setPosition({100, 50});
    auto& cam = camNode.addComponent<eng::Camera>();
    cam.size = 8;
    auto& c = canvas("hud");
    c.mode = eng::Canvas::Mode::Camera;
    c.cameraName = "ui camera";
    auto& corner = box(c.node(), "corner", {0, 0}, {100, 100});
    auto& crt = rectOf(corner);
    crt.setAnchor({1, 1});
    crt.setPivot({1, 1});
    step();
    const eng::Rect view = cam.visibleWorld({540, 960});
    const auto corners = rectOf(c.node()).worldCorners();
    EXPECT_NEAR(corners[0].x, view.min.x, 1e-3f);
    EXPECT_NEAR(corners[2].y, view.max.y, 1e-3f);
    EXPECT_NEAR(crt.worldCorners()[2].x, view.max.x, 1e-3f);
    // 100 units at half scale are 50 pixels: the top-right corner of the window.
    EXPECT_EQ(hitName({540 - 25, 25}), "corner");
    EXPECT_EQ(hitName({540 - 75, 25}), "");
}

}  // namespace

namespace {

class WorldCanvas : public test::UiTest {};

// A world canvas measures in world units: the icon is one unit wide, which is 48 pixels here.
// World (4, 2) lands at window (462, 384), and 48 pixels further right is still inside the 3-unit
// canvas but off the icon, so an empty canvas area is no hit.
TEST_F(WorldCanvas, SitsInTheWorldAndIsHitThroughTheWorldCamera) {
    auto& scene = root().createChild("map");
    auto& cam = scene.createChild("map camera").addComponent<eng::Camera>();
    cam.size = 10;  // 20 units over 960 pixels
    auto& iconRow = scene.createChild("building icons");
    iconRow.setPosition({4, 2});
    auto& c = iconRow.addComponent<eng::Canvas>();
    c.mode = eng::Canvas::Mode::World;
    rectOf(iconRow).setSizeDelta({3, 1});
    auto& icon = box(iconRow, "icon", {0, 0}, {1, 1});
    int clicks = 0;
    icon.addComponent<eng::Button>().onClick.add([&] { ++clicks; });
    step();
    EXPECT_EQ(iconRow.position(), glm::vec2(4, 2)) << "a world canvas stays where it was put";
    const glm::vec2 onScreen = cam.worldToScreen({4, 2});
    EXPECT_EQ(hitName({onScreen.x, 960 - onScreen.y}), "icon");
    tap({onScreen.x, 960 - onScreen.y});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(hitName({onScreen.x + 48, 960 - onScreen.y}), "") << "one unit to the right is off the icon";
}

}  // namespace

namespace {

/// Counts what is drawn into it, seeing the world through a given window.
class CountingTarget : public eng::DrawTarget {
public:
    CountingTarget(eng::Rect visible, float upp) : visible_(visible), upp_(upp) {}
    void drawTriangles(const eng::Texture*, std::span<const eng::Vertex> v, std::span<const int>) override {
        // Adds up the vertices handed over, before any clipping, since the clip calls do nothing
        // here. Zero therefore means that nothing was submitted at all.
        vertices += static_cast<int>(v.size());
    }
    void pushClip(const eng::Rect&) override {}
    void popClip() override {}
    eng::Rect visibleWorld() const override { return visible_; }
    float worldUnitsPerPixel() const override { return upp_; }
    int vertices = 0;

private:
    eng::Rect visible_;
    float upp_;
};

class OverlayCanvas : public test::UiTest {};

TEST_F(OverlayCanvas, IsDrawnOnlyByItsOwnCamera) {
    auto& c = canvas("hud");
    box(c.node(), "panel", {0, 0}, {200, 200});
    step();
    // This window matches the overlay's own space, one unit per pixel over the whole screen. The
    // second target differs only in its visible area and its units per pixel, so those must decide
    // whether the canvas draws.
    CountingTarget own({{0, 0}, {540, 960}}, 1);
    c.draw(own);
    EXPECT_GT(own.vertices, 0);
    CountingTarget world({{-5, -8}, {5, 8}}, 1.f / 60);
    c.draw(world);
    EXPECT_EQ(world.vertices, 0) << "a world camera whose roots reach it draws nothing of it";
}

}  // namespace

namespace {

class HorizontalList : public test::UiTest {};

// Column i starts at 20 + 250 x i, the padding plus cell and spacing. The same binding rule as in
// the vertical list applies along x, and the column's left edge is checked in pixels from the
// window's centre at 270.
TEST_F(HorizontalList, BindsTheColumnsInViewAndScrollsSideways) {
    auto& ui = canvas("ui");
    auto& view = box(ui.node(), "shop row", {0, 0}, {1000, 300});
    view.addComponent<eng::RectMask>();
    view.createChild("content").addComponent<eng::RectTransform>();
    auto& list = view.addComponent<eng::RecyclingList>();
    list.horizontal = true;
    list.vertical = false;
    list.cellExtent = 240;
    list.spacing = 10;
    list.padding.left = 20;
    step();
    list.setDataSource(
        {[] { return 10; }, [](eng::Node& c) -> eng::Node& { return c.createChild("offer"); }, [](eng::Node&, int) {}});
    step();
    // 20 + 4 x 250 = 1020: the fifth column starts just past the right edge.
    EXPECT_THAT(list.boundIndices(), ElementsAre(0, 1, 2, 3));
    EXPECT_NEAR(rectOf(*list.cellAt(1)).worldCorners()[0].x, 270 + (-500 + 20 + 250) / 2.f, 1e-3f);
    down(windowAt({300, 0}));
    step();
    // Dragging 500 units left takes column 0, which ends at 260, out of view, and inertia can only
    // carry the list further that way.
    move(windowAt({-200, 0}));
    step();
    up(windowAt({-200, 0}));
    step(60);
    EXPECT_GE(list.boundIndices().front(), 1) << "dragged left, later columns come into view";
    // Column 9 starts at 2270 and ends at 2510, too near the end to reach the left edge of a
    // 1000-wide view, so the scroll is clamped and it becomes the last column bound.
    list.scrollToIndex(9);
    step();
    EXPECT_EQ(list.boundIndices().back(), 9);
}

}  // namespace
