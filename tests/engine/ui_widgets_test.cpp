/*
 * Drives text fields, sliders, labels and zoomable scroll views on a half-scale overlay canvas and
 * checks their state without reading pixels. Tests build the nodes and step once; gestures, keys
 * and text then go into Input and take effect in a following step(), which runs the input frame
 * before the world frame. Several events may be queued before one step and are handled in order.
 */
#include <gmock/gmock.h>

#include <SDL2/SDL_keycode.h>

#include "engine/input/input.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text_field.hpp"
#include "ui_support.hpp"

namespace {

using testing::ElementsAre;

class UiWidgets : public test::UiTest {
protected:
    void key(int k) { eng::input().handle(eng::KeyEvent{k, true, false}); }
};

TEST_F(UiWidgets, TextFieldTakesTypingWhileFocused) {
    auto& ui = canvas("ui");
    auto& fieldNode = box(ui.node(), "name field", {0, 0}, {600, 120});
    auto& text = fieldNode.createChild("text");
    text.addComponent<eng::RectTransform>().stretch();
    auto& label = text.addComponent<eng::Label>();
    auto& field = fieldNode.addComponent<eng::TextField>();
    field.placeholder = "Your name";
    field.characterLimit = 6;
    std::vector<std::string> submitted;
    field.onSubmit.add([&](const std::string& s) { submitted.push_back(s); });
    int keyDowns = 0;
    auto c = eng::KeyDownSignal::connect([&](int) { ++keyDowns; });
    step();
    EXPECT_EQ(label.text(), "Your name");

    // The field has not been tapped yet, so this text must be dropped and not kept for when focus
    // arrives.
    eng::input().handleText("lost");
    step();
    EXPECT_EQ(field.text(), "") << "no focus, no typing";
    tap(windowAt({0, 0}));
    EXPECT_TRUE(field.focused());
    EXPECT_TRUE(eng::input().wantsText());
    eng::input().handleText("Zoë");
    key('z');  // a printable key also arrives as text; it must not act as a shortcut
    // "Zoë" and "rgen" make seven letters and the limit is six, so the n is cut. The limit counts
    // letters and not bytes: "Zoërge" is seven bytes in UTF-8.
    eng::input().handleText("rgen");
    step();
    EXPECT_EQ(field.text(), "Zoërge") << "held to six letters";
    // Three backspaces remove e, g and r before the return key in the same step, so the submitted
    // text is already "Zoë".
    key(SDLK_BACKSPACE);
    key(SDLK_BACKSPACE);
    key(SDLK_BACKSPACE);
    key(SDLK_RETURN);
    step();
    EXPECT_EQ(field.text(), "Zoë");
    EXPECT_THAT(submitted, ElementsAre("Zoë"));
    // The z, the backspaces and the return were all sent while the field had focus, and none may
    // reach the game's listeners.
    EXPECT_EQ(keyDowns, 0);

    tap(windowAt({0, 700}));  // elsewhere
    EXPECT_FALSE(field.focused());
    key('c');
    step();
    EXPECT_EQ(keyDowns, 1) << "keys reach the game again";
    EXPECT_TRUE(eng::input().wasKeyPressed('c'));
    step();
    EXPECT_FALSE(eng::input().wasKeyPressed('c')) << "the edge lasts one frame";
    // Still held because no release was sent; only the pressed edge has passed.
    EXPECT_TRUE(eng::input().isKeyHeld('c'));
}

TEST_F(UiWidgets, ProgressBarAnimatesTowardsANewValue) {
    auto& ui = canvas("ui");
    auto& barNode = box(ui.node(), "bar", {0, 0}, {800, 50});
    auto& fill = box(barNode, "fill", {0, 0}, {0, 0});
    rectOf(fill).stretch();
    auto& image = *fill.component<eng::Image>();
    image.type = eng::Image::Type::Filled;
    auto& bar = barNode.addComponent<eng::Slider>();
    bar.fill = &fill;
    bar.maxValue = 10;
    std::vector<float> values;
    bar.onValueChanged.add([&](float v) { values.push_back(v); });
    bar.setValue(2);
    EXPECT_FLOAT_EQ(image.fillAmount, 0.2f);
    bar.setValue(7, true);
    EXPECT_FLOAT_EQ(bar.value(), 7) << "the value changes at once";
    step(6);  // 0.1 of 0.3 s
    EXPECT_GT(image.fillAmount, 0.2f);
    EXPECT_LT(image.fillAmount, 0.7f);
    // 26 steps of 1/60 s are about 0.43 s, past the 0.3 s the animation takes, so the fill has
    // arrived at 7 / 10.
    step(20);
    EXPECT_FLOAT_EQ(image.fillAmount, 0.7f);
    bar.setValue(12);
    EXPECT_FLOAT_EQ(bar.value(), 10) << "clamped";
    // Listeners get the clamped 10 and not 12, and the animated change is reported once, not for
    // each frame of its movement.
    EXPECT_THAT(values, ElementsAre(2, 7, 10));
    bar.setShownFraction(0.5f);
    EXPECT_FLOAT_EQ(image.fillAmount, 0.5f) << "a shown fraction apart from the value";
}

TEST_F(UiWidgets, LabelGlyphQuadsCanBeBentBeforeDrawing) {
    auto& ui = canvas("ui");
    auto& n = ui.node().createChild("title");
    n.addComponent<eng::RectTransform>().setSizeDelta({800, 200});
    auto& label = n.addComponent<eng::Label>();
    label.setText("Ab c");
    step();
    const auto flat = label.buildQuads(0.5f);
    // Fatal because flat[2] is read next. The space in "Ab c" gets no quad but still takes an
    // index, so the third quad has index 3, and the modifier below lifts it by 3 * 10 = 30.
    ASSERT_EQ(flat.size(), 3u) << "one quad per visible letter";
    EXPECT_EQ(flat[2].index, 3u);
    EXPECT_NEAR(flat[0].baselineOrigin.y, flat[2].baselineOrigin.y, 1e-3f);
    label.glyphModifier = [](std::vector<eng::GlyphQuad>& quads) {
        for (auto& q : quads)
            for (auto& c : q.corners) c.y += static_cast<float>(q.index) * 10;
    };
    const auto bent = label.buildQuads(0.5f);
    EXPECT_NEAR(bent[2].corners[0].y - flat[2].corners[0].y, 30, 1e-3f);
    EXPECT_EQ(eng::EventSystem::screenRectOf(n)->size(), glm::vec2(400, 100));
}

TEST_F(UiWidgets, AZoomableViewScalesAboutThePointerAndByPinch) {
    auto& ui = canvas("ui");
    auto& viewNode = box(ui.node(), "tree view", {0, 0}, {1000, 1000});
    auto& content = viewNode.createChild("content");
    content.addComponent<eng::RectTransform>().setSizeDelta({3000, 3000});
    auto& view = viewNode.addComponent<eng::ScrollView>();
    view.horizontal = true;
    view.zoomable = true;
    view.maxZoom = 4;
    step();
    // The content point under the pointer stays under it.
    const glm::vec2 pointer = eng::Input::toScreen(windowAt({200, 100}));
    auto contentPointAt = [&](glm::vec2 screen) { return content.worldToLocalPoint(ui.screenToWorld(screen)); };
    // Taken before the wheel event, since the same screen point is converted again after the zoom.
    const glm::vec2 before = contentPointAt(pointer);
    eng::input().handle(eng::PointerEvent{eng::PointerEvent::Kind::Wheel, 0, windowAt({200, 100}), 2});
    step();
    // A wheel movement of 2 gives 1.1 * 1.1 = 1.21.
    EXPECT_NEAR(view.zoom(), 1.21f, 1e-4f);
    const glm::vec2 after = contentPointAt(pointer);
    EXPECT_NEAR(after.x, before.x, 0.01f);
    EXPECT_NEAR(after.y, before.y, 0.01f);

    // Two fingers moving apart to twice their distance double the zoom.
    down(windowAt({-100, 0}), 0);
    down(windowAt({100, 0}), 1);
    step();
    for (int i = 1; i <= 4; ++i) {
        move(windowAt({-100.f - 25 * i, 0}), 0);
        move(windowAt({100.f + 25 * i, 0}), 1);
        step();
    }
    // The fingers go from 200 to 400 units apart, and the pinch starts from the zoom already
    // reached: 1.21 * 2 = 2.42, below maxZoom.
    EXPECT_NEAR(view.zoom(), 2.42f, 0.02f);
    up(windowAt({-200, 0}), 0);
    up(windowAt({200, 0}), 1);
    step();
    EXPECT_FALSE(view.dragging());
}

}  // namespace
