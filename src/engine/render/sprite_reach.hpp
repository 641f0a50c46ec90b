#pragma once
// How far out from its centre a picture holds anything, slice by slice: a turning picture (a
// burst of rays, a glow) is drawn over the slices that show something instead of its whole
// square, which a software renderer would walk pixel by pixel twice over. The slices are
// wedges from the centre, a quarter of them towards each side of the picture; a slice's reach
// is how far towards its side the farthest visible pixel in it lies, with a pixel to spare.

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include <glm/vec2.hpp>

namespace eng {

struct SpriteReach {
    static constexpr int kPerSide = 16;
    static constexpr int kSlices = 4 * kPerSide;
    /// Per slice, 0 (nothing there) to 1 (out to the side); slices run from the right side's
    /// top end round by the bottom, left and top sides (rows counting down the picture).
    std::array<float, kSlices> reach{};

    /// The reach of `rgba` (R, G, B, A bytes in memory order, rows from the top) of `size`
    /// pixels; null when the picture fills its corners, and so gains nothing drawn in slices.
    static std::shared_ptr<const SpriteReach> measure(std::span<const std::uint32_t> rgba, glm::ivec2 size);
    /// The ends of slice `slice` on the picture's edge, from the centre, in units of half the
    /// picture (x right, y down): the slice is the wedge between them.
    static std::array<glm::vec2, 2> ends(int slice);
};

}  // namespace eng
