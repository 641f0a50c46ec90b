#pragma once
// Text in its rectangle: wrapped, aligned and optionally auto-sized to fit (see TextLayout),
// coloured by colour tags (see RichText),
// drawn from the font's glyph atlas at the pixel size it covers on screen, with an optional
// outline or drop shadow. Its glyphs are exposed as quads in local units, and a modifier may
// move them before drawing (curved text, waves).

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/text_layout.hpp"
#include "engine/ui/graphic.hpp"

namespace eng {

class Font;

/// One drawn letter: corners bottom-left, top-left, top-right, bottom-right in local units.
struct GlyphQuad {
    std::array<glm::vec2, 4> corners;
    glm::vec2 uvMin{0, 0}, uvMax{0, 0};
    glm::vec2 baselineOrigin{0, 0};
    std::size_t index = 0;  // the letter's position in the text
    int line = 0;
};

class Label : public Graphic {
public:
    Label() { raycastTarget = false; }  // text rarely catches pointers; its button does

    TextStyle style;
    /// Reads colour tags (and drops bold, italic and size tags); off shows them as typed.
    bool richText = true;
    Color outlineColor = Color::clear();
    float outlineWidth = 0;  // units; 0 draws no outline
    Color shadowColor = Color::clear();
    glm::vec2 shadowOffset{0, 0};
    /// Runs on the quads after layout, before drawing.
    std::function<void(std::vector<GlyphQuad>&)> glyphModifier;

    const std::string& text() const { return text_; }
    void setText(std::string text);

    /// The layout for the current text, style and rectangle.
    const TextLayout& layout();
    /// The quads as last drawn (after the modifier).
    const std::vector<GlyphQuad>& glyphQuads() const { return quads_; }
    /// Builds the quads for `pixelsPerUnit` without drawing (for effects and tests).
    const std::vector<GlyphQuad>& buildQuads(float pixelsPerUnit);
    /// The size used after auto-sizing.
    float shownSize() { return layout().size; }

    void draw(DrawTarget& target) override;
    std::optional<glm::vec2> preferredSize() const override;
    void load(const eng::Props& props) override;

private:
    std::string text_;
    std::u32string decoded_;
    std::vector<std::optional<Color>> letterColors_;  // from colour tags, per letter
    TextLayout layout_;
    TextStyle laidStyle_;
    glm::vec2 laidBox_{-1, -1};
    bool dirty_ = true;
    std::uint64_t layoutCount_ = 0;  // counts the layouts made, so that quads know theirs
    std::vector<GlyphQuad> quads_;
    // What the quads were built from: while the layout, the raster size and the font's atlas stay
    // and no modifier moves them, the same quads come out, so they are kept rather than built again.
    struct QuadsMadeFor {
        std::uint64_t layout = 0;
        int raster = 0;
        Font* font = nullptr;
        glm::ivec2 atlasSize{0, 0};
    };
    std::optional<QuadsMadeFor> quadsMadeFor_;
    // Kept from draw to draw so that a frame allocates nothing for its letters.
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    mutable std::optional<glm::vec2> preferred_;  // for the text and style it was measured with
    mutable TextStyle preferredStyle_;
    mutable float preferredWidth_ = -1;
    const Texture* atlas_ = nullptr;
};

}  // namespace eng
