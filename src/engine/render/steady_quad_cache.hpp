#pragma once
// The software renderer's shortcut for upright pictures that stand still: a quad drawn
// stretched or tinted (a dimmer over the screen, a vignette, a faded panel) costs several times
// a plain copy per pixel, so once the same quad, with the same picture, size and colour, is
// drawn again within a few frames, what it leaves on screen is prepared once as a picture of
// its own and then copied one to one. A quad that changes every frame (a fade, a zoom) is drawn
// as usual. Prepared pictures that a few frames running did not draw are freed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_render.h>

namespace eng {

class SteadyQuadCache {
public:
    /// The quad as the renderer would draw it: its picture (null for flat colour, with the
    /// picture's serial), its corners as given to the renderer, its rectangle in output pixels,
    /// the texture coordinates of that rectangle's top left and bottom right, its colour, the
    /// part of the output it may touch (the current clip) and the output's size.
    struct Quad {
        SDL_Texture* texture = nullptr;
        std::uint64_t serial = 0;
        std::array<SDL_Vertex, 4> corners{};
        std::array<int, 6> indices{};
        SDL_Rect rect{};
        SDL_FPoint uvMin{0, 0}, uvMax{1, 1};
        SDL_Color color{255, 255, 255, 255};
        SDL_Rect clip{};
        SDL_Point output{0, 0};
    };

    /// Quads smaller than this many pixels are drawn as usual: preparing them gains little.
    /// Small ones above it still pay (a chip's squashed shadow, a glow between its pulses, the
    /// stretched edge of a frame), and those alike share one picture wherever they stand.
    static constexpr int kMinPixels = 24 * 24;
    /// Frames a quad may go undrawn and still count as standing still (one rounded a pixel
    /// wider every other frame as it moves, say), and its picture be kept.
    static constexpr int kIdleFrames = 2;

    explicit SteadyQuadCache(SDL_Renderer* sdl) : sdl_(sdl) {}
    ~SteadyQuadCache();
    SteadyQuadCache(const SteadyQuadCache&) = delete;
    SteadyQuadCache& operator=(const SteadyQuadCache&) = delete;

    /// Whether a quad drawn this way pays for preparing: large, and stretched or tinted.
    static bool worthPreparing(const Quad& quad, int textureWidth, int textureHeight);
    /// Draws `quad` from its prepared picture, preparing it when it stood still since the last
    /// frame; false when it must be drawn as usual this time.
    bool draw(const Quad& quad);
    /// The end of a frame: what frames have not drawn for a while is let go.
    void endFrame();
    /// The end of a frame that drew nothing, since it would show what is on screen: what the
    /// last drawn frame drew is kept, what it no longer drew is let go as frames pass.
    void frameNotDrawn();
    /// Output pixels held by prepared pictures.
    std::size_t pixelsHeld() const { return pixels_; }
    /// A picture of at least `width` x `height` to stretch into aside, kept for the next frames;
    /// null when one cannot be made.
    SDL_Texture* aside(int width, int height);
    /// The same, a picture whose pixels are written by hand (a streaming one).
    SDL_Texture* asideToFill(int width, int height);

private:
    // The quad's look and the part of it that shows, relative to its rectangle.
    using Key =
        std::tuple<std::uint64_t, bool, int, int, int, int, int, int, float, float, float, float, std::uint32_t>;
    struct Entry {
        SDL_Texture* picture = nullptr;  // null while only seen once
        SDL_Rect part{};                 // of the picture, the part shown
        std::size_t pixels = 0;
        bool used = true;
        int idle = 0;  // frames since it was last drawn
    };
    void age(bool onScreenStays);
    /// A picture of the quad over `area` of the output, of which `shown` shows, in its top left.
    SDL_Texture* prepare(const Quad& quad, const SDL_Rect& area, const SDL_Rect& shown);
    /// A picture of at least `width` x `height` to prepare one in: a spare that fits, else a
    /// new one.
    SDL_Texture* pictureOf(int width, int height);
    /// Lets a prepared picture go, keeping the largest as spares.
    void letGo(SDL_Texture* picture);

    SDL_Renderer* sdl_;
    std::map<Key, Entry> entries_;
    std::size_t pixels_ = 0;
    /// A picture aside of `access`, made anew when `size` does not hold `width` x `height`.
    SDL_Texture* keptAside(SDL_Texture*& kept, SDL_Point& size, int access, int width, int height);
    SDL_Texture* aside_ = nullptr;
    SDL_Texture* toFill_ = nullptr;
    SDL_Point toFillSize_{0, 0};
    // The largest pictures let go, filled again by the next ones they can hold: making a picture
    // anew costs more than filling it (a popup's dimmer, shown again at each opening).
    static constexpr std::size_t kSpares = 2;
    std::vector<SDL_Texture*> spares_;
    SDL_Point asideSize_{0, 0};
};

}  // namespace eng
