#pragma once
// The drawing backend of the current context: makes textures and draws cameras into the
// window or, headless, into an offscreen picture that can be saved as PNG. Without a window
// (tests, the harness) it is a software renderer of the configured size (540x960 unless told).
// The renderer belongs to the context and is closed with it; textures it made outlive it
// harmlessly (they free nothing once it is gone).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <span>
#include <vector>

#include <glm/mat3x3.hpp>

#include <glm/ext/vector_int2.hpp>
#include <glm/vec2.hpp>

#include "engine/render/draw_target.hpp"
#include "engine/render/texture.hpp"

namespace eng {

/// A picture's pixels laid out as the renderer's textures hold them, prepared on any thread (a
/// painter's), so that making the texture on the main thread is a plain copy of rows.
struct TexturePixels {
    glm::ivec2 size{0, 0};
    std::vector<std::uint32_t> pixels;  // rows from the top, in the renderer's own layout
    bool plainWhite = false;            // every pixel opaque white: drawn tinted, a flat colour
    bool opaque = false;                // every pixel opaque: drawn unfaded, it hides what lies under it

    int rows() const { return size.y; }
};

/// Tightly packed 8-bit RGBA pixels (R, G, B, A bytes in memory order) of `size`, converted in
/// place into the texture layout. Safe on any thread.
TexturePixels toTexturePixels(std::vector<std::uint32_t> rgba, glm::ivec2 size);

/// The rows of a picture that one call of `Renderer::renderToTexture` draws.
struct PictureRows {
    int from = 0;
    int to = std::numeric_limits<int>::max();
    TextureRef into;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    /// A texture from tightly packed 8-bit RGBA pixels (row 0 at the top), straight alpha.
    /// Each value holds the bytes R, G, B, A in memory order.
    TextureRef createTexture(int width, int height, std::span<const std::uint32_t> rgba);
    /// A texture of the prepared pixels' size whose first `rows` rows are copied from them; the
    /// others stay transparent until fillRows copies them, so that one large picture can be made
    /// over several frames. Null (and a log line) when it cannot be made.
    virtual TextureRef createTexture(const TexturePixels& pixels, int rows) = 0;
    TextureRef createTexture(const TexturePixels& pixels) { return createTexture(pixels, pixels.rows()); }
    /// Copies rows [first, first + count) of `pixels` into `texture`, which was made from them.
    virtual void fillRows(Texture& texture, const TexturePixels& pixels, int first, int count) = 0;
    /// Copies the rectangle of `size` pixels at `at` (rows from the top) of `pixels` into
    /// `texture`, which was made from pixels of the same size, leaving the rest of it as it is:
    /// a picture that grows piece by piece (a font's glyphs) is changed in place.
    virtual void updateRect(Texture& texture, const TexturePixels& pixels, glm::ivec2 at, glm::ivec2 size) = 0;
    /// The size being drawn into, in pixels.
    virtual glm::ivec2 outputSize() const = 0;
    /// Draws every camera of the world, in camera order, and presents. A frame that would show
    /// what the last one presented is neither drawn nor presented; where the output keeps its
    /// pixels (the software renderer), only the parts that change are drawn and presented.
    virtual void renderFrame() = 0;
    /// The next frame draws and presents everything: the window's pixels were lost or changed
    /// behind the renderer's back (uncovered, resized, restored).
    virtual void invalidate() {}
    /// Output pixels the last frames drew (each frame's changed parts) and sent to the window,
    /// summed since the last call, and the frames presented; for the benchmarks.
    struct Drawn {
        std::size_t pixels = 0;
        std::size_t sent = 0;
        int frames = 0;
        int presented = 0;
    };
    virtual Drawn takeDrawn() { return {}; }
    /// The output's pixels as the frames left them, without drawing (rows from the top, in the
    /// textures' layout); empty where they cannot be read.
    virtual std::vector<std::uint32_t> outputPixels() { return {}; }
    /// Draws the world as it is now (without presenting) and saves it as a PNG, creating the
    /// folder if needed; false (and a log line) on failure.
    virtual bool saveScreenshot(const std::filesystem::path& file) = 0;
    /// True when drawing into a window (false: the offscreen software picture).
    virtual bool hasWindow() const = 0;
    /// Runs `draw` into a new picture of `pixels` (transparent where nothing is drawn) whose
    /// target maps world units through `worldToPixels` and culls to `visibleWorld`; the picture
    /// has straight alpha like any other texture. None where the backend cannot. Given `rows`,
    /// only those are drawn, into `rows.into` when given (a picture this made before, of the
    /// same size and mapping), leaving its other rows as they are: a picture too dear for one
    /// frame is so made band by band.
    virtual TextureRef renderToTexture(glm::ivec2 pixels, const glm::mat3& worldToPixels, const Rect& visibleWorld,
                                       float unitsPerPixel, const std::function<void(DrawTarget&)>& draw,
                                       const PictureRows& rows = {}) {
        return nullptr;
    }
    /// Pixels held by pictures the software renderer prepared for large tinted layers that
    /// stand still (freed once a frame no longer draws them); 0 where it prepares none.
    virtual std::size_t steadyPixels() const { return 0; }
};

/// The current context's renderer; created on first use (headless if no window was opened).
Renderer& renderer();

/// Makes the current context draw offscreen, in software, at `size` pixels. Call before
/// anything is loaded: textures of a replaced renderer draw nothing, so the sprite cache is
/// dropped too.
void useHeadlessRenderer(glm::ivec2 size = {540, 960});

}  // namespace eng
