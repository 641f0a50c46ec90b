#pragma once
// One font file at one pixel size, with its glyph atlas: glyphs are rasterised (white, with
// alpha) the first time they are asked for and packed into one texture, which is made when
// first drawn and then has each new glyph copied into it in place (it is made again only when
// it grew). Metrics are in pixels of this size, y up from the baseline.

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"

struct _TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name for its font

namespace eng {

class Font {
public:
    /// A glyph's picture in the atlas: its pixel rectangle there, and where that sits relative
    /// to the pen (x right, y up from the baseline, to the picture's top-left).
    struct Glyph {
        glm::ivec2 atlasMin{0, 0}, size{0, 0};
        glm::vec2 offset{0, 0};
        float advance = 0;
        bool valid = false;
    };

    /// Opens the font file `file`, whose bytes `contents` holds (kept for as long as the font
    /// is: its glyphs are read from them as they are first asked for); ContentError naming
    /// `name` if it can't.
    Font(std::shared_ptr<const std::string> contents, const std::filesystem::path& file, int pixelSize,
         std::string name);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    int pixelSize() const { return size_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative: below the baseline
    float lineHeight() const { return lineSkip_; }

    float advance(char32_t c);
    float kerning(char32_t left, char32_t right);
    bool hasGlyph(char32_t c);
    /// Rasterises `c` into the atlas if it isn't there yet.
    const Glyph& glyph(char32_t c);

    /// The atlas as a texture, holding every glyph rasterised so far; null without a renderer.
    const Texture* texture();
    glm::ivec2 atlasSize() const { return atlas_.size; }

private:
    static constexpr int kAtlasWidth = 512;
    bool pack(glm::ivec2 size, glm::ivec2& at);
    void grow(int height);
    void allocateAtlas();
    void changed(glm::ivec2 at, glm::ivec2 size);

    std::string name_;
    int size_;
    std::shared_ptr<const std::string> contents_;
    _TTF_Font* font_ = nullptr;
    float ascent_ = 0, descent_ = 0, lineSkip_ = 0;
    std::unordered_map<char32_t, float> advances_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    TexturePixels atlas_;
    glm::ivec2 shelf_{1, 1};
    int shelfHeight_ = 0;
    TextureRef texture_;
    // The part of the atlas changed since the texture was last brought up to date.
    glm::ivec2 changedMin_{0, 0}, changedMax_{0, 0};
};

}  // namespace eng
