#include "engine/render/nearest_stretch.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

namespace eng {

SDL_Rect stretchNearest(const PixelRows& from, const SDL_Rect& part, const PixelRows& into, const SDL_Rect& to,
                        const SDL_Rect& within) {
    const int x0 = std::max({to.x, within.x, 0}), y0 = std::max({to.y, within.y, 0});
    const int x1 = std::min({to.x + to.w, within.x + within.w, into.width});
    const int y1 = std::min({to.y + to.h, within.y + within.h, into.height});
    if (x1 <= x0 || y1 <= y0 || part.w <= 0 || part.h <= 0) return {x0, y0, 0, 0};
    // In 16.16 fixed point, each target pixel takes the texel under its centre, counted from the
    // stretch's own corner: the same steps whatever part of it is written.
    const auto stepX = static_cast<std::uint32_t>((static_cast<std::uint64_t>(part.w) << 16) / to.w);
    const auto stepY = static_cast<std::uint32_t>((static_cast<std::uint64_t>(part.h) << 16) / to.h);
    thread_local std::vector<int> columns;
    columns.resize(static_cast<std::size_t>(x1 - x0));
    for (int x = x0; x < x1; ++x)
        columns[static_cast<std::size_t>(x - x0)] =
            part.x + static_cast<int>((stepX / 2 + static_cast<std::uint32_t>(x - to.x) * stepX) >> 16);
    auto rowOf = [](const PixelRows& p, int y) {
        return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(p.pixels) +
                                                static_cast<std::ptrdiff_t>(y) * p.pitch);
    };
    const std::size_t bytes = static_cast<std::size_t>(x1 - x0) * sizeof(std::uint32_t);
    int lastSource = -1;
    const std::uint32_t* lastRow = nullptr;
    for (int y = y0; y < y1; ++y) {
        const int source = part.y + static_cast<int>((stepY / 2 + static_cast<std::uint32_t>(y - to.y) * stepY) >> 16);
        std::uint32_t* out = rowOf(into, y) + x0;
        // Stretched taller, a row of texels fills several rows: the first is copied down.
        if (source == lastSource) {
            std::memcpy(out, lastRow, bytes);
            continue;
        }
        const std::uint32_t* in = rowOf(from, source);
        for (std::size_t i = 0; i < columns.size(); ++i) out[i] = in[columns[i]];
        lastSource = source;
        lastRow = out;
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng
