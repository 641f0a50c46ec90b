#include "engine/render/sdl_draw_target.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/render/nearest_stretch.hpp"
#include "engine/render/sdl_texture.hpp"
#include "engine/render/steady_quad_cache.hpp"
namespace eng {
namespace {

/// The smallest upright box around some vertices: left, top, right, bottom.
struct Extent {
    float x0, y0, x1, y1;
};
Extent extentOf(std::span<const SDL_Vertex> vertices) {
    Extent e{vertices[0].position.x, vertices[0].position.y, vertices[0].position.x, vertices[0].position.y};
    for (const SDL_Vertex& v : vertices) {
        e.x0 = std::min(e.x0, v.position.x);
        e.x1 = std::max(e.x1, v.position.x);
        e.y0 = std::min(e.y0, v.position.y);
        e.y1 = std::max(e.y1, v.position.y);
    }
    return e;
}

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// Bit for bit, so that a colour is reused only where converting it again gives the same bytes.
bool sameChannels(const Color& a, const Color& b) { return std::memcmp(&a, &b, sizeof(Color)) == 0; }

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r{std::max(a.x, b.x), std::max(a.y, b.y), 0, 0};
    r.w = std::max(0, std::min(a.x + a.w, b.x + b.w) - r.x);
    r.h = std::max(0, std::min(a.y + a.h, b.y + b.h) - r.y);
    return r;
}

/// The output pixels a draw of the record sets whatever lies under them, or an empty rectangle:
/// a fill, and an upright quad of one opaque flat colour (drawn untextured or from a plain white
/// picture) whose corners fall on pixel edges, within its clip.
/// Like `uprightQuad`, it takes four corners and six indices for the whole rectangle.
SDL_Rect hiddenBeneath(const FrameRecord& record, const DrawOp& op) {
    if (op.kind == DrawOp::Kind::Fill) return op.clip;
    if (op.vertexCount != 4 || op.indexCount != 6) return {};
    if (const auto* t = static_cast<const SdlTexture*>(op.texture); t && (!t->plainWhite() || !t->get())) return {};
    const std::span<const SDL_Vertex> corners(record.vertices.data() + op.firstVertex, 4);
    const auto [x0, y0, x1, y1] = extentOf(corners);
    for (const SDL_Vertex& v : corners) {
        if (v.color.a != 255 || std::round(v.position.x) != v.position.x || std::round(v.position.y) != v.position.y)
            return {};
        if ((v.position.x != x0 && v.position.x != x1) || (v.position.y != y0 && v.position.y != y1)) return {};
    }
    const SDL_Rect rect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                        static_cast<int>(y1 - y0)};
    return intersect(rect, op.clip);
}

}  // namespace

SdlDrawTarget::SdlDrawTarget(SDL_Renderer* sdl, const glm::mat3& worldToPixels, SDL_Rect viewport, Rect visible,
                             float unitsPerPixel, Color light, bool snap, SteadyQuadCache* steady, SDL_Surface* output)
    : sdl_(sdl),
      worldToPixels_(worldToPixels),
      visible_(visible),
      unitsPerPixel_(unitsPerPixel),
      light_(light),
      snap_(snap),
      steady_(steady),
      output_(output) {
    clips_.push_back(viewport);
    applyClip();
}

SdlDrawTarget::~SdlDrawTarget() { SDL_RenderSetClipRect(sdl_, nullptr); }

void SdlDrawTarget::drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                  std::span<const int> indices) {
    const SDL_Rect& clip = clips_.back();
    if (clip.w <= 0 || clip.h <= 0 || vertices.empty()) return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = static_cast<const SdlTexture*>(texture)->get();
        if (!sdlTexture) return;
    }
    scratch_.resize(vertices.size());
    // A quad's corners, and often every quad of a label, share one colour: it is converted once.
    std::optional<Color> converted;
    SDL_Color sdlColor{};
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        glm::vec3 p = worldToPixels_ * glm::vec3(v.position, 1);
        if (snap_) p = glm::round(p);
        if (!converted || !sameChannels(*converted, v.color)) {
            converted = v.color;
            sdlColor = {channel(v.color.r * light_.r), channel(v.color.g * light_.g), channel(v.color.b * light_.b),
                        channel(v.color.a)};
        }
        scratch_[i] = {{p.x, p.y}, sdlColor, {v.uv.x, v.uv.y}};
    }
    if (record_)
        record(texture, indices);
    else
        drawTransformed(sdlTexture, texture, indices);
}

void SdlDrawTarget::record(const Texture* texture, std::span<const int> indices) {
    const auto [x0, y0, x1, y1] = extentOf(scratch_);
    // A pixel more on each side: what rounding and filtering may reach past the corners.
    const int px0 = static_cast<int>(std::floor(x0)) - 1, py0 = static_cast<int>(std::floor(y0)) - 1;
    const SDL_Rect reach{px0, py0, static_cast<int>(std::ceil(x1)) + 1 - px0,
                         static_cast<int>(std::ceil(y1)) + 1 - py0};
    DrawOp op;
    op.texture = texture;
    if (texture) {
        const auto* t = static_cast<const SdlTexture*>(texture);
        op.serial = t->serial();
        op.version = t->version();
    }
    op.clip = clips_.back();
    op.bounds = intersect(reach, op.clip);
    if (op.bounds.w <= 0 || op.bounds.h <= 0) return;
    op.firstVertex = static_cast<std::uint32_t>(record_->vertices.size());
    op.vertexCount = static_cast<std::uint32_t>(scratch_.size());
    op.firstIndex = static_cast<std::uint32_t>(record_->indices.size());
    op.indexCount = static_cast<std::uint32_t>(indices.size());
    record_->vertices.insert(record_->vertices.end(), scratch_.begin(), scratch_.end());
    record_->indices.insert(record_->indices.end(), indices.begin(), indices.end());
    record_->ops.push_back(op);
}

void SdlDrawTarget::draw(const FrameRecord& record, const SDL_Rect& area) {
    // Rows of the area that a later draw sets whatever lies under them (a cutscene's black bars,
    // a camera's clear) are left out of the draws before it: going from the last draw back, the
    // area a draw needs shrinks by each such band across its whole width at its top or bottom.
    needed_.resize(record.ops.size());
    SDL_Rect open = area;
    for (std::size_t i = record.ops.size(); i-- > 0;) {
        needed_[i] = open;
        if (open.w <= 0 || open.h <= 0) continue;
        const SDL_Rect hidden = intersect(hiddenBeneath(record, record.ops[i]), open);
        if (hidden.h <= 0 || hidden.x > open.x || hidden.x + hidden.w < open.x + open.w) continue;
        if (hidden.y == open.y) {
            open.y += hidden.h;
            open.h -= hidden.h;
        } else if (hidden.y + hidden.h == open.y + open.h) {
            open.h -= hidden.h;
        }
    }
    for (std::size_t i = 0; i < record.ops.size(); ++i) drawOp(record, record.ops[i], needed_[i]);
}

void SdlDrawTarget::drawOp(const FrameRecord& record, const DrawOp& op, const SDL_Rect& area) {
    if (area.w <= 0 || area.h <= 0 || !SDL_HasIntersection(&op.bounds, &area)) return;
    const SDL_Rect clip = intersect(op.clip, area);
    if (op.kind == DrawOp::Kind::Fill) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl_, op.color.r, op.color.g, op.color.b, op.color.a);
        SDL_RenderFillRect(sdl_, &clip);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        return;
    }
    SDL_Texture* sdlTexture = nullptr;
    if (op.texture) {
        sdlTexture = static_cast<const SdlTexture*>(op.texture)->get();
        if (!sdlTexture) return;
    }
    clips_.assign(1, op.clip);
    area_ = area;
    applyClip();
    scratch_.assign(record.vertices.begin() + op.firstVertex,
                    record.vertices.begin() + op.firstVertex + op.vertexCount);
    drawTransformed(sdlTexture, op.texture, std::span<const int>(record.indices.data() + op.firstIndex, op.indexCount));
}

void SdlDrawTarget::drawTransformed(SDL_Texture* sdlTexture, const Texture* texture, std::span<const int> indices) {
    // An opaque picture drawn unfaded hides what lies under it: the software renderer copies it
    // over, which costs a fraction of blending it pixel by pixel, scaled or not.
    const bool covers =
        snap_ && sdlTexture && static_cast<const SdlTexture*>(texture)->opaque() &&
        std::all_of(scratch_.begin(), scratch_.end(), [](const SDL_Vertex& v) { return v.color.a == 255; });
    if (covers) SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_NONE);
    drawPrepared(sdlTexture, texture, indices);
    if (covers) SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
}

void SdlDrawTarget::drawPrepared(SDL_Texture* sdlTexture, const Texture* texture, std::span<const int> indices) {
    if (snap_ && drawUprightQuad(sdlTexture, texture, indices)) return;
    // A plain white picture tinted is its tint: filled, it costs a fraction of a stretched copy.
    if (snap_ && texture && static_cast<const SdlTexture*>(texture)->plainWhite()) sdlTexture = nullptr;
    if (snap_ && sdlTexture && drawScaledPart(sdlTexture, *texture, indices)) return;
    SDL_RenderGeometry(sdl_, sdlTexture, scratch_.data(), static_cast<int>(scratch_.size()),
                       indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
}

std::optional<SteadyQuadCache::Quad> SdlDrawTarget::uprightQuad(std::span<const int> indices) const {
    // Only a plain upright rectangle of one colour: two triangles over four corners.
    if (scratch_.size() != 4 || indices.size() != 6) return std::nullopt;
    const auto [x0, y0, x1, y1] = extentOf(scratch_);
    const SDL_Vertex* topLeft = nullptr;
    const SDL_Vertex* bottomRight = nullptr;
    for (const SDL_Vertex& v : scratch_) {
        const bool left = v.position.x == x0, top = v.position.y == y0;
        if (!left && v.position.x != x1) return std::nullopt;
        if (!top && v.position.y != y1) return std::nullopt;
        const SDL_Color& c = scratch_[0].color;
        if (v.color.r != c.r || v.color.g != c.g || v.color.b != c.b || v.color.a != c.a) return std::nullopt;
        if (left && top) topLeft = &v;
        if (!left && !top) bottomRight = &v;
    }
    if (!topLeft || !bottomRight) return std::nullopt;
    // The texture must run along the rectangle's sides, not across them.
    for (const SDL_Vertex& v : scratch_) {
        const float u = v.position.x == x0 ? topLeft->tex_coord.x : bottomRight->tex_coord.x;
        const float w = v.position.y == y0 ? topLeft->tex_coord.y : bottomRight->tex_coord.y;
        if (v.tex_coord.x != u || v.tex_coord.y != w) return std::nullopt;
    }
    SteadyQuadCache::Quad quad;
    std::copy(scratch_.begin(), scratch_.end(), quad.corners.begin());
    std::copy(indices.begin(), indices.end(), quad.indices.begin());
    quad.rect = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
    quad.uvMin = topLeft->tex_coord;
    quad.uvMax = bottomRight->tex_coord;
    quad.color = scratch_[0].color;
    quad.clip = clips_.back();
    SDL_GetRendererOutputSize(sdl_, &quad.output.x, &quad.output.y);
    return quad;
}

bool SdlDrawTarget::drawUprightQuad(SDL_Texture* texture, const Texture* picture, std::span<const int> indices) {
    auto quad = uprightQuad(indices);
    if (!quad) return false;
    if (picture && static_cast<const SdlTexture*>(picture)->plainWhite()) {
        texture = nullptr;
        picture = nullptr;
    }
    quad->texture = texture;
    quad->serial = picture ? static_cast<const SdlTexture*>(picture)->serial() : 0;
    const int width = picture ? picture->width() : 0, height = picture ? picture->height() : 0;
    // A whole picture meant to show at its own size can come out a pixel wider or taller once
    // its corners are rounded to pixels; stretched by that pixel, it would cost several times a
    // copy. It is copied at its own size instead, its last column or row drawn once more.
    const int dw = quad->rect.w - width, dh = quad->rect.h - height;
    const bool whole = quad->uvMin.x == 0 && quad->uvMin.y == 0 && quad->uvMax.x == 1 && quad->uvMax.y == 1;
    if (texture && whole && std::abs(dw) <= 1 && std::abs(dh) <= 1 && (dw != 0 || dh != 0))
        return drawAtOwnSize(*quad, width, height);
    if (!steady_ || !SteadyQuadCache::worthPreparing(*quad, width, height)) return false;
    if (steady_->draw(*quad)) return true;
    // A large flat colour not prepared this time (first seen, or changing) is filled: blending
    // a rectangle costs a fraction of rasterising its two triangles.
    if (texture) return false;
    SDL_SetRenderDrawColor(sdl_, quad->color.r, quad->color.g, quad->color.b, quad->color.a);
    return SDL_RenderFillRect(sdl_, &quad->rect) == 0;
}

bool SdlDrawTarget::drawScaledPart(SDL_Texture* texture, const Texture& picture, std::span<const int> indices) {
    auto quad = uprightQuad(indices);
    if (!quad || quad->rect.w <= 0 || quad->rect.h <= 0) return false;
    const SDL_Rect& r = quad->rect;
    SDL_Point output{0, 0};
    SDL_GetRendererOutputSize(sdl_, &output.x, &output.y);
    const SDL_Rect clip = intersect(clips_.back(), {0, 0, output.x, output.y});
    const bool left = r.x < clip.x, top = r.y < clip.y;
    const bool right = r.x + r.w > clip.x + clip.w, bottom = r.y + r.h > clip.y + clip.h;
    const bool within = !(left || top || right || bottom);
    // The texels along the rectangle's sides; a mirrored picture is left to the usual way.
    const auto width = static_cast<float>(picture.width()), height = static_cast<float>(picture.height());
    const float u0 = quad->uvMin.x * width, u1 = quad->uvMax.x * width;
    const float v0 = quad->uvMin.y * height, v1 = quad->uvMax.y * height;
    if (!(u0 < u1 && v0 < v1)) return false;
    // One to one, the renderer copies only what the clip lets through.
    if (std::abs(u1 - u0 - static_cast<float>(r.w)) < 0.5f && std::abs(v1 - v0 - static_cast<float>(r.h)) < 0.5f)
        return false;
    // Within the clip, a large picture of whole texels is stretched aside whole; a small one is
    // left to the usual way, where going aside would cost more than it saves.
    const bool aside = steady_ != nullptr;
    if (within) {
        auto whole = [](float t) { return std::abs(t - std::round(t)) < 1e-3f; };
        if (!aside || r.w * r.h < kAsideMinPixels || !(whole(u0) && whole(u1) && whole(v0) && whole(v1))) return false;
    }
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    const bool blended = mode != SDL_BLENDMODE_NONE;
    // Scaled past the output, the renderer stretches the whole rectangle aside before copying
    // the part shown out of it: a chunk of the map zoomed in is several screens of it. Only the
    // texels that reach the clip are given, whole ones, so each lands where it would have.
    // Blending while stretching costs several times stretching and then blending one to one:
    // the part is stretched into a picture kept aside and copied from there. Without one, a
    // blended part still reaches a texel past the output on the sides the picture did, so that
    // the renderer stretches it aside itself.
    const SDL_Rect shown = intersect(r, clip);
    if (shown.w <= 0 || shown.h <= 0) return true;
    const float du = (u1 - u0) / static_cast<float>(r.w), dv = (v1 - v0) / static_cast<float>(r.h);
    const bool widen = !aside && blended;
    auto texels = [](float from, float to, float size, bool before, bool after) {
        float a = std::floor(from + 1e-3f), b = std::ceil(to - 1e-3f);
        if (before) a -= 1;
        if (after) b += 1;
        return std::pair{std::clamp(a, 0.f, size), std::clamp(b, 0.f, size)};
    };
    const auto [x0, x1] =
        texels(u0 + static_cast<float>(shown.x - r.x) * du, u0 + static_cast<float>(shown.x + shown.w - r.x) * du,
               width, widen && left, widen && right);
    const auto [y0, y1] =
        texels(v0 + static_cast<float>(shown.y - r.y) * dv, v0 + static_cast<float>(shown.y + shown.h - r.y) * dv,
               height, widen && top, widen && bottom);
    if (x1 <= x0 || y1 <= y0) return true;
    auto at = [](float base, float texel, float from, float step) {
        return static_cast<int>(std::lround(base + (texel - from) / step));
    };
    const int px0 = at(static_cast<float>(r.x), x0, u0, du), px1 = at(static_cast<float>(r.x), x1, u0, du);
    const int py0 = at(static_cast<float>(r.y), y0, v0, dv), py1 = at(static_cast<float>(r.y), y1, v0, dv);
    const SDL_Rect part{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                        static_cast<int>(y1 - y0)};
    const SDL_Rect to{px0, py0, px1 - px0, py1 - py0};
    if (to.w <= 0 || to.h <= 0) return true;
    if (aside) return drawStretchedAside(texture, part, to, quad->color, mode);
    if (blended && to.x >= 0 && to.y >= 0 && to.x + to.w <= output.x && to.y + to.h <= output.y) return false;
    SDL_SetTextureColorMod(texture, quad->color.r, quad->color.g, quad->color.b);
    SDL_SetTextureAlphaMod(texture, quad->color.a);
    const bool ok = SDL_RenderCopy(sdl_, texture, &part, &to) == 0;
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return ok;
}

bool SdlDrawTarget::drawStretchedAside(SDL_Texture* texture, const SDL_Rect& part, const SDL_Rect& to, SDL_Color color,
                                       SDL_BlendMode mode) {
    if (stretchByHand(texture, part, to, color, mode)) return true;
    // Written, not blended, and wholly within the clip: stretched straight where it shows, the
    // same pixels the picture kept aside would give, without copying them a second time.
    // Within the part being drawn too: a stretch the renderer clips is sampled differently.
    const SDL_Rect clip = writtenClip();
    if (mode == SDL_BLENDMODE_NONE && to.x >= clip.x && to.y >= clip.y && to.x + to.w <= clip.x + clip.w &&
        to.y + to.h <= clip.y + clip.h) {
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        const bool ok = SDL_RenderCopy(sdl_, texture, &part, &to) == 0;
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        return ok;
    }
    SDL_Texture* aside = steady_->aside(to.w, to.h);
    if (!aside) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
    if (SDL_SetRenderTarget(sdl_, aside) != 0) return false;
    // Stretched as it stands, written, not blended; then copied one to one with its colour.
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    const SDL_Rect stretched{0, 0, to.w, to.h};
    const bool ok = SDL_RenderCopy(sdl_, texture, &part, &stretched) == 0;
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetRenderTarget(sdl_, previous);
    applyClip();
    if (!ok) return false;
    SDL_SetTextureBlendMode(aside, mode);
    SDL_SetTextureColorMod(aside, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(aside, color.a);
    return SDL_RenderCopy(sdl_, aside, &stretched, &to) == 0;
}

bool SdlDrawTarget::stretchByHand(SDL_Texture* texture, const SDL_Rect& part, const SDL_Rect& to, SDL_Color color,
                                  SDL_BlendMode mode) {
    // Only the software renderer's pictures hold their pixels where a lock reads them; a GPU
    // renderer's streaming picture locks onto a buffer of its own.
    if (!snap_) return false;
    // The pixels as the renderer holds them: a streaming picture of the output's format, sampled
    // nearest and untinted by its own settings.
    Uint32 format = 0;
    int access = 0, width = 0, height = 0;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    Uint8 r = 0, g = 0, b = 0, a = 0;
    if (SDL_QueryTexture(texture, &format, &access, &width, &height) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        access != SDL_TEXTUREACCESS_STREAMING || SDL_GetTextureScaleMode(texture, &scale) != 0 ||
        scale != SDL_ScaleModeNearest || SDL_GetTextureColorMod(texture, &r, &g, &b) != 0 ||
        SDL_GetTextureAlphaMod(texture, &a) != 0 || (r & g & b & a) != 255)
        return false;
    if (part.x < 0 || part.y < 0 || part.x + part.w > width || part.y + part.h > height) return false;
    SDL_Point output{0, 0};
    SDL_GetRendererOutputSize(sdl_, &output.x, &output.y);
    const SDL_Rect shown = intersect(intersect(to, writtenClip()), {0, 0, output.x, output.y});
    if (shown.w <= 0 || shown.h <= 0) return true;
    const bool white = (color.r & color.g & color.b & color.a) == 255;
    const bool straight = mode == SDL_BLENDMODE_NONE && white && output_ && !SDL_GetRenderTarget(sdl_) &&
                          output_->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(output_);
    SDL_Texture* aside = straight ? nullptr : steady_->asideToFill(shown.w, shown.h);
    if (!straight && !aside) return false;
    void* source = nullptr;
    int sourcePitch = 0;
    if (SDL_LockTexture(texture, nullptr, &source, &sourcePitch) != 0) return false;
    const PixelRows from{static_cast<std::uint32_t*>(source), sourcePitch, width, height};
    if (straight) {
        // What the renderer has queued lands first.
        SDL_RenderFlush(sdl_);
        stretchNearest(from, part,
                       {static_cast<std::uint32_t*>(output_->pixels), output_->pitch, output_->w, output_->h}, to,
                       shown);
        SDL_UnlockTexture(texture);
        return true;
    }
    const SDL_Rect own{0, 0, shown.w, shown.h};
    void* pixels = nullptr;
    int pitch = 0;
    const bool locked = SDL_LockTexture(aside, &own, &pixels, &pitch) == 0;
    if (locked) {
        // Moved so that the part shown lands in the picture's top left.
        stretchNearest(from, part, {static_cast<std::uint32_t*>(pixels), pitch, shown.w, shown.h},
                       {to.x - shown.x, to.y - shown.y, to.w, to.h}, own);
        SDL_UnlockTexture(aside);
    }
    SDL_UnlockTexture(texture);
    if (!locked) return false;
    // Copied one to one with its colour and blending, as the whole stretched aside was.
    SDL_SetTextureBlendMode(aside, mode);
    SDL_SetTextureColorMod(aside, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(aside, color.a);
    return SDL_RenderCopy(sdl_, aside, &own, &shown) == 0;
}

bool SdlDrawTarget::drawAtOwnSize(SteadyQuadCache::Quad quad, int width, int height) {
    const SDL_Rect whole = quad.rect;
    const int w = std::min(whole.w, width), h = std::min(whole.h, height);
    const float u = static_cast<float>(w) / static_cast<float>(width);
    const float v = static_cast<float>(h) / static_cast<float>(height);
    const auto x0 = static_cast<float>(whole.x), y0 = static_cast<float>(whole.y);
    const float x1 = x0 + static_cast<float>(w), y1 = y0 + static_cast<float>(h);
    quad.rect = {whole.x, whole.y, w, h};
    quad.uvMax = {u, v};
    quad.corners = {SDL_Vertex{{x0, y0}, quad.color, {0, 0}}, SDL_Vertex{{x1, y0}, quad.color, {u, 0}},
                    SDL_Vertex{{x1, y1}, quad.color, {u, v}}, SDL_Vertex{{x0, y1}, quad.color, {0, v}}};
    quad.indices = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureColorMod(quad.texture, quad.color.r, quad.color.g, quad.color.b);
    SDL_SetTextureAlphaMod(quad.texture, quad.color.a);
    bool ok = true;
    if (!(steady_ && SteadyQuadCache::worthPreparing(quad, width, height) && steady_->draw(quad))) {
        const SDL_Rect part{0, 0, w, h};
        ok = SDL_RenderCopy(sdl_, quad.texture, &part, &quad.rect) == 0;
    }
    // The pixel the rounding added, on the right and at the bottom, repeats the picture's edge.
    if (ok && whole.w > width) {
        const SDL_Rect from{width - 1, 0, 1, h}, to{whole.x + width, whole.y, 1, h};
        ok = SDL_RenderCopy(sdl_, quad.texture, &from, &to) == 0;
    }
    if (ok && whole.h > height) {
        const SDL_Rect from{0, height - 1, w, 1}, to{whole.x, whole.y + height, w, 1};
        ok = SDL_RenderCopy(sdl_, quad.texture, &from, &to) == 0;
    }
    if (ok && whole.w > width && whole.h > height) {
        const SDL_Rect from{width - 1, height - 1, 1, 1}, to{whole.x + width, whole.y + height, 1, 1};
        ok = SDL_RenderCopy(sdl_, quad.texture, &from, &to) == 0;
    }
    SDL_SetTextureColorMod(quad.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(quad.texture, 255);
    return ok;
}

SDL_Rect SdlDrawTarget::toPixels(const Rect& world) const {
    const glm::vec3 a = worldToPixels_ * glm::vec3(world.min, 1);
    const glm::vec3 b = worldToPixels_ * glm::vec3(world.max, 1);
    // Nearest-pixel edges, so that bands sharing an edge in the world share it on screen.
    const int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
    const int x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
    const int y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
    const int y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
    return {x0, y0, x1 - x0, y1 - y0};
}

void SdlDrawTarget::pushClip(const Rect& worldRect) {
    clips_.push_back(intersect(clips_.back(), toPixels(worldRect)));
    applyClip();
}

void SdlDrawTarget::popClip() {
    if (clips_.size() > 1) clips_.pop_back();
    applyClip();
}

SDL_Rect SdlDrawTarget::writtenClip() const { return area_ ? intersect(clips_.back(), *area_) : clips_.back(); }

void SdlDrawTarget::applyClip() {
    if (record_) return;
    const SDL_Rect r = writtenClip();
    if (r.w > 0 && r.h > 0) SDL_RenderSetClipRect(sdl_, &r);
}

}  // namespace eng
