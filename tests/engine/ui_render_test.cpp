/*
 * Builds interfaces from JSON shaped like templates, draws them headless and compares pixels of
 * saved screenshots with colours that can be worked out by hand. The first fixture registers the
 * components and sets a flat backdrop; its helpers turn JSON into nodes, advance frames and save
 * pictures. Tests build a tree, advance it, draw or save it, then read pixels or the counters of
 * the renderer, the assets and the picture components. Those counters depend on how many frames
 * have been drawn, so the number and order of frames and shots matter. The second fixture draws
 * nothing and checks the errors raised for bad properties.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include <thread>

#include "engine/render/camera.hpp"
#include "engine/scene/component_registry.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/register_ui.hpp"
#include "engine/ui/scaling_picture.hpp"
#include "engine/ui/screen.hpp"
#include "engine/ui/slider.hpp"
#include "render_fixture.hpp"

namespace {

using Px = std::array<int, 4>;

/// An interface built from template-like data and drawn headless at 540x960.
class UiRender : public test::RenderTest {
protected:
    // Registration comes first because make() creates components by type name through the
    // registry. The camera is given an empty world, so a pixel that no interface covers is exactly
    // 0x305070, the backdrop the tests compare and blend against.
    UiRender() {
        eng::registerUiComponents();
        auto& camNode = root().createChild("world camera");
        auto& cam = camNode.addComponent<eng::Camera>();
        cam.clearColor = eng::Color::hex(0x305070);
        cam.addRoot(root().createChild("empty world"));
    }

    /// A node with components given as {"Type": {properties}}.
    eng::Node& make(eng::Node& parent, const char* name, const nlohmann::json& components) {
        auto& n = parent.createChild(name);
        // nlohmann::json keeps object keys sorted, so components are added alphabetically, not in
        // the order written: Button, then Image, then RectTransform. A component that needs a
        // child of the node while loading cannot go in here, because the children are made later;
        // add() is called separately for it.
        for (auto& [type, props] : components.items()) add(n, type, props);
        return n;
    }
    /// The sliced panel sprite, `width` x `height` units, on `canvas`.
    eng::Node& slicedPanel(eng::Node& canvas, int width, int height) {
        return make(
            canvas, "panel",
            {{"RectTransform", {{"size", {width, height}}}},
             {"Image", {{"sprite", "sprites/shapes/panel"}, {"imageType", "sliced"}, {"border", {20, 20, 20, 20}}}}});
    }
    /// One frame, updated and drawn.
    void frame() {
        // The update comes before the drawing, so that a scale, text or component changed by the
        // test is already in the tree when it is drawn.
        frames(1);
        eng::renderer().renderFrame();
    }
    /// The screen as drawn now, saved as `name`.
    std::filesystem::path shot(const char* name) {
        const auto png = outDir() / name;
        // Saving draws a frame of its own: two shots in a row, with nothing between them, take a
        // still layer from being drawn as usual to being copied from its picture. An extra shot
        // can therefore change what the counters report. The check is an EXPECT because ASSERT
        // needs a function returning void.
        EXPECT_TRUE(eng::renderer().saveScreenshot(png));
        return png;
    }
    /// The largest difference of one colour channel between two shots.
    static int worstDifference(const std::filesystem::path& a, const std::filesystem::path& b) {
        auto rgb = [](const std::filesystem::path& png) {
            SDL_Surface* raw = IMG_Load(png.string().c_str());
            // RGBA32 puts the bytes in memory as red, green, blue, alpha on any platform, so every
            // fourth byte is alpha. It is left out below, and only what is visible is compared.
            SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
            std::vector<int> out;
            const auto* bytes = static_cast<const std::uint8_t*>(s->pixels);
            for (int i = 0; i < s->h * s->pitch; ++i)
                if (i % 4 != 3) out.push_back(bytes[i]);
            SDL_FreeSurface(s);
            return out;
        };
        const auto p = rgb(a), q = rgb(b);
        // Pictures of different sizes start at 255, the largest difference a channel can have, so
        // they cannot pass as alike through the bytes they share.
        int most = p.size() == q.size() ? 0 : 255;
        for (std::size_t i = 0; i < p.size() && i < q.size(); ++i) most = std::max(most, std::abs(p[i] - q[i]));
        return most;
    }
    /// A component loaded after the node's children exist, as templates load.
    static void add(eng::Node& n, const std::string& type, const nlohmann::json& props) {
        auto& c = eng::ComponentRegistry::create(type, n, n.name());
        // The second argument is the place that a load error reports, here for example
        // "panel.Image".
        c.load(eng::Props(props, n.name() + "." + type));
    }
};

TEST_F(UiRender, PanelLabelButtonAndProgressBarDrawWhereTheyBelong) {
    auto& canvas = make(root(), "hud", {{"Canvas", {{"mode", "overlay"}}}});
    auto& panel = slicedPanel(canvas, 900, 1100);
    make(panel, "title",
         {{"RectTransform",
           {{"anchorMin", {0, 1}},
            {"anchorMax", {1, 1}},
            {"pivot", {0.5, 1}},
            {"size", {-80, 200}},
            {"position", {0, -40}}}},
          {"Label",
           {{"text", "Merge & win! Ünïcödé"},
            {"fontSize", 80},
            {"color", "#5A3010"},
            {"autoSize", {{"min", 30}, {"max", 90}}},
            {"outlineColor", "#FFFFFF"},
            {"outlineWidth", 3}}}});
    auto& button = make(panel, "button",
                        {{"RectTransform", {{"size", {500, 160}}, {"position", {0, -350}}}},
                         {"Image", {{"color", "#3CB043"}}},
                         {"Button", nlohmann::json::object()}});
    make(button, "label",
         {{"RectTransform", {{"stretch", true}}},
          {"Label", {{"text", "Play"}, {"fontSize", 70}, {"color", "#FFFFFF"}, {"font", "Quicksand-Bold"}}}});
    make(panel, "count",
         {{"RectTransform", {{"size", {400, 100}}, {"position", {0, 100}}}},
          {"Label",
           {{"text", "<color=#FF0000>12</color>/30<color=#00000000> hidden</color>"},
            {"fontSize", 80},
            {"color", "#000000"},
            {"align", "left"}}}});
    auto& bar =
        make(panel, "progress",
             {{"RectTransform", {{"size", {700, 60}}, {"position", {0, 0}}}}, {"Image", {{"color", "#222222"}}}});
    make(bar, "fill",
         {{"RectTransform", {{"stretch", true}}},
          {"Image", {{"color", "#FFC800"}, {"imageType", "filled"}, {"fill", "horizontal"}}}});
    // The bar finds its fill by the child's name while loading, so it is added once "fill" exists.
    // Given in the JSON of make() above, it would load before the child was there.
    add(bar, "ProgressBar", {{"fill", "fill"}, {"value", 0.3}});
    make(panel, "timer",
         {{"RectTransform", {{"size", {200, 200}}, {"position", {0, 250}}}},
          {"Image",
           {{"color", "#E04040"},
            {"imageType", "filled"},
            {"fill", "radial360"},
            {"fillAmount", 0.25},
            {"fillOrigin", "top"}}}});
    auto& row = make(panel, "row",
                     {{"RectTransform", {{"size", {700, 100}}, {"position", {0, -150}}}},
                      {"HorizontalLayoutGroup", {{"spacing", 50}, {"childAlignment", "middleCenter"}}}});
    // Made left to right, the icons take 3 x 100 + 2 x 50 = 400 units, from -200 to 200 once
    // centred, so their centres lie at -150, 0 and 150.
    for (const char* c : {"#FF0000", "#00FF00", "#0000FF"})
        make(row, "icon", {{"RectTransform", {{"size", {100, 100}}}}, {"Image", {{"color", c}}}});

    frames(2);
    eng::renderer().renderFrame();
    const auto png = outDir() / "ui_panel.png";
    // Fatal, because each expectation below reads this file.
    ASSERT_TRUE(eng::renderer().saveScreenshot(png));

    // The canvas is at half scale: canvas point (x, y) is pixel (270 + x/2, 480 - y/2).
    auto at = [&](float x, float y) {
        return pixelAt(png, static_cast<int>(270 + x / 2), static_cast<int>(480 - y / 2));
    };
    // The samples lie in flat colour, away from edges and letters, because exact equality would
    // fail on a smoothed pixel. The panel is 900 units wide and ends at -450, so -500 is outside
    // it: pixel 270 - 250 = 20.
    EXPECT_EQ(at(-500, 0), (Px{0x30, 0x50, 0x70, 255})) << "outside the panel: the world camera's clear colour";
    // The bar runs from -350 to 350, and 0.3 of its 700 units is 210, so the fill ends at -140.
    // The point -300 is before that end and 200 is past it.
    EXPECT_EQ(at(-300, 0), (Px{0xFF, 0xC8, 0x00, 255})) << "the first 30% of the bar is filled";
    EXPECT_EQ(at(200, 0), (Px{0x22, 0x22, 0x22, 255})) << "the rest is not";
    EXPECT_EQ(at(-200, -350), (Px{0x3C, 0xB0, 0x43, 255})) << "the button";
    // The timer spans -100 to 100 across and 150 to 350 up. A clockwise quarter from the top fills
    // its upper right quadrant, which holds (50, 300), while the mirrored point (-50, 300) lies in
    // the upper left one and stays empty.
    EXPECT_EQ(at(50, 300), (Px{0xE0, 0x40, 0x40, 255})) << "a quarter sweep clockwise from the top";
    EXPECT_NE(at(-50, 300), (Px{0xE0, 0x40, 0x40, 255}));
    EXPECT_EQ(at(-150, -150), (Px{255, 0, 0, 255})) << "the row is centred: 3 x 100 + 2 x 50";
    EXPECT_EQ(at(150, -150), (Px{0, 0, 255, 255}));
}

TEST_F(UiRender, LettersAddedToTheFontAfterItWasDrawnShow) {
    auto& canvas = make(root(), "hud", {{"Canvas", {{"mode", "overlay"}}}});
    auto& label = make(canvas, "label",
                       {{"RectTransform", {{"size", {1000, 300}}}},
                        {"Label", {{"text", "I"}, {"fontSize", 150}, {"color", "#FFFFFF"}}}});
    // Pixels of the label's box that are not the clear colour.
    auto ink = [&](const char* name) {
        frames(1);
        const auto png = outDir() / name;
        EXPECT_TRUE(eng::renderer().saveScreenshot(png));
        SDL_Surface* raw = IMG_Load(png.string().c_str());
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        int count = 0;
        // The label's 1000 x 300 units are 500 x 150 pixels around the screen's centre, hence 250
        // to each side and 75 up and down.
        for (int y = 480 - 75; y < 480 + 75; ++y)
            for (int x = 270 - 250; x < 270 + 250; ++x) {
                const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                // The largest channel of the backdrop is 0x70, below the 0x80 asked for here, so
                // only pixels that are mostly the letters' white are counted.
                count += p[0] > 0x80 && p[1] > 0x80 && p[2] > 0x80 ? 1 : 0;
            }
        SDL_FreeSurface(s);
        return count;
    };
    const int one = ink("atlas_one.png");
    // With no ink in the first shot the comparison with 5 * one would prove nothing, so the test
    // stops here.
    ASSERT_GT(one, 100) << "the first letter";
    // W and M did not occur in the first text, so their glyphs have to reach an atlas that has
    // already been used for drawing.
    label.component<eng::Label>()->setText("IWMW");
    const int more = ink("atlas_more.png");
    EXPECT_GT(more, 5 * one) << "the new letters, copied into the atlas after it was first drawn";
}

TEST_F(UiRender, ADimOverlayWithAHoleLeavesTheHighlightBrightAndTappable) {
    auto& canvas = make(root(), "hud", {{"Canvas", nlohmann::json::object()}});
    make(canvas, "panel", {{"RectTransform", {{"size", {800, 800}}}}, {"Image", {{"color", "#FFFFFF"}}}});
    auto& faded = make(canvas, "faded",
                       {{"RectTransform", {{"size", {200, 200}}, {"position", {0, 600}}}},
                        {"Image", {{"color", "#FF0000"}}},
                        {"CanvasGroup", {{"alpha", 0.5}}}});
    auto& target =
        make(canvas, "target", {{"RectTransform", {{"size", {200, 200}}}}, {"Image", {{"color", "#0000FF"}}}});
    // Made last, the dim lies over its siblings. The target is 200 units wide and the padding adds
    // 20 on each side, so the hole is 240 units, or 120 pixels, across.
    make(canvas, "dim",
         {{"RectTransform", {{"stretch", true}}},
          {"Image", {{"color", "#00000080"}}},
          {"CutoutMask", {{"target", "hud/target"}, {"padding", 20}}}});
    frames(2);
    eng::renderer().renderFrame();
    const auto png = outDir() / "ui_cutout.png";
    ASSERT_TRUE(eng::renderer().saveScreenshot(png));
    auto at = [&](float x, float y) {
        return pixelAt(png, static_cast<int>(270 + x / 2), static_cast<int>(480 - y / 2));
    };
    EXPECT_EQ(at(0, 0), (Px{0, 0, 255, 255})) << "the highlight shows undimmed";
    // 105 units is past the target's edge at 100 but inside the hole's edge at 120, so the white
    // panel shows through undimmed.
    EXPECT_EQ(at(105, 0), (Px{255, 255, 255, 255})) << "the padding too";
    EXPECT_NEAR(at(300, 0)[0], 128, 3) << "the rest is dimmed";
    EXPECT_NEAR(at(-500, -900)[2], 0x70 / 2.0, 2) << "the corner: clear colour, dimmed";
    const auto f = at(0, 600);
    // The faded square spans 500 to 700 units up, above the panel that ends at 400, so it blends
    // with the backdrop: (255 + 48) / 2 = 151.5, halved again by the dim to about 76.
    EXPECT_NEAR(f[0], (255 * 0.5 + 0x30 * 0.5) * 0.5, 3) << "group alpha, then the dim";
    EXPECT_EQ(eng::eventSystem().raycast({270, 480}).node, &target) << "taps reach through the hole";
    // 150 pixels to the right is outside the hole, which reaches 60 pixels from the centre, so the
    // dim itself takes the tap.
    EXPECT_EQ(eng::eventSystem().raycast({270 + 150, 480}).node->name(), "dim");
    // Held still, the dim is copied from pictures of the bands around the hole (the screen less
    // the 120-pixel hole), not from a picture of the whole screen for each band; the faded
    // 100-pixel square holds still too, and is prepared beside them.
    eng::renderer().renderFrame();
    // The screen has 518400 pixels and the hole 14400, leaving 504000 for the bands, or 514000
    // with the faded square. The 118 and 122 allow the hole's edges to round by a pixel on each
    // side; the lower bound passes with or without the square.
    EXPECT_LE(eng::renderer().steadyPixels(), 540u * 960 - 118u * 118 + 100u * 100);
    EXPECT_GE(eng::renderer().steadyPixels(), 540u * 960 - 122u * 122);
    (void)faded;
}

TEST_F(UiRender, TintedLayersThatHoldStillLookTheSameFromTheirPreparedPictures) {
    auto& canvas = make(root(), "hud", {{"Canvas", nlohmann::json::object()}});
    make(canvas, "panel", {{"RectTransform", {{"size", {800, 800}}}}, {"Image", {{"sprite", "sprites/shapes/gem"}}}});
    auto& shade = make(canvas, "shade",
                       {{"RectTransform", {{"stretch", true}}},
                        {"Image", {{"sprite", "sprites/shapes/gem"}, {"color", "#40C08090"}}}});
    auto& dim = make(canvas, "dim", {{"RectTransform", {{"stretch", true}}}, {"Image", {{"color", "#10203060"}}}});
    frames(2);
    auto shot = [&](const char* name) {
        const auto png = outDir() / name;
        EXPECT_TRUE(eng::renderer().saveScreenshot(png));
        return png;
    };
    // Every pixel of two pictures agrees within the rounding of the renderer's blending.
    auto near = [&](const std::filesystem::path& a, const std::filesystem::path& b, const char* what) {
        auto rgba = [](const std::filesystem::path& png) {
            SDL_Surface* raw = IMG_Load(png.string().c_str());
            SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
            std::vector<std::uint8_t> bytes(static_cast<const std::uint8_t*>(s->pixels),
                                            static_cast<const std::uint8_t*>(s->pixels) + s->h * s->pitch);
            SDL_FreeSurface(s);
            return bytes;
        };
        const auto p = rgba(a), q = rgba(b);
        // ASSERT returns from the function it stands in, here only the lambda, so a size mismatch
        // skips the byte comparison but the test goes on.
        ASSERT_EQ(p.size(), q.size());
        int worst = 0;
        for (std::size_t i = 0; i < p.size(); ++i)
            if (i % 4 != 3) worst = std::max(worst, std::abs(int{p[i]} - int{q[i]}));
        EXPECT_LE(worst, 2) << what;
    };
    // The first frame draws the layers as usual; from the second they are copied from
    // pictures prepared once.
    const auto asUsual = shot("steady_usual.png");
    EXPECT_EQ(eng::renderer().steadyPixels(), 0u);
    const auto prepared = shot("steady_prepared.png");
    // The total is exactly two screens, so the untinted panel beneath them adds nothing to it.
    EXPECT_EQ(eng::renderer().steadyPixels(), 2u * 540 * 960) << "the shade and the dim, each the whole screen";
    near(asUsual, prepared, "prepared");

    // A layer that changes shows its change at once: its old picture is not used again.
    dim.component<eng::Image>()->color = eng::Color::hex(0xC0000080, true);
    const auto changed = shot("steady_changed.png");
    const Px corner = pixelAt(changed, 10, 10);
    // The backdrop and the old dim are both more blue than red, so red above twice the blue can
    // only come from the new colour.
    EXPECT_GT(corner[0], 2 * corner[2]) << "the new red dim";
    shot("steady_changed_again.png");
    near(changed, outDir() / "steady_changed_again.png", "the changed dim, prepared");

    // Layers no longer drawn let their pictures go within a few frames.
    shade.setActive(false);
    dim.setActive(false);
    shot("steady_gone.png");
    // The renderer drops a picture after some frames without use, not in the first frame that
    // lacks it, so a few more are drawn before the count is read.
    for (int i = 0; i < 3; ++i) eng::renderer().renderFrame();
    EXPECT_EQ(eng::renderer().steadyPixels(), 0u);
    // Pixel (10, 10) is outside the panel too, which covers 70 to 470 across and 280 to 680 down,
    // so the bare backdrop is expected exactly.
    EXPECT_EQ(pixelAt(outDir() / "steady_gone.png", 10, 10), (Px{0x30, 0x50, 0x70, 255})) << "nothing left over";

    // A layer shown again is prepared in a picture let go before, filled anew.
    dim.component<eng::Image>()->color = eng::Color::hex(0x00C00080, true);
    dim.setActive(true);
    const auto again = shot("steady_again.png");
    near(again, shot("steady_again_prepared.png"), "prepared in a picture let go before");
    // One screen and not two: the shade stays inactive.
    EXPECT_EQ(eng::renderer().steadyPixels(), 1u * 540 * 960);
}

TEST_F(UiRender, AGrowingPanelIsDrawnFromOnePictureOfItsFullSize) {
    auto& canvas = make(root(), "hud", {{"Canvas", nlohmann::json::object()}});
    auto& panel = slicedPanel(canvas, 700, 700);
    auto& title = make(panel, "title",
                       {{"RectTransform", {{"size", {600, 160}}, {"position", {0, 200}}}},
                        {"Label", {{"text", "Shop"}, {"fontSize", 90}, {"color", "#5A3010"}}}});
    frames(2);
    const auto direct = shot("scaling_direct.png");

    // The component is added only after the direct shot, which is thus the plain drawing that the
    // picture is measured against.
    auto& picture = panel.addComponent<eng::ScalingPicture>();
    panel.setScale(0.85f);
    frames(1);
    const auto small = shot("scaling_small.png");
    EXPECT_EQ(picture.pictures(), 1);
    // 700 units are 350 pixels at full size, 297 at 0.85, around the screen's centre.
    const Px world{0x30, 0x50, 0x70, 255};
    // At 0.85 the panel reaches 148.75 pixels from the centre and at full size 175. So 140 is
    // inside both, while 160 is outside the small panel and inside the full one.
    EXPECT_NE(pixelAt(small, 270 - 140, 480), world) << "the panel, inside its shrunk edge";
    EXPECT_EQ(pixelAt(small, 270 - 160, 480), world) << "the world, outside it";
    EXPECT_NE(pixelAt(direct, 270 - 160, 480), world) << "where the full panel reaches";

    // Growing on, and changed inside meanwhile: still the one picture, as it was made.
    title.component<eng::Label>()->setText("Closed");
    panel.setScale(1.f);
    frames(1);
    const auto grown = shot("scaling_grown.png");
    EXPECT_EQ(picture.pictures(), 1);
    // The title already reads "Closed", yet the shot has to match the one with "Shop". That shows
    // the held picture is drawn, at full resolution, and not the live children.
    EXPECT_LE(worstDifference(direct, grown), 3) << "the picture is the panel as drawn at its full size";

    // Settled: drawn as usual again, the change in view.
    picture.setEnabled(false);
    frames(1);
    EXPECT_GT(worstDifference(direct, shot("scaling_settled.png")), 100) << "the new title";
    EXPECT_FALSE(picture.holdsPicture());
}

TEST_F(UiRender, ATallGrowingPanelFirstShownIsPicturedBandByBandAndShownWhole) {
    auto& canvas = make(root(), "hud", {{"Canvas", nlohmann::json::object()}});
    // The dimmer is cut inside the panel's rim, which covers what is below it once it shows.
    make(canvas, "dimmer",
         {{"RectTransform", {{"size", {1080, 1920}}}},
          {"Image", {{"color", "#00000080"}}},
          {"CutoutMask", {{"target", "hud/panel"}, {"padding", -40}}}});
    // 1000 by 1800 units are 500 by 900 pixels: a picture made over several frames.
    auto& panel = slicedPanel(canvas, 1000, 1800);
    // The two squares sit near opposite ends of the panel, so a band that is missing or misplaced
    // shows up in the comparison.
    make(panel, "top",
         {{"RectTransform", {{"size", {300, 300}}, {"position", {0, 600}}}}, {"Image", {{"color", "#FF0000"}}}});
    make(panel, "bottom",
         {{"RectTransform", {{"size", {300, 300}}, {"position", {0, -600}}}}, {"Image", {{"color", "#0000FF"}}}});
    frames(2);
    const auto direct = shot("banded_direct.png");

    auto& picture = panel.addComponent<eng::ScalingPicture>();
    int held = 0;
    for (; held < 10; ++held) {
        frames(1);
        // Before the first shot no frame has been drawn with the component, so there is nothing to
        // have been held back yet.
        if (held > 0) EXPECT_TRUE(picture.heldBackLastFrame()) << "a growth knows to wait";
        const auto png = shot(("banded_" + std::to_string(held) + ".png").c_str());
        if (picture.pictures() == 1) {
            EXPECT_LE(worstDifference(direct, png), 3) << "every band, as drawn directly";
            break;
        }
        // Pixel (270, 180) is canvas point (0, 600), in the middle of the red square and within
        // the dimmer's hole; (5, 5) is outside the panel. They are equal only if the panel is
        // hidden and the dimmer leaves no hole for it meanwhile.
        EXPECT_EQ(pixelAt(png, 270, 180), pixelAt(png, 5, 5))
            << "nothing of it shown while it is made, dimmed all over";
    }
    EXPECT_GE(held, 1) << "made over more than one frame";
    // The loop leaves by its break with held below 10. Reaching 10 means that no finished picture
    // was ever seen.
    EXPECT_LT(held, 10);

    // Not appearing (a popup shrinking out), it is pictured whole at once.
    picture.setEnabled(false);
    // Set while the component is off, so that enabling it starts afresh with the new value.
    // pictures() keeps counting across this and becomes 2.
    picture.appearing = false;
    picture.setEnabled(true);
    frame();
    EXPECT_EQ(picture.pictures(), 2);
    EXPECT_FALSE(picture.heldBackLastFrame());
}

TEST_F(UiRender, AFirstShownSlicedPanelAsksOnlyForThePictureItIsDrawnWith) {
    auto& canvas = make(root(), "hud", {{"Canvas", nlohmann::json::object()}});
    auto& panel = slicedPanel(canvas, 900, 1100);
    auto& a = eng::assets();
    a.setDrawingAside(true);
    frame();
    const auto* image = panel.component<eng::Image>();
    EXPECT_TRUE(image->awaitsPicture()) << "nothing of it drawn yet";
    EXPECT_EQ(a.drawingAside(), 1u);
    while (a.drawingAside() > 0) {
        // Yielding gives the drawing aside a chance to run, and the frames go on meanwhile as they
        // would in play.
        std::this_thread::yield();
        frame();
    }
    // One more frame once nothing is outstanding, so that the image is drawn with its finished
    // picture.
    frame();
    EXPECT_FALSE(image->awaitsPicture()) << "the one picture drawn aside is the one it shows";
    EXPECT_EQ(a.cachedCount(), 1u) << "no picture at another size made on the way";
    a.setDrawingAside(false);
}

TEST_F(UiRender, AGrowingPanelFirstShownIsHeldBackUnseenUntilItsSpritesAreIn) {
    auto& canvas = make(root(), "hud", {{"Canvas", nlohmann::json::object()}});
    auto& panel = slicedPanel(canvas, 700, 700);
    make(panel, "gem", {{"RectTransform", {{"size", {200, 200}}}}, {"Image", {{"sprite", "sprites/shapes/gem"}}}});
    auto& a = eng::assets();
    a.setDrawingAside(true);
    auto& picture = panel.addComponent<eng::ScalingPicture>();
    panel.setScale(0.85f);
    frame();
    // pictures() counts what has been made and not what is held, so it can be 1 here while nothing
    // is held.
    EXPECT_FALSE(picture.holdsPicture()) << "nothing shown while its sprites are being drawn";
    EXPECT_EQ(picture.pictures(), 1) << "the one made with nothing in it, dropped unseen";
    frames(1);
    EXPECT_TRUE(picture.heldBackLastFrame()) << "a growth knows to wait";
    while (a.drawingAside() > 0) {
        std::this_thread::yield();
        frame();
    }
    frame();
    frame();
    EXPECT_TRUE(picture.holdsPicture());
    EXPECT_EQ(picture.pictures(), 2) << "while held, the sprites are asked for without making pictures";
    frames(1);
    EXPECT_FALSE(picture.heldBackLastFrame());

    // Shown again with every sprite in: pictured at once.
    picture.setEnabled(false);
    picture.setEnabled(true);
    frame();
    EXPECT_TRUE(picture.holdsPicture());
    EXPECT_EQ(picture.pictures(), 3) << "one picture, at once";
    a.setDrawingAside(false);
}

TEST_F(UiRender, PicturesOfTheSameSizeEachShowTheirOwnPanelWhileHeldAndAfterBeingRemade) {
    auto& canvas = make(root(), "hud", {{"Canvas", nlohmann::json::object()}});
    // The return type is spelled out because a deduced one would drop the reference and return a
    // Node by value.
    auto panel = [&](const char* name, glm::vec2 at, const char* color) -> eng::Node& {
        return make(
            canvas, name,
            {{"RectTransform", {{"size", {300, 300}}, {"position", {at.x, at.y}}}}, {"Image", {{"color", color}}}});
    };
    auto& red = panel("red", {-250, 400}, "#FF0000");
    auto& blue = panel("blue", {250, 400}, "#0000FF");
    auto& green = panel("green", {0, -400}, "#00FF0080");
    // 300 units are 150 pixels, centred at (270 + x / 2, 480 - y / 2).
    const auto redAt = glm::ivec2{145, 280}, blueAt = glm::ivec2{395, 280}, greenAt = glm::ivec2{270, 680};
    auto near = [](const Px& a, const Px& b) {
        for (int i = 0; i < 4; ++i)
            if (std::abs(a[i] - b[i]) > 2) return false;
        return true;
    };
    frames(1);
    const auto direct = shot("kept_direct.png");
    // Green is half see-through, so its colour on screen depends on the backdrop. It is sampled
    // from the direct drawing instead of being written down.
    const Px greenDirect = pixelAt(direct, greenAt.x, greenAt.y);

    // Two pictures held at once, of the same size, each of its own panel.
    green.setActive(false);
    for (auto* n : {&red, &blue}) {
        // Same size and same scale, so nothing but the owner tells the two pictures apart. A
        // mix-up would show as the wrong colour at one of the centres.
        n->addComponent<eng::ScalingPicture>();
        n->setScale(0.85f);
    }
    frames(1);
    const auto both = shot("kept_both.png");
    EXPECT_EQ(pixelAt(both, redAt.x, redAt.y), (Px{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(both, blueAt.x, blueAt.y), (Px{0, 0, 255, 255}));

    // One let go, a third made: it may be filled where the first was, never where one is held.
    red.component<eng::ScalingPicture>()->setEnabled(false);
    // Red is back at full size without a picture, so its square in the next shot has to come from
    // the live panel while blue still shows its held picture.
    red.setScale(1.f);
    green.setActive(true);
    auto& greenPicture = green.addComponent<eng::ScalingPicture>();
    green.setScale(0.85f);
    frames(1);
    const auto third = shot("kept_third.png");
    EXPECT_EQ(greenPicture.pictures(), 1);
    EXPECT_EQ(pixelAt(third, blueAt.x, blueAt.y), (Px{0, 0, 255, 255})) << "the held picture is untouched";
    EXPECT_EQ(pixelAt(third, redAt.x, redAt.y), (Px{255, 0, 0, 255})) << "the live panel";
    EXPECT_TRUE(near(pixelAt(third, greenAt.x, greenAt.y), greenDirect))
        << "a see-through panel's picture blends as the panel does";
}

}  // namespace

namespace {

// Nothing is drawn here, so the plain engine fixture is enough, and the components have to be
// registered in the test itself.
class UiTemplateErrors : public test::EngineTest {};

TEST_F(UiTemplateErrors, BadPropertiesNameTheFileAndKey) {
    eng::registerUiComponents();
    struct Case {
        const char* type;
        nlohmann::json props;
        const char* key;
    } cases[] = {
        {"ProgressBar", {{"fill", "Fil"}}, "fill"},
        {"Image", {{"imageType", "tiled"}}, "imageType"},
        {"Label", {{"font", "Comic-Sans"}}, "font"},
        {"Canvas", {{"mode", "screen"}}, "mode"},
        {"HorizontalLayoutGroup", {{"childAlignment", "middle"}}, "childAlignment"},
        {"RectTransform", {{"size", "big"}}, "size"},
    };
    for (const auto& c : cases) {
        auto& n = root().createChild("bar");
        // The child is "Fill" and the ProgressBar case asks for "Fil", a near miss that has to be
        // refused.
        n.createChild("Fill");
        auto& component = eng::ComponentRegistry::create(c.type, n, "popups/shop.json: bar");
        try {
            component.load(eng::Props(c.props, "popups/shop.json: bar"));
            // Reached only when load() did not throw. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << c.type << " accepted " << c.props.dump();
        } catch (const eng::ContentError& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr("popups/shop.json")) << c.type;
            // The match is case-sensitive, so the value "Fil" or the child "Fill" in the message
            // cannot stand in for the key "fill".
            EXPECT_THAT(e.what(), testing::HasSubstr(c.key)) << c.type;
        }
    }
}

}  // namespace
