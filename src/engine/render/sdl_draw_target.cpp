#include "engine/render/sdl_draw_target.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/sdl_texture.hpp"

namespace eng {
namespace {

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r{std::max(a.x, b.x), std::max(a.y, b.y), 0, 0};
    r.w = std::max(0, std::min(a.x + a.w, b.x + b.w) - r.x);
    r.h = std::max(0, std::min(a.y + a.h, b.y + b.h) - r.y);
    return r;
}

}  // namespace

SdlDrawTarget::SdlDrawTarget(SDL_Renderer* sdl, const glm::mat3& worldToPixels, SDL_Rect viewport, Rect visible,
                             float unitsPerPixel, Color light, bool snap)
    : sdl_(sdl),
      worldToPixels_(worldToPixels),
      visible_(visible),
      unitsPerPixel_(unitsPerPixel),
      light_(light),
      snap_(snap) {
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
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        glm::vec3 p = worldToPixels_ * glm::vec3(v.position, 1);
        if (snap_) p = glm::round(p);
        scratch_[i] = {{p.x, p.y},
                       {channel(v.color.r * light_.r), channel(v.color.g * light_.g), channel(v.color.b * light_.b),
                        channel(v.color.a)},
                       {v.uv.x, v.uv.y}};
    }
    SDL_RenderGeometry(sdl_, sdlTexture, scratch_.data(), static_cast<int>(scratch_.size()),
                       indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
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

void SdlDrawTarget::applyClip() {
    const SDL_Rect& r = clips_.back();
    if (r.w > 0 && r.h > 0) SDL_RenderSetClipRect(sdl_, &r);
}

}  // namespace eng
