#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/scene/props.hpp"
#include "render_fixture.hpp"

namespace {

using test::RenderTest;

TEST_F(RenderTest, SvgRasterisedOncePerSizeStep) {
    auto& a = eng::assets();
    const eng::Sprite first = a.sprite("sprites/shapes/gem", {100, 100});
    ASSERT_TRUE(first);
    EXPECT_EQ(first.size, glm::vec2(128, 128));  // authored size, from the viewBox
    EXPECT_GE(first.texture->width(), 100);
    EXPECT_EQ(a.cachedCount(), 1u);

    // A scale tween asks for a slightly different size every frame: the same texture serves.
    for (float px = 100; px <= 104; px += 0.5f)
        EXPECT_EQ(a.sprite("sprites/shapes/gem", {px, px}).texture, first.texture);
    EXPECT_EQ(a.cachedCount(), 1u);

    const eng::Sprite twice = a.sprite("sprites/shapes/gem", {200, 200});
    EXPECT_NE(twice.texture, first.texture);
    EXPECT_GE(twice.texture->width(), 200);
    EXPECT_EQ(a.cachedCount(), 2u);
}

TEST_F(RenderTest, RasterSizesNeverFallShortAndStayFew) {
    std::vector<int> widths;
    for (int px = 10; px <= 1000; ++px) {
        const glm::vec2 r = eng::Assets::rasterSize({96, 128}, {px * 0.75f, static_cast<float>(px)});
        EXPECT_GE(r.y, px);
        EXPECT_LE(r.y, px * 1.2f + 1);
        EXPECT_NEAR(r.x, r.y * 0.75f, 1.f);  // the aspect ratio, to the pixel
        if (widths.empty() || widths.back() != static_cast<int>(r.y)) widths.push_back(static_cast<int>(r.y));
    }
    EXPECT_LT(widths.size(), 30u);  // about four per doubling
}

TEST_F(RenderTest, MissingSpriteGivesPlaceholderAndOneLine) {
    std::vector<std::string> lines;
    eng::LogSink sink([&](eng::LogLevel, std::string_view text) { lines.emplace_back(text); }, eng::LogLevel::Warning);

    const eng::Sprite s = eng::assets().sprite("sprites/chipsSprites/nothing_01", {64, 64});
    ASSERT_TRUE(s);
    EXPECT_EQ(s.name, "sprites/chipsSprites/_dummy");
    eng::assets().sprite("sprites/chipsSprites/nothing_01", {64, 64});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("sprites/chipsSprites/nothing_01"), std::string::npos);
    EXPECT_FALSE(eng::assets().hasSprite("sprites/chipsSprites/nothing_01"));
    EXPECT_TRUE(eng::assets().hasSprite("sprites/shapes/gem"));
}

TEST_F(RenderTest, NineSliceBordersComeFromTheNearestSlicesFile) {
    EXPECT_EQ(eng::assets().sprite("sprites/shapes/panel", {128, 128}).border, glm::vec4(16, 20, 12, 8));
    EXPECT_FALSE(eng::assets().sprite("sprites/shapes/gem").sliced());
}

TEST_F(RenderTest, AsyncLoadArrivesOnALaterFrame) {
    std::optional<eng::Sprite> loaded;
    auto load = [](std::optional<eng::Sprite>* out) -> eng::Task<> {
        *out = co_await eng::assets().loadSprite("sprites/shapes/leaf", {48, 64});
    };
    eng::spawn(load(&loaded));
    EXPECT_FALSE(loaded);
    frames(1);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->size, glm::vec2(96, 128));
}

TEST_F(RenderTest, ReadJsonNamesFileAndPosition) {
    EXPECT_EQ(eng::assets().readText("sprites/shapes/panel.svg").substr(0, 4), "<svg");
    try {
        eng::assets().readJson("config/broken.json");
        FAIL() << "malformed JSON was accepted";
    } catch (const eng::ContentError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("config/broken.json:4:17:"), std::string::npos) << what;
    }
    EXPECT_THROW(eng::assets().readJson("config/absent.json"), eng::ContentError);
}

}  // namespace
