#include "engine/render/sdl_renderer.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

#include <glm/common.hpp>

#include "engine/assets/assets.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/global_light.hpp"
#include "engine/render/sdl_draw_target.hpp"
#include "engine/render/sdl_texture.hpp"
#include "engine/render/steady_quad_cache.hpp"
#include "engine/scene/world.hpp"

namespace eng {
namespace {

/// The context's renderer, closed with the context.
struct RendererSlot {
    std::unique_ptr<Renderer> renderer;
};

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

/// A screen rectangle (y up) as SDL's output rectangle (rows from the top).
SDL_Rect toSdl(const Rect& r, int outputHeight) {
    const int x0 = static_cast<int>(std::lround(r.min.x));
    const int y0 = outputHeight - static_cast<int>(std::lround(r.max.y));
    return {x0, y0, static_cast<int>(std::lround(r.max.x)) - x0,
            outputHeight - static_cast<int>(std::lround(r.min.y)) - y0};
}

void replaceRenderer(std::unique_ptr<Renderer> next) {
    auto& ctx = Context::current();
    if (auto* a = ctx.findService<Assets>()) a->clear();
    ctx.service<RendererSlot>().renderer = std::move(next);
}

}  // namespace

SdlTexture::~SdlTexture() {
    if (owned_ && !rendererAlive_.expired() && texture_) SDL_DestroyTexture(texture_);
}

std::unique_ptr<SdlRenderer> SdlRenderer::headless(glm::ivec2 size) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!r->surface_)
        throw std::runtime_error(fmt::format("cannot make a {}x{} picture: {}", size.x, size.y, SDL_GetError()));
    r->sdl_ = SDL_CreateSoftwareRenderer(r->surface_);
    if (!r->sdl_) throw std::runtime_error(fmt::format("cannot start the software renderer: {}", SDL_GetError()));
    SDL_SetRenderDrawBlendMode(r->sdl_, SDL_BLENDMODE_BLEND);
    r->steady_ = std::make_unique<SteadyQuadCache>(r->sdl_);
    return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::forWindow(SDL_Window* window, GlPresent present) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->window_ = window;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Drawn in software, the window's pixels go straight to the display, not through a GPU
    // renderer of their own (on a machine without a GPU, a second one drawn on the processor),
    // and a frame can send only the parts of them that changed.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    r->sdl_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!r->sdl_) {
        logInfo("no GPU renderer ({}); drawing in software", SDL_GetError());
        r->sdl_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r->sdl_) throw std::runtime_error(fmt::format("cannot start a renderer: {}", SDL_GetError()));
    SDL_SetRenderDrawBlendMode(r->sdl_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    r->software_ = SDL_GetRendererInfo(r->sdl_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (r->software_) r->steady_ = std::make_unique<SteadyQuadCache>(r->sdl_);
    if (!r->software_ && present == GlPresent::ChangedParts && SDL_RenderTargetSupported(r->sdl_))
        r->windowCopy_ = GlWindowCopy::find(window, r->sdl_);
    logInfo("renderer: {}", r->driverName());
    return r;
}

SdlRenderer::~SdlRenderer() {
    alive_.reset();  // textures still held elsewhere must not touch the renderer any more
    steady_.reset();
    for (const auto& k : kept_)
        if (k.texture) SDL_DestroyTexture(k.texture);
    if (canvas_) SDL_DestroyTexture(canvas_);
    if (scratch_) SDL_DestroyTexture(scratch_);
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

const char* SdlRenderer::driverName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdl_, &info) != 0) return "unknown";
    return info.name;
}

TexturePixels toTexturePixels(std::vector<std::uint32_t> rgba, glm::ivec2 size) {
    TexturePixels out;
    if (size.x <= 0 || size.y <= 0 || rgba.size() < static_cast<std::size_t>(size.x) * size.y) return out;
    // The output's own format (ARGB8888), so that software drawing needs no conversion per pixel:
    // red and blue change places.
    bool white = true, opaque = true;
    for (auto& p : rgba) {
        if constexpr (std::endian::native == std::endian::little)
            p = (p & 0xff00ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu);
        else
            p = (p >> 8) | (p << 24);
        white = white && p == 0xffffffffu;
        opaque = opaque && (p >> 24) == 0xffu;
    }
    out.plainWhite = white;
    out.opaque = opaque;
    out.size = size;
    out.pixels = std::move(rgba);
    return out;
}

TextureRef Renderer::createTexture(int width, int height, std::span<const std::uint32_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height) {
        logError("texture of {}x{} with {} pixels refused", width, height, rgba.size());
        return nullptr;
    }
    return createTexture(toTexturePixels({rgba.begin(), rgba.end()}, {width, height}));
}

TextureRef SdlRenderer::createTexture(const TexturePixels& pixels, int rows) {
    const glm::ivec2 size = pixels.size;
    if (size.x <= 0 || size.y <= 0 || pixels.pixels.size() < static_cast<std::size_t>(size.x) * size.y) {
        logError("texture of {}x{} with {} pixels refused", size.x, size.y, pixels.pixels.size());
        return nullptr;
    }
    // Streaming in software, where that costs nothing more: a picture drawn stretched is then
    // read straight from its pixels.
    SDL_Texture* t =
        SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888,
                          software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, size.x, size.y);
    if (!t) {
        logError("cannot make a {}x{} texture: {}", size.x, size.y, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    auto texture = std::make_shared<SdlTexture>(t, size.x, size.y, alive_);
    texture->setPlainWhite(pixels.plainWhite);
    texture->setOpaque(pixels.opaque);
    fillRows(*texture, pixels, 0, rows);
    return texture;
}

void SdlRenderer::fillRows(Texture& texture, const TexturePixels& pixels, int first, int count) {
    auto* t = static_cast<SdlTexture&>(texture).get();
    first = std::clamp(first, 0, pixels.size.y);
    count = std::clamp(count, 0, pixels.size.y - first);
    if (!t || count == 0 || texture.width() != pixels.size.x || texture.height() != pixels.size.y) return;
    const SDL_Rect rows{0, first, pixels.size.x, count};
    static_cast<SdlTexture&>(texture).changed();
    SDL_UpdateTexture(t, &rows, pixels.pixels.data() + static_cast<std::size_t>(first) * pixels.size.x,
                      pixels.size.x * 4);
}

void SdlRenderer::updateRect(Texture& texture, const TexturePixels& pixels, glm::ivec2 at, glm::ivec2 size) {
    auto* t = static_cast<SdlTexture&>(texture).get();
    if (!t || texture.width() != pixels.size.x || texture.height() != pixels.size.y) return;
    const glm::ivec2 from = glm::clamp(at, glm::ivec2(0), pixels.size);
    const glm::ivec2 to = glm::clamp(at + size, from, pixels.size);
    if (to.x == from.x || to.y == from.y) return;
    const SDL_Rect rect{from.x, from.y, to.x - from.x, to.y - from.y};
    static_cast<SdlTexture&>(texture).changed();
    SDL_UpdateTexture(
        t, &rect,
        pixels.pixels.data() + static_cast<std::size_t>(from.y) * pixels.size.x + static_cast<std::size_t>(from.x),
        pixels.size.x * 4);
}

std::shared_ptr<SdlTexture> SdlRenderer::pictureTexture(glm::ivec2 pixels) {
    auto make = [&] {
        SDL_Texture* t =
            SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, pixels.x, pixels.y);
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    };
    auto hand = [&](KeptPicture& kept) -> std::shared_ptr<SdlTexture> {
        if (!kept.texture) return nullptr;
        // A fresh wrapper each time: what was prepared from the last picture is not this one.
        auto texture = std::make_shared<SdlTexture>(kept.texture, pixels.x, pixels.y, alive_, false);
        kept.holder = texture;
        return texture;
    };
    auto free = [](const KeptPicture& k) { return k.holder.expired(); };
    for (auto& k : kept_)
        if (free(k) && k.size == pixels) return hand(k);
    auto remake = [&](KeptPicture& kept) {
        if (kept.texture) SDL_DestroyTexture(kept.texture);
        kept.texture = make();
        kept.size = kept.texture ? pixels : glm::ivec2{0, 0};
        return hand(kept);
    };
    if (kept_.size() < keptPictures) return remake(kept_.emplace_back());
    if (auto k = std::find_if(kept_.begin(), kept_.end(), free); k != kept_.end()) return remake(*k);
    // Every kept one is still shown: this picture has a texture of its own.
    SDL_Texture* t = make();
    return t ? std::make_shared<SdlTexture>(t, pixels.x, pixels.y, alive_) : nullptr;
}

TextureRef SdlRenderer::renderToTexture(glm::ivec2 pixels, const glm::mat3& worldToPixels, const Rect& visibleWorld,
                                        float unitsPerPixel, const std::function<void(DrawTarget&)>& draw,
                                        const PictureRows& rows) {
    if (pixels.x <= 0 || pixels.y <= 0) return nullptr;
    if (!SDL_RenderTargetSupported(sdl_)) return nullptr;
    if (!scratch_ || scratchSize_.x < pixels.x || scratchSize_.y < pixels.y) {
        if (scratch_) SDL_DestroyTexture(scratch_);
        scratchSize_ = glm::max(scratchSize_, pixels);
        scratch_ =
            SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, scratchSize_.x, scratchSize_.y);
        if (!scratch_) {
            logError("cannot make a {}x{} drawing target: {}", scratchSize_.x, scratchSize_.y, SDL_GetError());
            scratchSize_ = {0, 0};
            return nullptr;
        }
    }
    auto picture = std::dynamic_pointer_cast<SdlTexture>(rows.into);
    if (rows.into && (!picture || picture->width() != pixels.x || picture->height() != pixels.y)) return nullptr;
    if (!picture) picture = pictureTexture(pixels);
    if (picture) picture->changed();
    const int from = std::clamp(rows.from, 0, pixels.y);
    const int to = std::clamp(rows.to, from, pixels.y);
    const SDL_Rect area{0, from, pixels.x, to - from};
    if (area.h == 0) return picture;
    void* into = nullptr;
    int pitch = 0;
    if (!picture || SDL_LockTexture(picture->get(), &area, &into, &pitch) != 0) {
        logError("cannot make a {}x{} picture: {}", pixels.x, pixels.y, SDL_GetError());
        return nullptr;
    }
    // The frame's clip is put back afterwards: pictures are made in the middle of drawing.
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(sdl_) == SDL_TRUE;
    if (clipped) SDL_RenderGetClipRect(sdl_, &clip);
    SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
    bool ok = SDL_SetRenderTarget(sdl_, scratch_) == 0;
    if (ok) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
        SDL_RenderFillRect(sdl_, &area);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        {
            SdlDrawTarget target(sdl_, worldToPixels, area, visibleWorld, unitsPerPixel, Color::white(), software_);
            draw(target);
        }
        SDL_RenderFlush(sdl_);
        // Read straight into the picture's own pixels.
        ok = SDL_RenderReadPixels(sdl_, &area, SDL_PIXELFORMAT_ARGB8888, into, pitch) == 0;
    }
    SDL_SetRenderTarget(sdl_, previous);
    SDL_RenderSetClipRect(sdl_, clipped ? &clip : nullptr);
    if (ok) {
        // Drawn over transparent black, the colours hold their alpha already: take it out again.
        for (int y = 0; y < area.h; ++y) {
            auto* row =
                reinterpret_cast<std::uint32_t*>(static_cast<char*>(into) + static_cast<std::ptrdiff_t>(y) * pitch);
            for (int x = 0; x < pixels.x; ++x) {
                std::uint32_t& p = row[x];
                const std::uint32_t a = p >> 24;
                if (a == 0 || a == 255) continue;
                auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
                p = (a << 24) | (un((p >> 16) & 0xff) << 16) | (un((p >> 8) & 0xff) << 8) | un(p & 0xff);
            }
        }
    }
    SDL_UnlockTexture(picture->get());
    if (!ok) {
        logError("cannot draw into a picture: {}", SDL_GetError());
        return nullptr;
    }
    return picture;
}

std::size_t SdlRenderer::steadyPixels() const { return steady_ ? steady_->pixelsHeld() : 0; }

glm::ivec2 SdlRenderer::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    return {w, h};
}

void SdlRenderer::renderFrame() {
    next_.clear();
    recordCameras(next_);
    const SDL_Rect whole{0, 0, next_.output.x, next_.output.y};
    // The software renderer's output keeps its pixels: only what changed is drawn again. A GPU's
    // back buffer holds nothing certain after a present, so there frames are drawn into a kept
    // picture of the output, again only where they changed (a new one once the output's size
    // changed, which then draws the frame whole).
    SDL_Texture* picture = software_ ? nullptr : canvas();
    std::vector<SDL_Rect> areas = presented_ ? changedAreas(shown_, next_) : std::vector<SDL_Rect>{whole};
    // A driver may take the window's new size only at a swap (Mesa does): after the window's
    // pixels were lost, frames are presented whole by swapping until one has been swapped in a
    // back buffer that was already there, before parts are copied to the window again.
    if (!presented_) wholeSwapsLeft_ = 2;
    ++drawn_.frames;
    if (areas.empty() && !(windowCopy_ && wholeSwapsLeft_ > 0)) {
        // The same picture as the one on screen: nothing to draw or present.
        if (steady_) steady_->frameNotDrawn();
        return;
    }
    if (!software_ && !(picture && presented_)) areas = {whole};
    if (picture) SDL_SetRenderTarget(sdl_, picture);
    draw(next_, areas);
    for (const SDL_Rect& r : areas) drawn_.pixels += static_cast<std::size_t>(r.w) * r.h;
    ++drawn_.presented;
    // Where the driver copies parts of the back buffer to the window, the back buffer is never
    // swapped and gets only the parts just drawn, which go on to the window: nothing else in it
    // is needed. Elsewhere the picture is copied whole and presented.
    const bool copyParts = picture && windowCopy_ && wholeSwapsLeft_ == 0;
    if (!copyParts && wholeSwapsLeft_ > 0) --wholeSwapsLeft_;
    if (picture) {
        SDL_SetRenderTarget(sdl_, nullptr);
        SDL_RenderSetClipRect(sdl_, nullptr);
        if (copyParts)
            for (const SDL_Rect& r : areas) SDL_RenderCopy(sdl_, picture, &r, &r);
        else
            SDL_RenderCopy(sdl_, picture, nullptr, nullptr);
    }
    const bool sentParts = presented_ && (software_ || copyParts);
    for (const SDL_Rect& r : sentParts ? areas : std::vector<SDL_Rect>{whole})
        drawn_.sent += static_cast<std::size_t>(r.w) * r.h;
    if (copyParts) {
        SDL_RenderFlush(sdl_);
        windowCopy_->copy(areas, next_.output.y);
    } else if (window_ && software_ && presented_) {
        // The window's surface is the output: only the changed parts go to the screen.
        SDL_RenderFlush(sdl_);
        SDL_UpdateWindowSurfaceRects(window_, areas.data(), static_cast<int>(areas.size()));
    } else {
        SDL_RenderPresent(sdl_);
    }
    std::swap(shown_, next_);
    presented_ = true;
}

SDL_Texture* SdlRenderer::canvas() {
    if (software_ || !window_ || !SDL_RenderTargetSupported(sdl_)) return nullptr;
    const glm::ivec2 size = outputSize();
    if (canvas_ && canvasSize_ == size) return canvas_;
    if (canvas_) SDL_DestroyTexture(canvas_);
    canvas_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
    canvasSize_ = canvas_ ? size : glm::ivec2{0, 0};
    // Copied over the whole window, not blended: the window shows exactly what it holds.
    if (canvas_) SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
    // Copied pixel for pixel: each pixel is its own texel's, and a driver that draws on the
    // processor copies far faster when it need not filter.
    if (canvas_) SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeNearest);
    presented_ = false;
    return canvas_;
}

void SdlRenderer::draw(const FrameRecord& record, const std::vector<SDL_Rect>& areas) {
    {
        SdlDrawTarget target(sdl_, glm::mat3(1), {0, 0, record.output.x, record.output.y},
                             {{0, 0}, glm::vec2(record.output.x, record.output.y)}, 1, Color::white(), software_,
                             steady_.get(), surface_);
        for (const SDL_Rect& area : areas) target.draw(record, area);
    }
    if (steady_) steady_->endFrame();
}

void SdlRenderer::drawCameras() {
    FrameRecord record;
    recordCameras(record);
    draw(record, {SDL_Rect{0, 0, record.output.x, record.output.y}});
}

void SdlRenderer::recordCameras(FrameRecord& record) {
    SDL_RenderSetClipRect(sdl_, nullptr);
    const glm::ivec2 output = outputSize();
    record.output = {output.x, output.y};
    const std::vector<Camera*> cameras = Camera::all();
    // A camera that clears the whole output hides whatever was drawn before it (the output's
    // own clear included), so drawing starts with the last such camera.
    auto first = std::find_if(cameras.rbegin(), cameras.rend(), [&](const Camera* c) {
        const SDL_Rect r = toSdl(c->screenRect(output), output.y);
        return (c->clearColor || (c->covered && software_)) && r.x <= 0 && r.y <= 0 && r.x + r.w >= output.x &&
               r.y + r.h >= output.y;
    });
    auto fill = [&](const SDL_Rect& area, SDL_Color color) {
        DrawOp op;
        op.kind = DrawOp::Kind::Fill;
        op.clip = area;
        op.bounds = area;
        op.color = color;
        record.ops.push_back(op);
    };
    if (first == cameras.rend()) fill({0, 0, output.x, output.y}, {0, 0, 0, 255});
    for (auto it = first == cameras.rend() ? cameras.begin() : std::prev(first.base()); it != cameras.end(); ++it) {
        Camera& camera = **it;
        const SDL_Rect viewport = toSdl(camera.screenRect(output), output.y);
        // In software the output keeps its pixels between frames, so a covered view needs no clear.
        if (camera.clearColor && !(camera.covered && software_)) {
            const Color c = *camera.clearColor;
            fill(viewport, {channel(c.r), channel(c.g), channel(c.b), channel(c.a)});
        }
        recordCamera(camera, record);
    }
    {
        SdlDrawTarget overlay(sdl_, Camera::screenToOutputMatrix(output), {0, 0, output.x, output.y},
                              {{0, 0}, glm::vec2(output)}, 1, Color::white(), software_, steady_.get());
        overlay.recordInto(record);
        Camera::drawOverlays(world().root(), overlay, output);
    }
}

void SdlRenderer::recordCamera(Camera& camera, FrameRecord& record) {
    const glm::ivec2 output = outputSize();
    const SDL_Rect viewport = toSdl(camera.screenRect(output), output.y);
    SdlDrawTarget target(sdl_, camera.worldToOutputMatrix(output), viewport, camera.visibleWorld(output),
                         camera.worldUnitsPerPixel(output), camera.lit ? GlobalLight::current() : Color::white(),
                         software_, steady_.get());
    target.recordInto(record);
    camera.draw(target, output);
}

std::vector<std::uint32_t> SdlRenderer::outputPixels() {
    SDL_RenderFlush(sdl_);
    const glm::ivec2 size = outputSize();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.x) * size.y);
    if (pixels.empty() || SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), size.x * 4) != 0)
        return {};
    return pixels;
}

bool SdlRenderer::saveScreenshot(const std::filesystem::path& file) {
    {
        // A picture shows everything as it stands, never a stand-in still being drawn aside.
        Assets::SynchronousScope whole(assets());
        drawCameras();
    }
    // Drawn whole and not presented: the next frame cannot build on what the output holds.
    presented_ = false;
    SDL_RenderFlush(sdl_);
    SDL_Surface* shot = surface_;
    if (!surface_) {
        const glm::ivec2 size = outputSize();
        shot = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
        if (shot && SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
            logError("cannot read the window back: {}", SDL_GetError());
            SDL_FreeSurface(shot);
            return false;
        }
    }
    if (!shot) return false;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const bool ok = IMG_SavePNG(shot, file.string().c_str()) == 0;
    if (!ok) logError("cannot save the screenshot {}: {}", file.string(), IMG_GetError());
    if (shot != surface_) SDL_FreeSurface(shot);
    return ok;
}

Renderer& renderer() {
    auto& slot = Context::current().service<RendererSlot>();
    if (!slot.renderer) slot.renderer = SdlRenderer::headless({540, 960});
    return *slot.renderer;
}

void useHeadlessRenderer(glm::ivec2 size) { replaceRenderer(SdlRenderer::headless(size)); }

void useWindowRenderer(SDL_Window* window, SdlRenderer::GlPresent present) {
    replaceRenderer(SdlRenderer::forWindow(window, present));
}

}  // namespace eng
