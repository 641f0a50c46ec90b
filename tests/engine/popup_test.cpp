/*
 * Checks how popups are made from templates, shown, queued, hidden and destroyed by the popup
 * manager. SetUp writes a small scene and three near-identical popup templates to a temporary
 * folder and loads the scene; tests then make popups by name and drive them through the manager. A
 * flag on the show and hide calls picks the instant way or the animated one, which needs frames to
 * finish. Instant results are checked at once, while destruction waits for the end of a frame.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/anim_components.hpp"
#include "engine/app/frame_step.hpp"
#include "engine/input/input.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/component_registry.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/register_ui.hpp"
#include "engine/ui/scaling_picture.hpp"
#include "engine/ui/screen.hpp"
#include "support/engine_fixture.hpp"
#include "support/temp_folder.hpp"

namespace {

// Shared by the Hooks components of this file and outliving a single test, so SetUp has to empty
// it.
std::vector<std::string> journal;

// Placed in the popup templates to record, in order, when a popup's node is enabled and disabled.
struct Hooks : eng::Component {
    void onEnable() override { journal.push_back(node().name() + ":enable"); }
    void onDisable() override { journal.push_back(node().name() + ":disable"); }
};

class Popups : public test::EngineTest {
protected:
    // The order matters: components are registered and the files written before the scene is
    // loaded from them.
    void SetUp() override {
        journal.clear();
        eng::registerPopupComponents();
        eng::ComponentRegistry::add<Hooks>("Hooks");
        eng::templates().setContentRoot(dir.path);
        std::filesystem::create_directories(dir.path / "templates/popups");
        std::filesystem::create_directories(dir.path / "templates/scenes");
        // Two canvases, so that a test can tell the one a popup's template names from the one it
        // is moved to later.
        std::ofstream(dir.path / "templates/scenes/app.json") << R"({"name": "app", "children": [
            {"name": "AppCanvas"}, {"name": "PopupsCanvas"}]})";
        for (const char* name : {"First", "Second", "Third"})
            std::ofstream(dir.path / "templates/popups" / (std::string(name) + ".json"))
                << R"({"name": ")" << name
                << R"(", "components": [{"type": "Popup", "canvas": "PopupsCanvas"}, {"type": "Hooks"}],
                     "children": [{"name": "Overlay"}, {"name": "Container"}]})";
        eng::scenes().loadNow("app");
    }
    // Makes the popup without enabling it: the journal gets its first line only when the popup is
    // shown. The name must be that of a template on the disk.
    eng::Popup& make(const char* name) {
        auto* p = eng::popups().get(name);
        EXPECT_NE(p, nullptr);
        return *p;
    }
    // Gives "none" when there is no current popup, so tests can compare plain names without
    // handling null.
    std::string currentName() {
        auto* p = eng::popups().current();
        return p ? p->popupName() : "none";
    }
    test::TempFolder dir;
};

TEST_F(Popups, QueueShowsOneAtATimeInOrderAndWaitsForTheOwnerToAdvance) {
    auto& first = make("First");
    auto& second = make("Second");
    auto& third = make("Third");
    // Nothing is on show yet, so the first popup skips the wait and appears at once, leaving two
    // in the queue.
    eng::popups().enqueue(first, true);
    eng::popups().enqueue(second, true);
    eng::popups().enqueue(third, true);
    EXPECT_EQ(currentName(), "First");
    EXPECT_EQ(eng::popups().waitingInQueue(), 2u);
    EXPECT_EQ(second.state(), eng::Popup::State::Made) << "queued popups wait inactive";

    std::vector<std::string> order;
    // Plays the owner's part: notes who is current, hides it, then asks for the next. The name has
    // to be read before the hide, which clears it.
    auto advance = [&] {
        order.push_back(currentName());
        eng::popups().hideCurrent(true);
        eng::popups().showNextQueued();
    };
    advance();
    frames(1);
    advance();
    frames(1);
    advance();
    EXPECT_EQ(order, (std::vector<std::string>{"First", "Second", "Third"}));
    EXPECT_EQ(currentName(), "none");
    // With the queue used up, asking for the next reports false and shows nothing.
    EXPECT_FALSE(eng::popups().showNextQueued());
}

TEST_F(Popups, InstantHideFiresHideCompletedAfterDisableAndCanShowTheNextInside) {
    auto& first = make("First");
    eng::popups().show(first, true);
    eng::popups().setCurrent(first);
    eng::Popup* next = nullptr;
    auto c = first.hideCompleted.connect([&] {
        journal.emplace_back("hideCompleted");
        EXPECT_EQ(currentName(), "none") << "a hidden popup is no longer current";
        next = &make("Second");
        eng::popups().show(*next, true);
        eng::popups().setCurrent(*next);
    });
    // An instant hide runs the handler before it returns, so the whole journal can be checked
    // without a frame.
    eng::popups().hide(first, true);
    EXPECT_EQ(journal, (std::vector<std::string>{"First:enable", "First:disable", "hideCompleted", "Second:enable"}));
    EXPECT_EQ(currentName(), "Second");
    // Until this frame ends the hidden popup still exists, so its own handler can finish after
    // showing another.
    frames(1);
    EXPECT_EQ(root().find("First"), nullptr) << "a hidden popup is destroyed at the end of the frame";
}

TEST_F(Popups, AnimatedHideEndsOnceAndTheCurrentFallsBackToThePopupBelow) {
    auto& shop = make("First");
    eng::popups().show(shop, true);
    eng::popups().setCurrent(shop);
    auto& above = make("Second");
    eng::popups().show(above, false);
    eng::popups().setCurrent(above);
    // Half a second is enough for the animated show to reach its end.
    frames(30);
    EXPECT_EQ(above.state(), eng::Popup::State::Shown);

    int completed = 0;
    auto c = above.hideCompleted.connect([&] { ++completed; });
    eng::popups().hide(above, false);
    // Hiding a popup that is already on its way out must neither restart the animation nor
    // complete a second time.
    eng::popups().hide(above, false);
    EXPECT_EQ(currentName(), "First") << "the popup below is current again as soon as the one above starts hiding";
    frames(30);
    EXPECT_EQ(completed, 1);
}

TEST_F(Popups, TheContainerGrowsAndShrinksAsOnePictureAndIsLiveOnceShown) {
    auto& popup = make("First");
    eng::popups().show(popup, false);
    // The template gives the container no components, so the picture found here was added by the
    // popup code.
    auto* picture = popup.container()->component<eng::ScalingPicture>();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->enabled()) << "growing";
    frames(30);
    EXPECT_EQ(popup.state(), eng::Popup::State::Shown);
    EXPECT_FALSE(picture->enabled()) << "shown, it is drawn as it changes";
    eng::popups().hide(popup, false);
    // No frame has run since hide(), so the picture must be switched on within the call.
    EXPECT_TRUE(picture->enabled()) << "shrinking";
}

TEST_F(Popups, APopupWhoseClipScalesItsContainerGrowsAsTheClipSaysHeldInOnePictureToTheClipsEnd) {
    eng::registerAnimComponents();
    // The clip scales the container from 0.5 to 1 in 0.3 s, and the animator leaves "open" only at
    // the clip's end.
    std::ofstream(dir.path / "templates/popups/Grows.json") << R"({"name": "Grows", "components": [
        {"type": "Popup", "canvas": "PopupsCanvas"},
        {"type": "Animator", "controller": {"default": "open", "states": {
            "open": {"clip": {"length": 0.3, "tracks": [
                {"path": "Container", "property": "scale", "keys": [[0, 0.5], [0.3, 1]]}]}},
            "shown": {}},
            "transitions": [{"from": "open", "to": "shown", "exitTime": 1}]}}],
        "children": [{"name": "Overlay"}, {"name": "Container"}]})";
    auto& popup = make("Grows");
    eng::popups().show(popup, false);
    auto* picture = popup.container()->component<eng::ScalingPicture>();
    ASSERT_NE(picture, nullptr);
    frames(6);
    // Six frames are 0.1 s, a third of the clip, so the scale should be 0.5 + 0.5 / 3, about
    // 0.667. The tolerance is less than one frame's growth of about 0.028, so a second scaling on
    // top would show.
    EXPECT_NEAR(popup.container()->scale().x, 0.5f + 0.5f * (6.f / 60) / 0.3f, 0.02f)
        << "the clip alone sets the scale, not a second growth over it";
    frames(9);
    EXPECT_EQ(popup.state(), eng::Popup::State::Showing) << "still growing at a quarter of a second";
    EXPECT_TRUE(picture->enabled()) << "drawn from its picture for as long as it grows";
    // Now 25 frames, about 0.42 s, have passed, well beyond the clip's 0.3 s.
    frames(10);
    EXPECT_EQ(popup.state(), eng::Popup::State::Shown);
    EXPECT_FALSE(picture->enabled());
    EXPECT_EQ(popup.container()->scale().x, 1.f);
}

TEST_F(Popups, ShowIfNotShownKeepsTheCurrentOneAndReplacesAnother) {
    auto* first = eng::popups().showIfNotShown("First", true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(eng::popups().showIfNotShown("First", true), first) << "no second instance of the current popup";
    auto* second = eng::popups().showIfNotShown("Second", true);
    EXPECT_EQ(currentName(), "Second");
    // The pointer can still be read because no frame has ended since the popup was hidden.
    EXPECT_FALSE(first->visible()) << "the other popup is hidden at once";
    EXPECT_NE(second, first);
    EXPECT_EQ(eng::popups().showIfNotShown("Missing", true), nullptr);
}

TEST_F(Popups, CurrentReadsNoneOnceItsSceneIsGone) {
    auto& first = make("First");
    eng::popups().enqueue(first, false);
    eng::popups().enqueue(make("Second"), false);
    EXPECT_EQ(currentName(), "First");
    // Loading the scene again takes the popups with it, so the reference first must not be used
    // from here on.
    eng::scenes().loadNow("app");
    EXPECT_EQ(currentName(), "none");
    // A frame later the answer must be the same: the popup that was waiting is not brought up in
    // the new scene.
    frames(1);
    EXPECT_EQ(currentName(), "none");
    EXPECT_EQ(eng::popups().waitingInQueue(), 0u);
}

TEST_F(Popups, OverlayClickHidesOnlyWhenAllowedAndCanvasesMoveByName) {
    auto& first = make("First");
    EXPECT_EQ(first.node().parent()->name(), "PopupsCanvas");
    eng::popups().setTargetCanvas(first, eng::TargetCanvas::AppCanvas);
    EXPECT_EQ(first.node().parent()->name(), "AppCanvas");
    // Default means no move: the popup stays where it was last put and does not return to the
    // canvas its template names.
    eng::popups().setTargetCanvas(first, eng::TargetCanvas::Default);
    EXPECT_EQ(first.node().parent()->name(), "AppCanvas");

    eng::popups().show(first, true);
    ASSERT_NE(first.overlay(), nullptr);
    // The template does not ask for hiding on an overlay click, so this one must change nothing.
    first.clickOverlay();
    EXPECT_TRUE(first.visible());
    first.setHideOnOverlayClick(true);
    first.clickOverlay();
    EXPECT_FALSE(first.visible());
    EXPECT_EQ(eng::popups().get("Missing"), nullptr);
}

// Unlike the test before, this sends pointer events through the input system, so the overlay needs
// a real rectangle and image to be hit.
TEST_F(Popups, ATapOnTheOverlayHidesThePopupWhenAllowed) {
    eng::registerUiComponents();
    // The taps at 270, 480 land in the middle of this screen, where the stretched overlay lies.
    eng::screen().setSize({540, 960});
    std::ofstream(dir.path / "templates/scenes/ui.json") << R"({"name": "ui", "children": [{"name": "PopupsCanvas",
        "components": [{"type": "Canvas", "mode": "overlay"}, {"type": "RectTransform", "stretch": true}]}]})";
    std::ofstream(dir.path / "templates/popups/Veiled.json") << R"({"name": "Veiled", "components": [
        {"type": "RectTransform", "stretch": true}, {"type": "Popup", "hideOnOverlayClick": true}],
        "children": [{"name": "Overlay", "components": [{"type": "RectTransform", "stretch": true},
                                                         {"type": "Image", "color": "#00000080"}]}]})";
    eng::scenes().loadNow("ui");
    eng::popups().refresh();
    auto& veiled = make("Veiled");
    eng::popups().show(veiled, true);
    frames(1);
    // Press and release each get a frame of their own, so the interface sees them one after the
    // other, as with a real finger.
    auto tap = [&] {
        eng::input().handle(eng::PointerEvent{eng::PointerEvent::Kind::Down, 0, {270, 480}});
        eng::runFrame(1 / 60.0, false);
        eng::input().handle(eng::PointerEvent{eng::PointerEvent::Kind::Up, 0, {270, 480}});
        eng::runFrame(1 / 60.0, false);
    };
    // The template turns hiding on, so it is switched off first to show that the setter overrides
    // it.
    veiled.setHideOnOverlayClick(false);
    tap();
    EXPECT_TRUE(veiled.visible());
    veiled.setHideOnOverlayClick(true);
    tap();
    EXPECT_FALSE(veiled.visible());
}

}  // namespace
