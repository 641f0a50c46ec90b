#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/render/camera.hpp"
#include "engine/render/group_alpha.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/node.hpp"
#include "render_fixture.hpp"

// A frame draws only what changed since the last one presented: these check that what the
// output then holds is, pixel for pixel, what drawing the whole frame gives.
namespace {

using test::RenderTest;

using Square = test::FlatRect;

/// A picture stretched over `area` world units around its node (drawn scaled, a part of it
/// at a time when only a part changes).
class Stretched : public eng::Drawable {
public:
    eng::Sprite sprite;
    glm::vec2 area{1, 1};
    void draw(eng::DrawTarget& t) override {
        const glm::vec2 p = node().worldPosition();
        t.drawPicture(sprite.texture.get(), {p - area * 0.5f, p + area * 0.5f});
    }
};

class ChangedParts : public RenderTest {
protected:
    ChangedParts() {
        auto& camNode = root().createChild("camera");
        camera = &camNode.addComponent<eng::Camera>();
        camera->size = 960.f / 54 / 2;
        camera->clearColor = eng::Color::hex(0x2040A0);
        camera->addRoot(scene);
        auto& back = scene.createChild("back").addComponent<eng::SpriteRenderer>();
        back.setSprite("sprites/shapes/panel");
        back.setSize({8, 12});
        auto& gem = scene.createChild("gem").addComponent<eng::SpriteRenderer>();
        gem.setSprite("sprites/shapes/gem");
        gem.setSize({2, 2});
        gem.node().setPosition({-2, 3});
        // Small ones stretched, large ones stretched aside, one reaching past the screen.
        const std::pair<glm::vec2, glm::vec2> stretched[] = {
            {{-2.5f, -3}, {3.3f, 2.7f}}, {{1.5f, 1}, {5.7f, 7.9f}}, {{4.5f, -6}, {3.1f, 4.3f}}};
        for (const auto& [at, area] : stretched) {
            auto& s = scene.createChild("stretched").addComponent<Stretched>();
            s.sprite = eng::assets().sprite("sprites/shapes/gem", {40, 40}, eng::RasterFit::Exact);
            s.node().setPosition(at);
            s.area = area;
        }
        auto& faded = scene.createChild("faded");
        faded.addComponent<eng::GroupAlpha>().alpha = 0.5f;
        mover = &faded.createChild("mover").addComponent<Square>();
        mover->color = eng::Color::hex(0xE0C020);
        mover->size = {1.5f, 1.5f};
        still = &scene.createChild("still").addComponent<Square>();
        still->node().setPosition({3, -6});
        still->color = eng::Color::hex(0x30C030);
    }
    /// The output after a frame drawn as the renderer chooses, and after the same frame drawn whole.
    std::pair<std::vector<std::uint32_t>, std::vector<std::uint32_t>> frameBothWays() {
        eng::renderer().renderFrame();
        auto partly = eng::renderer().outputPixels();
        eng::renderer().invalidate();
        eng::renderer().renderFrame();
        return {std::move(partly), eng::renderer().outputPixels()};
    }
    /// The first pixel at which the two outputs differ by more than two in a channel, or their size.
    /// A large quad first drawn as usual and then from its prepared picture may differ by one in a
    /// channel: that is the renderer's rounding, not a part left undrawn.
    static std::size_t firstApart(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
        for (std::size_t p = 0; p < a.size(); ++p)
            for (int shift = 0; shift < 24; shift += 8)
                if (std::abs(static_cast<int>((a[p] >> shift) & 0xff) - static_cast<int>((b[p] >> shift) & 0xff)) > 2)
                    return p;
        return a.size();
    }

    eng::Node& scene = root().createChild("scene");
    eng::Camera* camera = nullptr;
    Square* mover = nullptr;
    Square* still = nullptr;
};

TEST_F(ChangedParts, AFrameDrawnInPartsHoldsWhatTheWholeFrameShows) {
    frames(1);
    eng::renderer().renderFrame();
    // Large stretched pictures are prepared aside from their second frame on: settled first, so
    // that each frame below is held against the same way of drawing them.
    for (int k = 0; k < 3; ++k) frameBothWays();
    for (int i = 0; i < 40; ++i) {
        // Moving across the panel, the gem and the edge of the screen; a colour changing now and then.
        mover->node().setPosition({-5.f + 0.37f * static_cast<float>(i), 2.5f - 0.21f * static_cast<float>(i)});
        if (i % 7 == 3) still->color = eng::Color::hex(i % 2 ? 0xC03030 : 0x30C030);
        if (i == 20) still->node().setActive(false);
        if (i == 30) still->node().setActive(true);
        frames(1);
        const auto [partly, whole] = frameBothWays();
        ASSERT_FALSE(whole.empty());
        ASSERT_EQ(partly.size(), whole.size());
        const std::size_t first = firstApart(partly, whole);
        ASSERT_EQ(first, whole.size()) << "frame " << i << ": first at " << first % 540 << "," << first / 540 << ", "
                                       << std::hex << partly[first] << " against " << whole[first];
    }
}

// An opaque band across the screen (a cutscene's black bar) hides what lies under it, which is
// then not drawn there; what shows beside, below or over it, and what a translucent band lets
// through, is drawn as before, whether the frame is drawn whole or in parts.
TEST_F(ChangedParts, WhatAnOpaqueBandAcrossTheScreenHidesIsAllThatIsLeftOut) {
    auto square = [&](const char* name, glm::vec2 at, glm::vec2 size, eng::Color color) {
        auto& s = scene.createChild(name).addComponent<Square>();
        s.node().setPosition(at);
        s.size = size;
        s.color = color;
        return &s;
    };
    const auto red = eng::Color::hex(0xE02020), black = eng::Color::hex(0x0B0F1E);
    // Output rows: the band 0 to 101 over the red square's 21 to 182 (x 81 to 242); at the
    // bottom, the veil 858 to 959 and the short bar 912 to 959 (x 27 to 134) over the second
    // red square's 804 to 959.
    auto* under = square("under the band", {-2, 7}, {3, 3}, red);
    square("under the veil", {-2, -7.5f}, {3, 3}, red);
    square("veil", {0, -8}, {12, 2}, eng::Color{0.125f, 0.125f, 0.875f, 0.5f});
    square("short bar", {-3.5f, -8.5f}, {2, 1}, black);
    square("band", {0, 8}, {12, 2}, black);
    square("over the band", {3, 8}, {1, 1}, eng::Color::hex(0x30C030));
    auto at = [](const std::vector<std::uint32_t>& pixels, int x, int y) {
        return pixels[static_cast<std::size_t>(y) * 540 + x] & 0xffffffu;
    };
    auto veiledRed = [](std::uint32_t pixel) {
        return std::abs(static_cast<int>(pixel >> 16 & 0xff) - 0x80) <= 2 &&
               std::abs(static_cast<int>(pixel >> 8 & 0xff) - 0x20) <= 2 &&
               std::abs(static_cast<int>(pixel & 0xff) - 0x80) <= 2;
    };
    frames(1);
    eng::renderer().renderFrame();
    // Settled as above: the large quads drawn from their prepared pictures in every frame below.
    for (int k = 0; k < 3; ++k) frameBothWays();
    for (int i = 0; i < 4; ++i) {
        // The square under the band moves: a frame drawn in parts, then the same drawn whole.
        under->node().setPosition({-2.f + 0.3f * static_cast<float>(i), 7});
        frames(1);
        const auto [partly, whole] = frameBothWays();
        ASSERT_EQ(whole.size(), 540u * 960u);
        const std::size_t first = firstApart(partly, whole);
        ASSERT_EQ(first, whole.size()) << "frame " << i << ": first at " << first % 540 << "," << first / 540 << ", "
                                       << std::hex << partly[first] << " against " << whole[first];
        const int x = 160 + 16 * i;  // within the moving square
        EXPECT_EQ(at(whole, x, 50), 0x0B0F1Eu) << "the band over the square, frame " << i;
        EXPECT_EQ(at(whole, x, 101), 0x0B0F1Eu) << "the band's last row, frame " << i;
        EXPECT_EQ(at(whole, x, 102), 0xE02020u) << "the row below the band, frame " << i;
        EXPECT_EQ(at(whole, 432, 48), 0x30C030u) << "over the band, frame " << i;
        EXPECT_TRUE(veiledRed(at(whole, 160, 880))) << "the veil over red: " << std::hex << at(whole, 160, 880);
        EXPECT_TRUE(veiledRed(at(whole, 200, 930))) << "beside the short bar: " << std::hex << at(whole, 200, 930);
        EXPECT_EQ(at(whole, 70, 930), 0x0B0F1Eu) << "the short bar, frame " << i;
    }
}

TEST_F(ChangedParts, AFrameThatShowsTheSameIsNeitherDrawnNorPresentedAndAChangeIsDrawnAlone) {
    frames(1);
    eng::renderer().renderFrame();
    frames(1);
    eng::renderer().renderFrame();
    eng::renderer().takeDrawn();
    for (int i = 0; i < 5; ++i) {
        frames(1);
        eng::renderer().renderFrame();
    }
    auto drawn = eng::renderer().takeDrawn();
    EXPECT_EQ(drawn.frames, 5);
    EXPECT_EQ(drawn.presented, 0);
    EXPECT_EQ(drawn.pixels, 0u);

    mover->node().setPosition({0.25f, 0});
    frames(1);
    eng::renderer().renderFrame();
    drawn = eng::renderer().takeDrawn();
    EXPECT_EQ(drawn.presented, 1);
    // The square where it was and where it is, not the screen.
    EXPECT_GT(drawn.pixels, 0u);
    EXPECT_LT(drawn.pixels, 540u * 960u / 10);

    // A screenshot draws aside of the frames: the next frame shows all again.
    ASSERT_TRUE(eng::renderer().saveScreenshot(outDir() / "changed_parts.png"));
    frames(1);
    eng::renderer().renderFrame();
    EXPECT_EQ(eng::renderer().takeDrawn().pixels, 540u * 960u);
}

}  // namespace
