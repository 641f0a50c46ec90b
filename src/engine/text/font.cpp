/*
 * Rasterises glyphs on demand and packs them into a CPU-side atlas that is mirrored in one
 * texture. A glyph request renders white text, crops it to its ink, finds a place on the current
 * shelf and copies the pixels there, widening the rectangle of pending changes. Asking for the
 * texture then uploads either the whole atlas or just that rectangle. Draw code therefore has to
 * request its glyphs before it asks for the texture.
 */
#include "engine/text/font.hpp"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include <glm/common.hpp>

#include "engine/core/log.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/props.hpp"

namespace eng {

Font::Font(std::shared_ptr<const std::string> contents, const std::filesystem::path& file, int pixelSize,
           std::string name)
    : name_(std::move(name)), size_(std::max(1, pixelSize)), contents_(std::move(contents)) {
    if (!TTF_WasInit() && TTF_Init() != 0) throw ContentError(fmt::format("fonts: cannot start: {}", TTF_GetError()));
    // From the bytes read once for every size: opened from its file, each size would read the
    // file again, and every glyph first asked for would seek and read in it.
    SDL_RWops* in = SDL_RWFromConstMem(contents_->data(), static_cast<int>(contents_->size()));
    // The 1 hands the stream to SDL_ttf, which closes it. The stream only points into the bytes,
    // so contents_ has to live as long as font_.
    font_ = in ? TTF_OpenFontRW(in, 1, size_) : nullptr;
    if (!font_) throw ContentError(fmt::format("font '{}' ({}): {}", name_, file.string(), TTF_GetError()));
    TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
    ascent_ = static_cast<float>(TTF_FontAscent(font_));
    descent_ = static_cast<float>(TTF_FontDescent(font_));
    lineSkip_ = static_cast<float>(TTF_FontLineSkip(font_));
    // No pixels exist yet, so this only sets the starting height.
    grow(128);
}

Font::~Font() {
    if (font_ && TTF_WasInit()) TTF_CloseFont(font_);
}

bool Font::hasGlyph(char32_t c) { return TTF_GlyphIsProvided32(font_, c) != 0; }

float Font::advance(char32_t c) {
    auto it = advances_.find(c);
    if (it != advances_.end()) return it->second;
    int minx, maxx, miny, maxy, adv = 0;
    // A glyph without metrics gets advance 0, and that is cached like any other.
    if (TTF_GlyphMetrics32(font_, c, &minx, &maxx, &miny, &maxy, &adv) != 0) adv = 0;
    return advances_[c] = static_cast<float>(adv);
}

float Font::kerning(char32_t left, char32_t right) {
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font_, left, right));
}

// Fills shelves left to right with a one-pixel gap around each glyph. A first glyph of 10x12 goes
// to (1,1) and moves the pen to x = 12; when that row is full, the next shelf starts at y = 1 + 12
// + 1 = 14, if nothing taller joined it. The height doubles from 128 up to 4096, after which a
// glyph that doesn't fit is refused.
bool Font::pack(glm::ivec2 size, glm::ivec2& at) {
    if (size.x + 2 > kAtlasWidth) return false;
    if (shelf_.x + size.x + 1 > kAtlasWidth) {
        shelf_ = {1, shelf_.y + shelfHeight_ + 1};
        shelfHeight_ = 0;
    }
    while (shelf_.y + size.y + 1 > atlas_.size.y) {
        if (atlas_.size.y >= 4096) return false;
        grow(atlas_.size.y * 2);
    }
    at = shelf_;
    shelf_.x += size.x + 1;
    shelfHeight_ = std::max(shelfHeight_, size.y);
    return true;
}

// Every outcome is cached, so a glyph that failed to render or found no room is not tried again. A
// blank one such as a space keeps its advance but stays not valid. References remain good as more
// glyphs are added, since unordered_map doesn't move its elements.
const Font::Glyph& Font::glyph(char32_t c) {
    auto it = glyphs_.find(c);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    g.advance = advance(c);
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(font_, c, SDL_Color{255, 255, 255, 255});
    // In the textures' own layout, so that the atlas is copied into its texture as it stands.
    SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    if (s) {
        // Crop to the inked part: the surface is a whole line tall.
        const auto* px = static_cast<const std::uint8_t*>(s->pixels);
        auto row = [&](int y) { return reinterpret_cast<const std::uint32_t*>(px + y * s->pitch); };
        auto alpha = [&](int x, int y) { return row(y)[x] >> 24; };
        // The bounds start inside out, so x1 stays at -1 when no pixel has any alpha.
        int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if (alpha(x, y) > 0) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        if (x1 >= x0) {
            const glm::ivec2 size{x1 - x0 + 1, y1 - y0 + 1};
            glm::ivec2 at;
            if (pack(size, at)) {
                // Must follow pack(), which may have raised the height; it does nothing when the
                // pixels already have that size.
                allocateAtlas();
                for (int y = 0; y < size.y; ++y)
                    std::memcpy(
                        &atlas_
                             .pixels[static_cast<std::size_t>(at.y + y) * kAtlasWidth + static_cast<std::size_t>(at.x)],
                        row(y0 + y) + x0, static_cast<std::size_t>(size.x) * 4);
                g.atlasMin = at;
                g.size = size;
                // Row 0 of the surface is taken as the ascent line: with ascent 20 and ink
                // starting at row 5, the top sits 15 above the baseline.
                g.offset = {static_cast<float>(x0), ascent_ - static_cast<float>(y0)};
                g.valid = true;
                changed(at, size);
            } else {
                logWarning("font '{}' at {} px: glyph atlas full", name_, size_);
            }
        }
        SDL_FreeSurface(s);
    }
    return glyphs_[c] = g;
}

void Font::grow(int height) {
    atlas_.size = {kAtlasWidth, height};
    if (!atlas_.pixels.empty()) allocateAtlas();
    texture_ = nullptr;  // made again at the new size, with everything in it
}

// The atlas's pixels are made when a glyph is first put in: most sizes are opened only for the
// metrics of a layout and never draw.
void Font::allocateAtlas() {
    // The width is fixed and rows are added at the bottom, so a resize leaves packed glyphs at
    // their coordinates.
    atlas_.pixels.resize(static_cast<std::size_t>(kAtlasWidth) * static_cast<std::size_t>(atlas_.size.y), 0);
}

// Keeps one rectangle covering all pending changes, with the maximum exclusive. Glyphs of 10x12 at
// (1,1) and 8x9 at (12,1) together give (1,1) to (20,13).
void Font::changed(glm::ivec2 at, glm::ivec2 size) {
    if (changedMax_.x <= changedMin_.x || changedMax_.y <= changedMin_.y) {
        changedMin_ = at;
        changedMax_ = at + size;
    } else {
        changedMin_ = glm::min(changedMin_, at);
        changedMax_ = glm::max(changedMax_, at + size);
    }
}

// Growth drops the texture, so the pointer can change after new glyphs; fetch it for each use
// instead of keeping it.
const Texture* Font::texture() {
    if (!texture_) {
        allocateAtlas();
        texture_ = renderer().createTexture(atlas_);
    } else if (changedMax_.x > changedMin_.x && changedMax_.y > changedMin_.y) {
        renderer().updateRect(*texture_, atlas_, changedMin_, changedMax_ - changedMin_);
    }
    // A new texture already holds the whole atlas, so pending changes are cleared on either path.
    changedMin_ = changedMax_ = {0, 0};
    return texture_.get();
}

}  // namespace eng
