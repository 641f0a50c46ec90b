#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/sprite_reach.hpp"

namespace {

using eng::SpriteReach;

constexpr int kSize = 200;

/// A square picture, transparent but where `visible(x, y)` holds (pixel centres from the
/// picture's centre, in half-pictures, y down).
template <class Visible>
std::vector<std::uint32_t> picture(Visible visible) {
    std::vector<std::uint32_t> rgba(kSize * kSize, 0);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = (x + 0.5f - kSize / 2.f) / (kSize / 2.f), dy = (y + 0.5f - kSize / 2.f) / (kSize / 2.f);
            if (visible(dx, dy)) rgba[y * kSize + x] = 0x80FFFFFFu;
        }
    return rgba;
}

/// Whether `p` lies in the drawn triangle of some slice (the centre and that slice's ends at its reach).
bool covered(const SpriteReach& reach, glm::vec2 p) {
    auto cross = [](glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; };
    for (int slice = 0; slice < SpriteReach::kSlices; ++slice) {
        const auto ends = SpriteReach::ends(slice);
        const glm::vec2 a = ends[0] * reach.reach[slice], b = ends[1] * reach.reach[slice];
        const float s = cross(a, p), t = cross(p, b), u = cross(b - a, p - a);
        if (s >= -1e-6f && t >= -1e-6f && u >= -1e-6f) return true;
    }
    return false;
}

TEST(SpriteReach, TheSlicesDrawnCoverEveryVisiblePixelAndLittleElse) {
    // Three thin rays and a small disc round the centre, as a burst of light is drawn.
    auto rays = [](float dx, float dy) {
        const float r = std::hypot(dx, dy), a = std::atan2(dy, dx);
        if (r < 0.1f) return true;
        if (r > 0.95f) return false;
        for (float ray : {0.3f, 2.2f, -1.9f})
            if (std::abs(std::remainder(a - ray, 6.2831853f)) < 0.06f) return true;
        return false;
    };
    const auto rgba = picture(rays);
    const auto reach = SpriteReach::measure(rgba, {kSize, kSize});
    ASSERT_TRUE(reach);
    int visible = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            if (!(rgba[y * kSize + x] >> 24)) continue;
            ++visible;
            // The pixel's corners, not only its centre: a turned picture samples anywhere in it.
            for (float cx : {0.f, 1.f})
                for (float cy : {0.f, 1.f}) {
                    const glm::vec2 p{(x + cx - kSize / 2.f) / (kSize / 2.f), (y + cy - kSize / 2.f) / (kSize / 2.f)};
                    ASSERT_TRUE(covered(*reach, p)) << "pixel " << x << "," << y;
                }
        }
    ASSERT_GT(visible, 0);
    // Most of the picture is left out: a corner, and the far end of an empty slice.
    EXPECT_FALSE(covered(*reach, {0.97f, 0.97f}));
    EXPECT_FALSE(covered(*reach, {0, 0.9f}));
    int drawnOut = 0;
    for (float r : reach->reach) drawnOut += r > 0.5f;
    EXPECT_LT(drawnOut, SpriteReach::kSlices / 3) << "only the slices with a ray reach far";
}

TEST(SpriteReach, APictureFillingItsCornersOrASmallOneIsDrawnWhole) {
    const auto full = picture([](float, float) { return true; });
    EXPECT_FALSE(SpriteReach::measure(full, {kSize, kSize}));
    const std::vector<std::uint32_t> small(64 * 64, 0);
    EXPECT_FALSE(SpriteReach::measure(small, {64, 64}));
    // A disc touches each side's middle and leaves the corners empty.
    const auto disc =
        SpriteReach::measure(picture([](float dx, float dy) { return std::hypot(dx, dy) < 0.99f; }), {kSize, kSize});
    ASSERT_TRUE(disc);
    EXPECT_GT(disc->reach[SpriteReach::kPerSide / 2], 0.98f) << "out to the right side's middle";
    EXPECT_LT(disc->reach[0], 0.9f) << "towards a corner, only as far as the rim";
}

}  // namespace
