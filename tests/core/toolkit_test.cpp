// The interface pieces whose numbers decide what the player sees: the bar corrector's rounding,
// the aspect scaler's blend and the icons' show-once rule.

#include <gtest/gtest.h>

#include "core/ui/canvas_aspect_match.hpp"
#include "core/ui/resolution_checker.hpp"
#include "core/ui/toolkit.hpp"

namespace {

namespace ui = quorbel::qarn::ui;

TEST(ProgressCorrector, RoundsHalvesToEvenAndLeavesValuesPastTheTable) {
    const std::vector<float> table{0.f, 0.1f, 0.3f, 0.6f, 0.8f, 1.f};
    struct Case {
        float value;
        std::optional<float> shown;
    };
    for (const Case& c : std::vector<Case>{{2.5f, 0.3f}, {3.5f, 0.8f}, {2.4f, 0.3f}, {-1.f, 0.f}, {5.f, 1.f}})
        EXPECT_EQ(ui::ProgressVisualisationCorrector::corrected(table, c.value, 0.f, 10.f), c.shown) << c.value;
    EXPECT_EQ(ui::ProgressVisualisationCorrector::corrected(table, 7.f, 0.f, 10.f), std::nullopt);
}

TEST(AspectScaler, BlendsBetweenTheTwoAspects) {
    ui::AspectScaler scaler;
    EXPECT_FLOAT_EQ(scaler.scaleFor(16.f / 9.f), 1.f);
    EXPECT_FLOAT_EQ(scaler.scaleFor(20.f / 9.f), 0.9f);
    EXPECT_FLOAT_EQ(scaler.scaleFor(3.f), 0.9f);
    EXPECT_FLOAT_EQ(scaler.scaleFor(4.f / 3.f), 1.f);
    EXPECT_NEAR(scaler.scaleFor(2.f), 0.95f, 1e-5);
}

struct CountingIcon : ui::BaseIcon {
    int shows = 0, hides = 0;
    void PlayShowAnimation() override { ++shows; }
    void PlayHideAnimation() override { ++hides; }
};

TEST(BaseIcon, ShowsOnceUntilHiddenAndHidesEvenWhenHidden) {
    CountingIcon icon;
    icon.Show();
    icon.Show();
    EXPECT_EQ(icon.shows, 1);
    icon.Hide();
    icon.Hide();
    EXPECT_EQ(icon.hides, 2);
    icon.Show();
    EXPECT_EQ(icon.shows, 2);
}

}  // namespace

namespace {

TEST(ResolutionCheckerTable, TabletsAreLargeAndNotLongScreens) {
    using quorbel::qarn::ui::ResolutionChecker;
    struct Case {
        glm::vec2 pixels;
        float dpi;
        bool tablet;
    };
    // 2048 x 1536 at 264 dpi is 9.7 inches; 2400 x 1080 is twice as long as wide at any size.
    for (const auto& c : std::vector<Case>{{{2048, 1536}, 264, true},
                                           {{1536, 2048}, 264, true},
                                           {{2400, 1080}, 100, false},
                                           {{1080, 1920}, 440, false},
                                           {{540, 960}, 160, false},
                                           {{0, 0}, 160, false},
                                           {{1200, 1920}, 0, false}})
        EXPECT_EQ(ResolutionChecker::IsTablet(c.pixels, c.dpi, 7.f), c.tablet) << c.pixels.x << "x" << c.pixels.y;
}

TEST(CanvasAspectMatchTable, ScreensWiderThanTheLayoutScaleWithTheHeight) {
    using quorbel::qarn::ui::CanvasAspectMatch;
    const glm::vec2 reference{1080, 1920};
    struct Case {
        glm::vec2 screen;
        float match;
    };
    // A 4:3 tablet and a landscape window match the height whatever the narrow match; a phone as
    // tall as the reference or taller keeps the narrow match, so its layout fills the width.
    for (const auto& c : std::vector<Case>{
             {{540, 960}, 0.25f}, {{540, 1200}, 0.25f}, {{768, 1024}, 1.f}, {{1920, 1080}, 1.f}, {{0, 0}, 0.25f}})
        EXPECT_EQ(CanvasAspectMatch::MatchFor(c.screen, reference, 0.25f), c.match) << c.screen.x << "x" << c.screen.y;
}

}  // namespace
