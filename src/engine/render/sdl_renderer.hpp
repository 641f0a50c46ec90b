#pragma once
// The SDL implementation of Renderer. With a window it uses a GPU renderer when the machine
// has one, else SDL's software one; headless it draws in software into an offscreen picture.
// Triangles go through SDL_RenderGeometry; masks are clip rectangles.

#include <memory>
#include <utility>
#include <vector>

#include "engine/render/frame_record.hpp"
#include "engine/render/gl_window_copy.hpp"
#include "engine/render/renderer.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace eng {

class Camera;
class SdlTexture;
class SteadyQuadCache;

class SdlRenderer final : public Renderer {
public:
    /// Offscreen, software, `size` pixels.
    static std::unique_ptr<SdlRenderer> headless(glm::ivec2 size);
    /// How a GL window's frames reach the screen.
    enum class GlPresent {
        ChangedParts,  ///< only what changed, where the driver can copy parts of the back buffer
        Whole,         ///< the whole kept picture at every present
    };
    /// Into `window` (which must outlive the renderer).
    static std::unique_ptr<SdlRenderer> forWindow(SDL_Window* window, GlPresent present = GlPresent::ChangedParts);
    ~SdlRenderer() override;

    using Renderer::createTexture;
    TextureRef createTexture(const TexturePixels& pixels, int rows) override;
    void fillRows(Texture& texture, const TexturePixels& pixels, int first, int count) override;
    void updateRect(Texture& texture, const TexturePixels& pixels, glm::ivec2 at, glm::ivec2 size) override;
    glm::ivec2 outputSize() const override;
    void renderFrame() override;
    void invalidate() override { presented_ = false; }
    Drawn takeDrawn() override { return std::exchange(drawn_, {}); }
    std::vector<std::uint32_t> outputPixels() override;
    bool saveScreenshot(const std::filesystem::path& file) override;
    bool hasWindow() const override { return window_ != nullptr; }
    TextureRef renderToTexture(glm::ivec2 pixels, const glm::mat3& worldToPixels, const Rect& visibleWorld,
                               float unitsPerPixel, const std::function<void(DrawTarget&)>& draw,
                               const PictureRows& rows = {}) override;
    std::size_t steadyPixels() const override;

    /// The software renderer's name or the GPU driver's, for the log.
    const char* driverName() const;
    /// True where a GL window's frames send only their changed parts to the window (through a
    /// back buffer that is never swapped).
    bool copiesChangedParts() const { return windowCopy_ != nullptr; }

private:
    SdlRenderer() = default;
    /// Draws every camera at once, everywhere (a screenshot).
    void drawCameras();
    /// What every camera and the overlays would draw, into `record`.
    void recordCameras(FrameRecord& record);
    void recordCamera(Camera& camera, FrameRecord& record);
    /// The GPU renderer's picture of the output that frames draw into and that is copied to the
    /// window at each present (whole, or only its changed parts where the driver can): there
    /// only the parts that changed need drawing too. Null where the renderer draws straight
    /// into the output (software) or cannot draw into a texture.
    SDL_Texture* canvas();
    /// Draws `record` within `areas` of the output.
    void draw(const FrameRecord& record, const std::vector<SDL_Rect>& areas);
    /// A texture of exactly `pixels` to fill with a picture, kept for the next picture once its
    /// holder lets go; null where none can be made.
    std::shared_ptr<SdlTexture> pictureTexture(glm::ivec2 pixels);

    // The pictures renderToTexture hands out are filled again once nobody holds them: a popup
    // that grows in each time it opens needs neither a new texture nor a buffer for it.
    struct KeptPicture {
        SDL_Texture* texture = nullptr;
        glm::ivec2 size{0, 0};
        std::weak_ptr<Texture> holder;
    };
    static constexpr std::size_t keptPictures = 2;

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless only
    SDL_Renderer* sdl_ = nullptr;
    bool software_ = true;
    std::unique_ptr<SteadyQuadCache> steady_;  // the software renderer's
    SDL_Texture* scratch_ = nullptr;           // the render target pictures are drawn in, grown as needed
    glm::ivec2 scratchSize_{0, 0};
    std::vector<KeptPicture> kept_;
    // The frame last presented and the one being made; presented_ is false until the output
    // holds the first (and again once its pixels cannot be trusted).
    FrameRecord shown_, next_;
    SDL_Texture* canvas_ = nullptr;
    glm::ivec2 canvasSize_{0, 0};
    std::unique_ptr<GlWindowCopy> windowCopy_;  // where set, frames send only their changed parts
    int wholeSwapsLeft_ = 0;                    // frames to present whole before they do
    bool presented_ = false;
    Drawn drawn_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();  // textures free themselves only while set
};

/// Makes the current context draw into `window` from now on (see useHeadlessRenderer).
void useWindowRenderer(SDL_Window* window, SdlRenderer::GlPresent present = SdlRenderer::GlPresent::ChangedParts);

}  // namespace eng
