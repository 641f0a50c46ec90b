// The dialogue popup's elements go up and down by their animators: the waits between them follow
// the clips' lengths, and an element whose hide has played out is switched off so that it takes
// no taps.

#include <gtest/gtest.h>

#include "engine/assets/assets.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/canvas_group.hpp"
#include "game/game.hpp"
#include "meta/dialogs/dialog_popup.hpp"
#include "meta/meta_signals.hpp"
#include "support/engine_fixture.hpp"

namespace {

namespace mg = quorbel::qarn::mg;
using E = mg::DialogElements;

class DialogElements : public test::EngineTest {
protected:
    DialogElements() {
        eng::useHeadlessRenderer({540, 960});
        quorbel::qarn::app::Game::registerComponents();
        const std::string content = std::string(QARN_CONTENT_ROOT);
        eng::assets().setContentRoot(content);
        eng::templates().setContentRoot(content);
    }

    mg::DialogPopup& open() {
        popupNode = &eng::templates().instantiate("popups/DialogPopup", root());
        auto* popup = popupNode->component<mg::DialogPopup>();
        mg::Dialog d;
        d.name = "dialog_test";
        d.speeches.resize(2);
        d.speeches[0].Text = d.speeches[1].Text = "dialog_test_line";
        popup->Init(d, {});
        return *popup;
    }
    eng::Node& element(const char* path) { return *popupNode->find(path); }
    static mg::ControlsInfo controls(bool covers, bool skip, bool bubble, bool characters) {
        return {true, covers, skip, bubble, characters};
    }

    eng::Node* popupNode = nullptr;
};

TEST_F(DialogElements, AHiddenElementIsSwitchedOffAfterItsClipAndComesBackInTheAuthoredOrder) {
    auto& popup = open();
    for (auto e : {E::COVERS, E::SPEECH_BUBBLE, E::CHARACTERS, E::SKIP_BUTTON}) EXPECT_TRUE(popup.elementShown(e));
    EXPECT_FLOAT_EQ(element("Container/Covers").component<eng::CanvasGroup>()->alpha, 1.f);

    // Only the bubble stays: the skip button and the portraits go at once, the covers half the
    // portraits' hide later.
    quorbel::qarn::signals::ControlDialogElementFromTimelineSignal::dispatch(controls(false, false, true, false));
    frames(1);
    EXPECT_FALSE(popup.elementShown(E::SKIP_BUTTON));
    EXPECT_FALSE(popup.elementShown(E::CHARACTERS));
    EXPECT_TRUE(popup.elementShown(E::COVERS));
    frames(30);
    EXPECT_FALSE(popup.elementShown(E::COVERS));
    EXPECT_TRUE(popup.elementShown(E::SPEECH_BUBBLE));
    EXPECT_FALSE(element("Container/SkipButton").activeSelf());
    EXPECT_FALSE(element("Container/Covers").activeSelf());
    EXPECT_TRUE(element("Container/Bubble").activeSelf());

    // All back: the covers first, the portraits and the skip button once the covers' clip is over.
    quorbel::qarn::signals::ControlDialogElementFromTimelineSignal::dispatch(controls(true, true, true, true));
    frames(1);
    EXPECT_TRUE(popup.elementShown(E::COVERS));
    EXPECT_TRUE(element("Container/Covers").activeSelf());
    EXPECT_FALSE(popup.elementShown(E::SKIP_BUTTON));
    frames(12);
    EXPECT_FALSE(popup.elementShown(E::SKIP_BUTTON));
    frames(20);
    EXPECT_TRUE(popup.elementShown(E::SKIP_BUTTON));
    EXPECT_TRUE(popup.elementShown(E::CHARACTERS));
    EXPECT_TRUE(element("Container/SkipButton").activeSelf());
    EXPECT_FLOAT_EQ(element("Container/SkipButton").component<eng::CanvasGroup>()->alpha, 1.f);
    EXPECT_FLOAT_EQ(element("Container/Covers").component<eng::CanvasGroup>()->alpha, 1.f);
}

}  // namespace
