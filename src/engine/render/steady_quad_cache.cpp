#include "engine/render/steady_quad_cache.hpp"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// A few screens' worth: every layer of a popup over a cutscene, with room to spare.
constexpr std::size_t kMaxPixels = 8 * 540 * 960;

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r{std::max(a.x, b.x), std::max(a.y, b.y), 0, 0};
    r.w = std::max(0, std::min(a.x + a.w, b.x + b.w) - r.x);
    r.h = std::max(0, std::min(a.y + a.h, b.y + b.h) - r.y);
    return r;
}

std::uint32_t packed(SDL_Color c) {
    return (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) | c.a;
}

}  // namespace

SteadyQuadCache::~SteadyQuadCache() {
    for (auto& [key, entry] : entries_)
        if (entry.picture) SDL_DestroyTexture(entry.picture);
    if (aside_) SDL_DestroyTexture(aside_);
    if (toFill_) SDL_DestroyTexture(toFill_);
    for (SDL_Texture* t : spares_) SDL_DestroyTexture(t);
}

namespace {

int pixelsOf(SDL_Texture* t) {
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    return w * h;
}

}  // namespace

SDL_Texture* SteadyQuadCache::pictureOf(int width, int height) {
    // The smallest spare that holds it, and not one much larger: a small picture held for long
    // would keep it from a large one.
    auto best = spares_.end();
    for (auto it = spares_.begin(); it != spares_.end(); ++it) {
        int w = 0, h = 0;
        SDL_QueryTexture(*it, nullptr, nullptr, &w, &h);
        if (w >= width && h >= height && w * h <= 2 * width * height &&
            (best == spares_.end() || w * h < pixelsOf(*best)))
            best = it;
    }
    if (best == spares_.end())
        return SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    SDL_Texture* picture = *best;
    spares_.erase(best);
    return picture;
}

void SteadyQuadCache::letGo(SDL_Texture* picture) {
    if (!picture) return;
    spares_.push_back(picture);
    if (spares_.size() <= kSpares) return;
    auto smallest = std::min_element(spares_.begin(), spares_.end(),
                                     [](SDL_Texture* a, SDL_Texture* b) { return pixelsOf(a) < pixelsOf(b); });
    SDL_DestroyTexture(*smallest);
    spares_.erase(smallest);
}

SDL_Texture* SteadyQuadCache::aside(int width, int height) {
    return keptAside(aside_, asideSize_, SDL_TEXTUREACCESS_TARGET, width, height);
}

SDL_Texture* SteadyQuadCache::asideToFill(int width, int height) {
    return keptAside(toFill_, toFillSize_, SDL_TEXTUREACCESS_STREAMING, width, height);
}

SDL_Texture* SteadyQuadCache::keptAside(SDL_Texture*& kept, SDL_Point& size, int access, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    if (kept && width <= size.x && height <= size.y) return kept;
    if (kept) SDL_DestroyTexture(kept);
    size = {std::max(width, size.x), std::max(height, size.y)};
    kept = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, access, size.x, size.y);
    if (!kept) size = {0, 0};
    return kept;
}

bool SteadyQuadCache::worthPreparing(const Quad& quad, int textureWidth, int textureHeight) {
    if (quad.rect.w * quad.rect.h < kMinPixels || quad.color.a == 0) return false;
    // A flat colour fills fast when opaque; a picture copies fast untinted at its own size.
    if (!quad.texture) return quad.color.a < 255;
    const float w = std::abs(quad.uvMax.x - quad.uvMin.x) * static_cast<float>(textureWidth);
    const float h = std::abs(quad.uvMax.y - quad.uvMin.y) * static_cast<float>(textureHeight);
    const bool stretched =
        std::abs(w - static_cast<float>(quad.rect.w)) > 0.5f || std::abs(h - static_cast<float>(quad.rect.h)) > 0.5f;
    return stretched || packed(quad.color) != 0xffffffffu;
}

bool SteadyQuadCache::draw(const Quad& quad) {
    const SDL_Rect shown = intersect(quad.rect, quad.clip);
    if (shown.w <= 0 || shown.h <= 0) return false;
    // A quad within the output is stretched in one go and clipped as it is drawn; one reaching
    // past the output is stretched whole aside first. The picture is made the same way, so that
    // it holds the very pixels drawing the quad would: within the output it covers the whole
    // quad, clipped alike, else only the part shown.
    const bool inside = quad.rect.x >= 0 && quad.rect.y >= 0 && quad.rect.x + quad.rect.w <= quad.output.x &&
                        quad.rect.y + quad.rect.h <= quad.output.y;
    const Key key{quad.serial,           inside,       quad.rect.w,       quad.rect.h,  shown.x - quad.rect.x,
                  shown.y - quad.rect.y, shown.w,      shown.h,           quad.uvMin.x, quad.uvMin.y,
                  quad.uvMax.x,          quad.uvMax.y, packed(quad.color)};
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        // Seen once: it is prepared only if one of the next frames draws it alike.
        entries_.emplace(key, Entry{});
        return false;
    }
    Entry& entry = found->second;
    entry.used = true;
    if (!entry.picture) {
        // A flat colour holds the same pixels everywhere: only the part shown is prepared (a
        // dimmer drawn in bands around a popup would otherwise hold a whole screen per band).
        const SDL_Rect area = inside && quad.texture ? quad.rect : shown;
        const std::size_t pixels = static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h);
        if (pixels_ + pixels > kMaxPixels) return false;
        entry.picture = prepare(quad, area, shown);
        if (!entry.picture) return false;
        entry.pixels = pixels;
        entry.part = {shown.x - area.x, shown.y - area.y, shown.w, shown.h};
        pixels_ += pixels;
    }
    return SDL_RenderCopy(sdl_, entry.picture, &entry.part, &shown) == 0;
}

SDL_Texture* SteadyQuadCache::prepare(const Quad& quad, const SDL_Rect& area, const SDL_Rect& shown) {
    SDL_Texture* picture = pictureOf(area.w, area.h);
    if (!picture) return nullptr;
    // Made in the middle of a frame: the target and its clip are put back afterwards.
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(sdl_) == SDL_TRUE;
    if (clipped) SDL_RenderGetClipRect(sdl_, &clip);
    SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
    bool ok = SDL_SetRenderTarget(sdl_, picture) == 0;
    if (ok) {
        // Written, not blended: the picture holds the quad's own colours with their alpha, so
        // copying it later blends just what drawing the quad would.
        SDL_RenderSetClipRect(sdl_, nullptr);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        const SDL_Rect own{0, 0, area.w, area.h};
        if (quad.texture) {
            SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
            SDL_RenderFillRect(sdl_, &own);
            const SDL_Rect within{shown.x - area.x, shown.y - area.y, shown.w, shown.h};
            SDL_RenderSetClipRect(sdl_, &within);
            SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
            SDL_GetTextureBlendMode(quad.texture, &mode);
            SDL_SetTextureBlendMode(quad.texture, SDL_BLENDMODE_NONE);
            // The corners as given, moved onto the picture: the same pixels are sampled.
            auto corners = quad.corners;
            for (auto& v : corners) {
                v.position.x -= static_cast<float>(area.x);
                v.position.y -= static_cast<float>(area.y);
            }
            ok = SDL_RenderGeometry(sdl_, quad.texture, corners.data(), 4, quad.indices.data(), 6) == 0;
            SDL_SetTextureBlendMode(quad.texture, mode);
        } else {
            SDL_SetRenderDrawColor(sdl_, quad.color.r, quad.color.g, quad.color.b, quad.color.a);
            ok = SDL_RenderFillRect(sdl_, &own) == 0;
        }
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    }
    SDL_SetRenderTarget(sdl_, previous);
    SDL_RenderSetClipRect(sdl_, clipped ? &clip : nullptr);
    if (!ok) {
        letGo(picture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    return picture;
}

void SteadyQuadCache::endFrame() { age(false); }

void SteadyQuadCache::frameNotDrawn() { age(true); }

void SteadyQuadCache::age(bool onScreenStays) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& entry = it->second;
        if (onScreenStays && entry.idle == 0) {
            ++it;
            continue;
        }
        entry.idle = entry.used ? 0 : entry.idle + 1;
        entry.used = false;
        if (entry.idle <= kIdleFrames) {
            ++it;
            continue;
        }
        if (entry.picture) {
            pixels_ -= entry.pixels;
            letGo(entry.picture);
        }
        it = entries_.erase(it);
    }
}

}  // namespace eng
