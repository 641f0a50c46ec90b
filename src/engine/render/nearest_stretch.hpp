#pragma once
// The software renderer's nearest-texel stretch, done by hand for a part of its result: a
// stretched picture that reaches past the clip would otherwise be stretched whole somewhere
// aside (the renderer samples a clipped stretch differently), then copied from there.

#include <cstdint>

#include <SDL2/SDL_rect.h>

namespace eng {

/// 32-bit pixels: `pitch` bytes from one row to the next.
struct PixelRows {
    std::uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0, height = 0;
};

/// Writes into `into`, over the part of `to` inside `within` (and inside `into`), the very pixels
/// the renderer's nearest stretch of `from`'s `part` over the whole of `to` puts there; nothing
/// else is touched. `part` must lie inside `from`. Returns the rectangle written.
SDL_Rect stretchNearest(const PixelRows& from, const SDL_Rect& part, const PixelRows& into, const SDL_Rect& to,
                        const SDL_Rect& within);

}  // namespace eng
