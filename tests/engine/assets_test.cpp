/*
 * Checks how pictures, slice tables and text files are found, drawn and cached. A sprite request
 * gives a name and a size in pixels; the answer carries the authored size and a texture that
 * requests of nearly the same size share. Textures that nobody holds stay within a pixel budget.
 * Drawing can also go on aside, in which case an answer is provisional until a later frame. Tests
 * that need special or malformed content point the asset library at a temporary folder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/scene/props.hpp"
#include "render_fixture.hpp"
#include "support/temp_folder.hpp"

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

    // 200 lies beyond the step that served 100 to 104, so a second texture joins the first in the
    // cache.
    const eng::Sprite twice = a.sprite("sprites/shapes/gem", {200, 200});
    EXPECT_NE(twice.texture, first.texture);
    EXPECT_GE(twice.texture->width(), 200);
    EXPECT_EQ(a.cachedCount(), 2u);
}

TEST_F(RenderTest, PicturesNobodyHoldsStayCachedWithinABudgetAndTheLeastRecentlyUsedGoFirst) {
    auto& a = eng::assets();
    // Returns a weak pointer so that the picture is watched without being held: the sprite is gone
    // once the lambda returns, which leaves the cache as the owner. RasterFit::Exact keeps to the
    // requested pixels, so the sums below can be worked out.
    auto made = [&](const char* name, float px) {
        return std::weak_ptr<eng::Texture>(a.sprite(name, {px, px}, eng::RasterFit::Exact).texture);
    };
    // Kept in a variable for the whole test, so its 2.25 million pixels count as held and not
    // against the budget.
    const auto held = a.sprite("sprites/shapes/panel", {1500, 1500}, eng::RasterFit::Exact);
    const auto old = made("sprites/shapes/gem", 1000);  // a megapixel each, let go at once
    // A frame between the requests sets their last uses apart.
    frames(1);
    const auto recent = made("sprites/shapes/red_square", 1000);
    frames(1);
    made("sprites/shapes/gem", 1000);  // asked again: now the most recent of the two
    frames(1);
    // The budget is 4 << 20, about 4.19 million pixels. When 1040 is asked for, the squares of
    // 1000, 1000, 1010, 1020 and 1030 come to 5.12 million; dropping one of 1000 leaves 4.12, so
    // the red one goes and the gem survives. The 1040 picture, 1.08 million, is let go only after
    // that, which is why the bound on the unheld pixels adds it.
    for (float px : {1010.f, 1020.f, 1030.f, 1040.f}) made("sprites/shapes/red_square", px);
    EXPECT_TRUE(recent.expired()) << "the least recently used of those nobody holds";
    EXPECT_FALSE(old.expired());
    const auto pixels = a.cachedPixels();
    EXPECT_LT(pixels.unheld, (std::size_t(4) << 20) + 1040u * 1040u) << "the budget, and the last one let go since";
    EXPECT_EQ(pixels.held, 1500u * 1500u) << "a picture on show is never dropped, whatever it weighs";
    EXPECT_EQ(a.sprite("sprites/shapes/panel", {1500, 1500}, eng::RasterFit::Exact).texture, held.texture);
}

TEST_F(RenderTest, RasterSizesNeverFallShortAndStayFew) {
    std::vector<int> widths;
    for (int px = 10; px <= 1000; ++px) {
        const glm::vec2 r = eng::Assets::rasterSize({96, 128}, {px * 0.75f, static_cast<float>(px)});
        EXPECT_GE(r.y, px);
        EXPECT_LE(r.y, px * 1.2f + 1);
        EXPECT_NEAR(r.x, r.y * 0.75f, 1.f);  // the aspect ratio, to the pixel
        // Collects the heights, one entry whenever the height changes. A size that came back later
        // would be entered again, so the list can overstate the number of steps but not understate
        // it.
        if (widths.empty() || widths.back() != static_cast<int>(r.y)) widths.push_back(static_cast<int>(r.y));
    }
    // From 10 to 1000 is about 6.6 doublings, and four steps to each make some 27.
    EXPECT_LT(widths.size(), 30u);  // about four per doubling
}

TEST_F(RenderTest, MissingSpriteGivesPlaceholderAndOneLine) {
    std::vector<std::string> lines;
    eng::LogSink sink([&](eng::LogLevel, std::string_view text) { lines.emplace_back(text); }, eng::LogLevel::Warning);

    const eng::Sprite s = eng::assets().sprite("sprites/chipsSprites/nothing_01", {64, 64});
    ASSERT_TRUE(s);
    EXPECT_EQ(s.name, "sprites/chipsSprites/_dummy");
    // The second request gets no second line, so a picture asked for on every frame does not flood
    // the log.
    eng::assets().sprite("sprites/chipsSprites/nothing_01", {64, 64});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("sprites/chipsSprites/nothing_01"), std::string::npos);
    // Being answered with the placeholder does not count as having the sprite.
    EXPECT_FALSE(eng::assets().hasSprite("sprites/chipsSprites/nothing_01"));
    EXPECT_TRUE(eng::assets().hasSprite("sprites/shapes/gem"));
}

TEST_F(RenderTest, AnSvgsSizeComesFromItsRootElementOnly) {
    struct Case {
        const char* root;
        glm::vec2 size;
    };
    // A viewBox holds x, y, width and height, and its last two numbers serve when the width and
    // height are absent or percentages. The last case puts a prolog and an element whose name
    // merely starts with svg ahead of the root.
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32">)", {64, 32}},
        {R"(<svg viewBox="0,0,40,20">)", {40, 20}},
        {R"(<svg stroke-width="3" viewBox="0 0 10 12">)", {10, 12}},  // a longer name ending in "width"
        {R"(<svg width='100%' height='100%' viewBox='0 0 30 60'>)", {30, 60}},
        {"<?xml version=\"1.0\"?>\n<svgx width=\"5\" height=\"5\"/>\n<svg\n  width=\"7\"\n  height=\"9\">", {7, 9}},
    };
    test::TempFolder content;
    std::filesystem::create_directories(content / "sprites");
    eng::assets().setContentRoot(content.path);
    int i = 0;
    for (const auto& c : cases) {
        // Each case gets a new name, so no answer can come from an earlier one. The rect's 1 by 1
        // would show up if the search ran on past the root's tag.
        const std::string name = "sprites/case" + std::to_string(i++);
        std::ofstream(content / (name + ".svg")) << c.root << R"(<rect width="1" height="1"/></svg>)";
        EXPECT_EQ(eng::assets().authoredSize(name), c.size) << c.root;
    }
}

TEST_F(RenderTest, PicturesDrawnAsideArriveLaterAndAShotWaitsForNone) {
    auto& a = eng::assets();
    a.setDrawingAside(true);
    const eng::Sprite first = a.sprite("sprites/shapes/gem", {100, 100});
    EXPECT_TRUE(first.provisional);
    EXPECT_FALSE(first) << "nothing to show before the first size is drawn";
    EXPECT_EQ(a.drawingAside(), 1u);
    a.sprite("sprites/shapes/gem", {100, 100});
    // At most one, not exactly one, so the check holds whether or not the first drawing is already
    // done.
    EXPECT_LE(a.drawingAside(), 1u) << "asked twice, drawn once";
    while (a.drawingAside() > 0) {
        std::this_thread::yield();
        frames(1);  // what was drawn becomes a texture at a frame's end
    }
    const eng::Sprite drawn = a.sprite("sprites/shapes/gem", {100, 100});
    ASSERT_TRUE(drawn);
    EXPECT_FALSE(drawn.provisional);
    EXPECT_GE(drawn.texture->width(), 100);

    const eng::Sprite bigger = a.sprite("sprites/shapes/gem", {300, 300});
    EXPECT_TRUE(bigger.provisional);
    EXPECT_EQ(bigger.texture, drawn.texture) << "the size already drawn stands in";
    {
        // While this lives, a request is drawn before it returns, although drawing aside is still
        // switched on. 600 has not been asked for before, so no ready texture could hide a delay.
        eng::Assets::SynchronousScope shot(a);
        const eng::Sprite now = a.sprite("sprites/shapes/gem", {600, 600});
        EXPECT_FALSE(now.provisional);
        EXPECT_GE(now.texture->width(), 600);
    }
    // Switching it off leaves nothing pending, not even the 300 that may still be under way, and
    // the next request is answered in full at once.
    a.setDrawingAside(false);
    EXPECT_EQ(a.drawingAside(), 0u);
    EXPECT_FALSE(a.sprite("sprites/shapes/gem", {300, 300}).provisional);
}

TEST_F(RenderTest, NineSliceBordersComeFromTheNearestSlicesFile) {
    EXPECT_EQ(eng::assets().sprite("sprites/shapes/panel", {128, 128}).border, glm::vec4(16, 20, 12, 8));
    // gem lies in the same folder as panel yet has no borders, so borders belong to a picture and
    // not to its folder.
    EXPECT_FALSE(eng::assets().sprite("sprites/shapes/gem").sliced());
}

TEST_F(RenderTest, EverySlicesFileIsCheckedWholeNamingTheFileAndKey) {
    EXPECT_NO_THROW(eng::assets().checkSliceTables());
    // The first table has a good entry before the bad one, so the check can't stop at the first
    // key. The last two, an array and an unclosed object, have no single key to blame, and the
    // file's name is enough.
    const struct {
        const char* text;
        const char* mentions;
    } cases[] = {
        {R"({"panel": [1, 2, 3, 4], "bar": [1, 2, "x", 4]})", "'bar'"},
        {R"({"panel": [1, 2, 3]})", "'panel'"},
        {R"(["panel"])", "slices.json"},
        {R"({"panel": [1, 2, 3, 4])", "slices.json"},
    };
    test::TempFolder content;
    std::filesystem::create_directories(content / "sprites/ui");
    eng::assets().setContentRoot(content.path);
    for (const auto& c : cases) {
        // Opening the file for writing empties it, so each case replaces the one before.
        std::ofstream(content / "sprites/ui/slices.json") << c.text;
        try {
            eng::assets().checkSliceTables();
            // ADD_FAILURE() carries on with the next table, where FAIL() would leave the test.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const eng::ContentError& e) {
            EXPECT_THAT(e.what(),
                        testing::AllOf(testing::HasSubstr("sprites/ui/slices.json"), testing::HasSubstr(c.mentions)))
                << c.text;
        }
    }
}

TEST_F(RenderTest, AsyncLoadArrivesOnALaterFrame) {
    std::optional<eng::Sprite> loaded;
    // The result pointer is a parameter because a coroutine keeps its parameters in its own frame,
    // while a lambda's captures stay in the lambda object and last no longer than it does.
    auto load = [](std::optional<eng::Sprite>* out) -> eng::Task<> {
        *out = co_await eng::assets().loadSprite("sprites/shapes/leaf", {48, 64});
    };
    eng::spawn(load(&loaded));
    EXPECT_FALSE(loaded);
    frames(1);
    ASSERT_TRUE(loaded);
    // The authored size again, not the 48 by 64 asked for.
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
    // A missing file and a malformed one raise the same type, so a caller needs one handler for
    // both.
    EXPECT_THROW(eng::assets().readJson("config/absent.json"), eng::ContentError);
}

}  // namespace
