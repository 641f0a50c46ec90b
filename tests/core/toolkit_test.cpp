// The interface pieces whose numbers decide what the player sees: the bar corrector's rounding,
// the aspect scaler's blend and the icons' show-once rule.

#include <gtest/gtest.h>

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
