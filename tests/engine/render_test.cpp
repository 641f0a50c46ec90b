#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/node.hpp"
#include "render_fixture.hpp"

namespace {

using test::RenderTest;

/// A flat rectangle of `size` world units around its node, for pixel checks.
class Block : public eng::Drawable {
public:
    glm::vec2 size{1, 1};
    eng::Color color = eng::Color::white();
    void draw(eng::DrawTarget& t) override {
        const glm::vec2 p = node().worldPosition();
        t.drawRect({p - size * 0.5f, p + size * 0.5f}, color);
    }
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
};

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

    using Px = std::array<int, 4>;
    EXPECT_EQ(pixelAt(png, 270, 480), (Px{255, 0, 0, 255}));  // the square's centre
    EXPECT_EQ(pixelAt(png, 270 - 50, 480 + 50), (Px{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(png, 270 + 60, 480), (Px{0x20, 0x40, 0xA0, 255}));  // just right of it
    EXPECT_EQ(pixelAt(png, 5, 5), (Px{0x20, 0x40, 0xA0, 255}));
    EXPECT_EQ(pixelAt(png, 270, 480 + 5 * 54), (Px{0, 255, 0, 255}));  // y up: the bar is below
    EXPECT_EQ(pixelAt(png, 270 + 2 * 54 + 3, 480 + 5 * 54), (Px{0x20, 0x40, 0xA0, 255}));
}

}  // namespace
