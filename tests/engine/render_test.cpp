#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <thread>

#include "engine/anim/tweens.hpp"
#include "engine/assets/assets.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/cut_out.hpp"
#include "engine/render/global_light.hpp"
#include "engine/render/group_alpha.hpp"
#include "engine/render/mask.hpp"
#include "engine/render/radial_fill.hpp"
#include "engine/render/sdl_texture.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/node.hpp"
#include "render_fixture.hpp"

namespace {

using test::RenderTest;

using Block = test::FlatRect;

/// A Block drawn over every camera, in screen pixels.
class OverlayBlock : public Block {
public:
    bool overlay() const override { return true; }
};

/// A scene of 10 x 17.78 world units over 540x960 pixels: 54 pixels to the unit.
class HeadlessFrame : public RenderTest {
protected:
    HeadlessFrame() {
        auto& camNode = root().createChild("camera");
        camera = &camNode.addComponent<eng::Camera>();
        camera->size = 960.f / 54 / 2;
        camera->clearColor = eng::Color::hex(0x2040A0);
        camera->addRoot(scene);
    }
    eng::Node& scene = root().createChild("scene");
    eng::Camera* camera = nullptr;

    Block& block(eng::Node& parent, glm::vec2 at, glm::vec2 size, eng::Color color) {
        auto& b = parent.createChild("block").addComponent<Block>();
        b.node().setPosition(at);
        b.size = size;
        b.color = color;
        return b;
    }
    /// The pixel at world point `p`, drawn and saved as `name`.
    std::array<int, 4> shotAt(const std::string& name, glm::vec2 p) {
        const glm::vec2 s = camera->worldToScreen(p);  // y up; picture rows run down
        return pixelAt(outDir() / name, static_cast<int>(s.x), 960 - 1 - static_cast<int>(s.y));
    }
    void shoot(const std::string& name) {
        frames(1);
        ASSERT_TRUE(eng::renderer().saveScreenshot(outDir() / name)) << name;
    }
};

using Px = std::array<int, 4>;
const Px kBackground{0x20, 0x40, 0xA0, 255};

void expectNear(const Px& got, const Px& want, const char* where) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 2) << where << " channel " << i;
}

TEST_F(HeadlessFrame, FrameDrawnToPngHasThePixelsPlaced) {
    auto& square = scene.createChild("square").addComponent<eng::SpriteRenderer>();
    square.setSprite("sprites/shapes/red_square");
    square.setSize({2, 2});  // 108 pixels across, centred
    auto& bar = scene.createChild("bar").addComponent<Block>();
    bar.node().setPosition({0, -5});
    bar.size = {4, 1};
    bar.color = eng::Color::hex(0x00FF00);

    frames(1);
    eng::renderer().renderFrame();
    const auto png = outDir() / "headless_frame.png";
    ASSERT_TRUE(eng::renderer().saveScreenshot(png));

    EXPECT_EQ(pixelAt(png, 270, 480), (Px{255, 0, 0, 255}));  // the square's centre
    EXPECT_EQ(pixelAt(png, 270 - 50, 480 + 50), (Px{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(png, 270 + 60, 480), (Px{0x20, 0x40, 0xA0, 255}));  // just right of it
    EXPECT_EQ(pixelAt(png, 5, 5), (Px{0x20, 0x40, 0xA0, 255}));
    EXPECT_EQ(pixelAt(png, 270, 480 + 5 * 54), (Px{0, 255, 0, 255}));  // y up: the bar is below
    EXPECT_EQ(pixelAt(png, 270 + 2 * 54 + 3, 480 + 5 * 54), (Px{0x20, 0x40, 0xA0, 255}));
}

TEST_F(HeadlessFrame, AHeldPictureFollowsAZoomWithFewTexturesAndIsNeverSmallerThanShown) {
    auto& gem = scene.createChild("gem").addComponent<eng::SpriteRenderer>();
    gem.setSprite("sprites/shapes/gem");
    gem.setSize({1, 1});  // 54 pixels
    gem.holdWhileScaling = true;
    auto zoom = [&](float from, float to) {
        std::set<const eng::Texture*> made;
        gem.node().setScale({from, from});
        eng::tween::scale(gem.node(), to, 1.f);
        for (int i = 0; i < 60; ++i) {
            frames(1);
            eng::renderer().renderFrame();
            const float shown = std::round(54 * gem.node().worldScale().x);
            EXPECT_GE(gem.sprite().texture->width(), shown - 1) << "frame " << i << " of a zoom to " << to;
            made.insert(gem.sprite().texture.get());
        }
        return made.size();
    };
    // The rasters step by a quarter octave: a zoom of two octaves passes eight of them, and
    // a picture made for each would make nine.
    EXPECT_LE(zoom(1, 4), 5u);
    EXPECT_LE(zoom(4, 1), 5u);
    for (int i = 0; i < eng::RasterPicker::kRestFrames + 1; ++i) {
        frames(1);
        eng::renderer().renderFrame();
    }
    EXPECT_EQ(gem.sprite().texture->width(), 54);  // at rest: to the pixel
}

TEST_F(HeadlessFrame, ALargePictureDrawnAsideArrivesWholeOverFrames) {
    auto& a = eng::assets();
    a.setDrawingAside(true);
    // 1.4 million pixels: more than a frame's upload, so its rows are copied over several.
    EXPECT_TRUE(a.sprite("sprites/shapes/red_square", {1200, 1200}).provisional);
    int waited = 0;
    while (a.drawingAside() > 0 && waited < 100000) {
        std::this_thread::yield();
        frames(1);
        ++waited;
    }
    const eng::Sprite big = a.sprite("sprites/shapes/red_square", {1200, 1200});
    ASSERT_FALSE(big.provisional);
    EXPECT_GE(big.texture->width(), 1200);
    auto& square = scene.createChild("square").addComponent<eng::SpriteRenderer>();
    square.setSprite(big);
    square.setSize({10, 960.f / 54});  // the whole screen
    shoot("large_aside.png");
    for (int row : {0, 120, 479, 480, 700, 959})
        EXPECT_EQ(pixelAt(outDir() / "large_aside.png", 270, row), (Px{255, 0, 0, 255})) << "row " << row;
    a.setDrawingAside(false);
}

TEST_F(HeadlessFrame, AnOpaquePictureCoversWhatIsUnderItAndStillFades) {
    auto& square = scene.createChild("square").addComponent<eng::SpriteRenderer>();
    square.setSprite("sprites/shapes/red_square");
    for (glm::vec2 size : {glm::vec2(2, 2), glm::vec2(3.3f, 2.7f)}) {  // one to one and stretched
        square.setSize(size);
        square.color = eng::Color::white();
        shoot("opaque.png");
        expectNear(shotAt("opaque.png", {0, 0}), Px{255, 0, 0, 255}, "opaque");
        square.color = eng::Color{1, 1, 1, 0.5f};
        shoot("opaque_faded.png");
        expectNear(shotAt("opaque_faded.png", {0, 0}), Px{(255 + 0x20) / 2, 0x40 / 2, 0xA0 / 2, 255}, "faded");
    }
}

TEST_F(HeadlessFrame, AnOpaquePictureStretchedWithinTheScreenKeepsItsTintAndItsEdges) {
    // Made at 32x32 and stretched to 4x4 units (216 pixels), tinted half red, well inside the
    // screen: written over the background, never blended with it.
    auto& square = scene.createChild("square").addComponent<eng::SpriteRenderer>();
    square.setSprite(eng::assets().sprite("sprites/shapes/red_square", {32, 32}, eng::RasterFit::Exact));
    ASSERT_EQ(square.sprite().texture->width(), 32);
    square.setSize({4, 4});
    square.color = eng::Color{0.5f, 1, 1, 1};
    // The first frame draws it as it comes; those after, from a picture prepared of it.
    for (int frame = 0; frame < 3; ++frame) {
        shoot("stretched_within.png");
        const auto at = [&](glm::vec2 p) { return shotAt("stretched_within.png", p); };
        expectNear(at({0, 0}), Px{128, 0, 0, 255}, "the middle");
        expectNear(at({-1.9f, 1.9f}), Px{128, 0, 0, 255}, "the top left corner");
        expectNear(at({1.9f, -1.9f}), Px{128, 0, 0, 255}, "the bottom right corner");
        expectNear(at({-2.1f, 0}), kBackground, "left of it");
        expectNear(at({2.1f, 0}), kBackground, "right of it");
        expectNear(at({0, 2.1f}), kBackground, "above it");
    }
}

TEST_F(HeadlessFrame, AStretchedPictureReachingPastTheScreenShowsTheSamePartOfIt) {
    // A leaf made at its authored 96x128 and stretched to 6x8 units (324x432 pixels), its
    // left half past the screen's left edge: its vein runs down the screen's 54th column.
    auto& leaf = scene.createChild("leaf").addComponent<eng::SpriteRenderer>();
    leaf.setSprite(eng::assets().sprite("sprites/shapes/leaf", {96, 128}, eng::RasterFit::Exact));
    ASSERT_EQ(leaf.sprite().texture->width(), 96);
    leaf.setSize({6, 8});
    leaf.node().setPosition({-4, 0});
    const Px vein{0x1f, 0x6b, 0x2a, 255}, fill{0x3f, 0xae, 0x4a, 255};
    auto half = [](const Px& over) {
        Px p{};
        for (int i = 0; i < 3; ++i) p[i] = (over[i] + kBackground[i]) / 2;
        p[3] = 255;
        return p;
    };
    for (float alpha : {1.f, 0.5f}) {
        leaf.color = eng::Color{1, 1, 1, alpha};
        // The first frame draws it as it comes; those after, from a picture prepared of it.
        for (int frame = 0; frame < 3; ++frame) {
            shoot("stretched_past.png");
            const auto at = [&](float x) { return shotAt("stretched_past.png", {x, 0}); };
            expectNear(at(-4), alpha < 1 ? half(vein) : vein, "the vein");
            expectNear(at(-3.4f), alpha < 1 ? half(fill) : fill, "the leaf right of its vein");
            expectNear(at(-0.5f), kBackground, "right of the leaf");
        }
    }
}

TEST_F(HeadlessFrame, AScaleTweenReusesAFewTexturesAndAtRestTheSpriteIsExact) {
    auto& gem = scene.createChild("gem").addComponent<eng::SpriteRenderer>();
    gem.setSprite("sprites/shapes/gem");
    gem.setSize({1, 1});  // 54 pixels
    eng::tween::scale(gem.node(), 2.f, 1.f);
    eng::tween::fade(gem, 0.f, 1.f);
    for (int i = 0; i < 60; ++i) {
        frames(1);
        eng::renderer().renderFrame();
    }
    EXPECT_LE(eng::assets().cachedCount(), 6u);  // not one per frame
    EXPECT_NEAR(gem.color.a, 0.f, 0.02f);        // the fade reached the sprite
    for (int i = 0; i < eng::RasterPicker::kRestFrames + 1; ++i) {
        frames(1);
        eng::renderer().renderFrame();
    }
    EXPECT_EQ(gem.sprite().texture->width(), 108);  // at rest: to the pixel
}

TEST_F(HeadlessFrame, OverlaysDrawOverCamerasInScreenPixels) {
    auto& hud = scene.createChild("hud").addComponent<OverlayBlock>();
    hud.node().setPosition({60, 40});  // pixels from the bottom left
    hud.size = {40, 20};
    hud.color = eng::Color::hex(0xFFFF00);
    block(scene, {-5 + 60.f / 54, -960.f / 108 + 40.f / 54}, {2, 2}, eng::Color::hex(0xFF0000));  // under it

    shoot("overlay.png");
    const auto png = outDir() / "overlay.png";
    expectNear(pixelAt(png, 60, 960 - 40), {255, 255, 0, 255}, "the overlay, above the world");
    expectNear(pixelAt(png, 60 + 30, 960 - 40), {255, 0, 0, 255}, "the world beside it");
    expectNear(pixelAt(png, 270, 480), kBackground, "not drawn again by the camera");
}

TEST_F(HeadlessFrame, MasksCutOutsGroupAlphaAndSectorFills) {
    const eng::Color red = eng::Color::hex(0xFF0000), white = eng::Color::white();
    // A 4x4 block seen through a 2x2 mask.
    auto& masked = scene.createChild("masked");
    masked.setPosition({-3, 5});
    masked.addComponent<eng::Mask>().size = {2, 2};
    block(masked, {0, 0}, {4, 4}, red);
    // A dimming overlay with a 2x2 hole in its middle.
    auto& overlay = scene.createChild("overlay");
    overlay.addComponent<eng::CutOut>().size = {2, 2};
    block(overlay, {0, 0}, {8, 3}, eng::Color::black());
    // Half-faded white.
    auto& faded = scene.createChild("faded");
    faded.setPosition({3, 5});
    faded.addComponent<eng::GroupAlpha>().alpha = 0.5f;
    block(faded, {0, 0}, {2, 2}, white);
    // A quarter of a turn from the top, clockwise: the top-right quadrant.
    auto& pie = scene.createChild("pie").addComponent<eng::RadialFill>();
    pie.node().setPosition({0, -5});
    pie.setSize({2, 2});
    pie.color = eng::Color::hex(0x00FF00);
    pie.fill = 0.25f;

    shoot("effects.png");
    expectNear(shotAt("effects.png", {-3, 5}), {255, 0, 0, 255}, "inside the mask");
    expectNear(shotAt("effects.png", {-3 + 1.5f, 5}), kBackground, "outside the mask");
    expectNear(shotAt("effects.png", {0, 0}), kBackground, "in the hole");
    expectNear(shotAt("effects.png", {3, 0}), {0, 0, 0, 255}, "overlay beside the hole");
    expectNear(shotAt("effects.png", {0, 1.2f}), {0, 0, 0, 255}, "overlay above the hole");
    expectNear(shotAt("effects.png", {3, 5}), {(0x20 + 255) / 2, (0x40 + 255) / 2, (0xA0 + 255) / 2, 255}, "faded");
    expectNear(shotAt("effects.png", {0.5f, -4.5f}), {0, 255, 0, 255}, "filled quadrant");
    expectNear(shotAt("effects.png", {-0.5f, -4.5f}), kBackground, "unfilled, left of the start");
    expectNear(shotAt("effects.png", {0.5f, -5.5f}), kBackground, "unfilled, past the end");

    pie.fill = 0.5f;
    pie.clockwise = false;
    shoot("effects_half.png");
    expectNear(shotAt("effects_half.png", {-0.5f, -5.5f}), {0, 255, 0, 255}, "anticlockwise half");
    expectNear(shotAt("effects_half.png", {0.5f, -4.5f}), kBackground, "anticlockwise half, other side");
}

TEST_F(HeadlessFrame, GlobalLightTintsOnlyLitCameras) {
    block(scene, {0, 0}, {20, 40}, eng::Color::white());
    camera->viewport = {{0, 0}, {0.5f, 1}};
    camera->lit = true;
    auto& other = root().createChild("unlit").addComponent<eng::Camera>();
    other.size = camera->size;
    other.viewport = {{0.5f, 0}, {1, 1}};
    other.addRoot(scene);
    auto& light = root().createChild("night").addComponent<eng::GlobalLight>();
    light.color = eng::Color::hex(0x8080FF);
    light.intensity = 0.5f;

    shoot("light.png");
    const auto png = outDir() / "light.png";
    expectNear(pixelAt(png, 100, 480), {64, 64, 128, 255}, "lit half");
    expectNear(pixelAt(png, 440, 480), {255, 255, 255, 255}, "unlit half");
    light.node().setActive(false);
    shoot("light_off.png");
    expectNear(pixelAt(outDir() / "light_off.png", 100, 480), {255, 255, 255, 255}, "no light, white");
}

TEST_F(HeadlessFrame, ALaterCameraCoversEarlierOnesOnlyWhereItClears) {
    // The first camera's scene shows a white block on the left; a second camera clears the top
    // half red; a third, clearing nothing, draws a green block in the middle over both.
    block(scene, {-3, -5}, {2, 2}, eng::Color::white());
    auto& empty = root().createChild("empty");
    auto& red = root().createChild("red").addComponent<eng::Camera>();
    red.size = camera->size;
    red.depth = 1;
    red.clearColor = eng::Color::hex(0xFF0000);
    red.viewport = {{0, 0.5f}, {1, 1}};
    red.addRoot(empty);
    auto& top = root().createChild("top-scene");
    block(top, {0, 0}, {2, 2}, eng::Color::hex(0x00FF00));
    auto& last = root().createChild("last").addComponent<eng::Camera>();
    last.size = camera->size;
    last.depth = 2;
    last.addRoot(top);

    shoot("cameras_half.png");
    expectNear(shotAt("cameras_half.png", {-3, -5}), {255, 255, 255, 255}, "the first camera, below the clear");
    expectNear(shotAt("cameras_half.png", {3, 5}), {255, 0, 0, 255}, "the second camera's clear");
    expectNear(shotAt("cameras_half.png", {0, 0.5f}), {0, 255, 0, 255}, "the last camera, over the clear");

    red.viewport = {{0, 0}, {1, 1}};
    shoot("cameras_whole.png");
    expectNear(shotAt("cameras_whole.png", {-3, -5}), {255, 0, 0, 255}, "the first camera, wholly cleared over");
    expectNear(shotAt("cameras_whole.png", {0, -0.5f}), {0, 255, 0, 255}, "the last camera, still drawn");
}

}  // namespace
