#pragma once
// What a frame draws, written down before any pixel is touched: every fill and every batch of
// triangles in output pixels, with the clip it is drawn in and the picture (by serial and
// version, never by address) it is drawn from. Two frames whose records are equal show the same
// picture; where they differ, only the parts of the output that the differing draws touch can
// change, so only those need drawing again.

#include <cstdint>
#include <vector>

#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_render.h>

namespace eng {

class Texture;

struct DrawOp {
    enum class Kind : std::uint8_t { Triangles, Fill };
    Kind kind = Kind::Triangles;
    const Texture* texture = nullptr;  // valid only during the frame that recorded it
    std::uint64_t serial = 0;          // the picture's, 0 for flat colour
    std::uint64_t version = 0;         // of the picture's pixels
    SDL_Rect clip{};                   // output pixels the draw may touch
    SDL_Rect bounds{};                 // what it touches at most, within the clip
    SDL_Color color{0, 0, 0, 0};       // a fill's
    std::uint32_t firstVertex = 0, vertexCount = 0;
    std::uint32_t firstIndex = 0, indexCount = 0;
};

struct FrameRecord {
    SDL_Point output{0, 0};
    std::vector<DrawOp> ops;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    void clear() {
        ops.clear();
        vertices.clear();
        indices.clear();
    }
    /// Whether the two draws leave the same pixels wherever they reach.
    bool same(const DrawOp& mine, const FrameRecord& other, const DrawOp& theirs) const;
};

/// The parts of the output that may differ between a frame drawn as `before` and one drawn as
/// `now`: a few rectangles, empty when the two show the same, the whole output when they differ
/// almost everywhere (or the outputs differ in size).
std::vector<SDL_Rect> changedAreas(const FrameRecord& before, const FrameRecord& now);

}  // namespace eng
