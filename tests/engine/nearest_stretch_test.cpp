#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include <SDL2/SDL.h>

#include "engine/render/nearest_stretch.hpp"

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface surface(int w, int h) {
    return {SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface};
}

std::uint32_t& at(SDL_Surface& s, int x, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s.pixels) + y * s.pitch)[x];
}

eng::PixelRows rows(SDL_Surface& s) { return {static_cast<std::uint32_t*>(s.pixels), s.pitch, s.w, s.h}; }

// A part of a picture stretched over `to` and written only within `within`: each pixel written is
// the one the renderer's own stretch of the whole puts there, and nothing else is touched.
TEST(NearestStretch, WritesWhatTheRenderersWholeStretchPutsWithinTheWindowOnly) {
    Surface picture = surface(211, 157);
    std::uint32_t seed = 12345;
    for (int y = 0; y < picture->h; ++y)
        for (int x = 0; x < picture->w; ++x) at(*picture, x, y) = seed = seed * 1664525u + 1013904223u;
    SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_NONE);
    struct Case {
        SDL_Rect part, to, within;
    };
    const Case cases[] = {
        {{0, 0, 211, 157}, {0, 0, 300, 200}, {0, 0, 320, 240}},      // larger, all of it
        {{0, 0, 211, 157}, {5, 7, 150, 100}, {0, 0, 320, 240}},      // smaller
        {{13, 9, 100, 80}, {-37, -21, 287, 233}, {0, 0, 320, 240}},  // past the top left
        {{13, 9, 100, 80}, {60, 50, 287, 233}, {0, 0, 320, 240}},    // past the bottom right
        {{3, 4, 190, 150}, {-11, 20, 179, 151}, {40, 30, 97, 61}},   // a window within
        {{0, 0, 211, 157}, {10, 10, 211, 301}, {0, 17, 320, 100}},   // taller only
        {{50, 60, 61, 77}, {-1, -1, 322, 242}, {0, 0, 320, 240}},    // a few texels over all
        {{1, 1, 209, 155}, {100, 100, 207, 153}, {0, 0, 320, 240}},  // a hair smaller
        {{0, 0, 211, 157}, {20, 20, 40, 40}, {100, 100, 50, 50}},    // window and stretch apart
    };
    constexpr std::uint32_t kUntouched = 0x01020304;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "to " << c.to.x << "," << c.to.y << " " << c.to.w << "x" << c.to.h);
        // The renderer's own stretch, whole and unclipped.
        Surface whole = surface(c.to.w, c.to.h);
        SDL_Rect part = c.part, own{0, 0, c.to.w, c.to.h};
        ASSERT_EQ(SDL_BlitScaled(picture.get(), &part, whole.get(), &own), 0) << SDL_GetError();
        Surface out = surface(320, 240);
        SDL_FillRect(out.get(), nullptr, kUntouched);
        const SDL_Rect written = eng::stretchNearest(rows(*picture), c.part, rows(*out), c.to, c.within);
        SDL_Rect expected{};
        const SDL_Rect bounds{0, 0, 320, 240};
        SDL_Rect inside{};
        if (SDL_IntersectRect(&c.to, &c.within, &inside) == SDL_TRUE &&
            SDL_IntersectRect(&inside, &bounds, &expected) == SDL_TRUE) {
            EXPECT_TRUE(SDL_RectEquals(&written, &expected));
        } else {
            EXPECT_TRUE(written.w == 0 || written.h == 0);
        }
        int wrong = 0, touched = 0;
        for (int y = 0; y < out->h; ++y)
            for (int x = 0; x < out->w; ++x) {
                const SDL_Point p{x, y};
                if (SDL_PointInRect(&p, &expected) == SDL_TRUE)
                    wrong += at(*out, x, y) != at(*whole, x - c.to.x, y - c.to.y) ? 1 : 0;
                else
                    touched += at(*out, x, y) != kUntouched ? 1 : 0;
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(touched, 0);
    }
}

}  // namespace
