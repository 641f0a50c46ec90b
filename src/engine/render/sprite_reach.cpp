#include "engine/render/sprite_reach.hpp"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr int kMinPixels = 128 * 128;  // smaller pictures cost little however they are drawn

// The slice a direction from the centre falls in (x right, y down, not both zero), and how
// far out it is towards that slice's side.
std::pair<int, float> sliceOf(float dx, float dy) {
    constexpr float n = SpriteReach::kPerSide;
    auto at = [](float t) { return std::clamp(static_cast<int>((t + 1) * 0.5f * n), 0, SpriteReach::kPerSide - 1); };
    const float ax = std::abs(dx), ay = std::abs(dy);
    if (ax >= ay) {
        if (dx > 0) return {at(dy / ax), ax};
        return {2 * SpriteReach::kPerSide + at(-dy / ax), ax};
    }
    if (dy > 0) return {SpriteReach::kPerSide + at(-dx / ay), ay};
    return {3 * SpriteReach::kPerSide + at(dx / ay), ay};
}

}  // namespace

std::shared_ptr<const SpriteReach> SpriteReach::measure(std::span<const std::uint32_t> rgba, glm::ivec2 size) {
    if (size.x * size.y < kMinPixels || rgba.size() < static_cast<std::size_t>(size.x) * size.y) return nullptr;
    auto alpha = [&](int x, int y) { return rgba[static_cast<std::size_t>(y) * size.x + x] >> 24; };
    if (alpha(0, 0) && alpha(size.x - 1, 0) && alpha(0, size.y - 1) && alpha(size.x - 1, size.y - 1)) return nullptr;
    auto out = std::make_shared<SpriteReach>();
    const glm::vec2 half = glm::vec2(size) * 0.5f;
    for (int y = 0; y < size.y; ++y) {
        const float dy = (static_cast<float>(y) + 0.5f - half.y) / half.y;
        for (int x = 0; x < size.x; ++x) {
            if (!alpha(x, y)) continue;
            const float dx = (static_cast<float>(x) + 0.5f - half.x) / half.x;
            if (dx == 0 && dy == 0) continue;
            const auto [slice, far] = sliceOf(dx, dy);
            out->reach[slice] = std::max(out->reach[slice], far);
        }
    }
    // A pixel and a half to spare outwards, and a visible pixel on a slice's edge also reaches
    // into the slices beside it; near the centre, where slices are narrower than a pixel, all
    // are drawn.
    const float spare = 3.f / static_cast<float>(std::min(size.x, size.y));
    const float core = 32.f / static_cast<float>(std::min(size.x, size.y));
    const auto measured = out->reach;
    for (int i = 0; i < kSlices; ++i) {
        const float widest =
            std::max({measured[(i + kSlices - 1) % kSlices], measured[i], measured[(i + 1) % kSlices]});
        out->reach[i] = std::min(1.f, std::max(core, widest > 0 ? widest + spare : 0.f));
    }
    return out;
}

std::array<glm::vec2, 2> SpriteReach::ends(int slice) {
    const int side = slice / kPerSide, i = slice % kPerSide;
    const float a = -1 + 2 * static_cast<float>(i) / kPerSide, b = -1 + 2 * static_cast<float>(i + 1) / kPerSide;
    switch (side) {
        case 0:
            return {glm::vec2(1, a), glm::vec2(1, b)};
        case 1:
            return {glm::vec2(-a, 1), glm::vec2(-b, 1)};
        case 2:
            return {glm::vec2(-1, -a), glm::vec2(-1, -b)};
        default:
            return {glm::vec2(a, -1), glm::vec2(b, -1)};
    }
}

}  // namespace eng
