#pragma once
// Lays text out in a box: UTF-8 in, glyph pen positions out (local units, y up), with line
// breaks at "\n", word wrapping (a word wider than the box breaks between letters), kerning,
// alignment on both axes, and optional auto-sizing: the largest whole size between min and
// max at which the text fits the box (the minimum when none does; below 10 units the steps
// are a hundredth of the maximum). Needs only the font's metrics, never a renderer.

#include <glm/vec2.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/draw_target.hpp"

namespace eng {

struct TextStyle {
    enum class Align { Left, Center, Right };
    enum class VAlign { Top, Middle, Bottom };

    std::string font = "Comfortaa-Bold";
    float size = 40;  // units (font pixels at the reference resolution)
    Align align = Align::Center;
    VAlign valign = VAlign::Middle;
    bool wrap = true;
    float lineSpacing = 1;
    float characterSpacing = 0;  // units added after each letter
    bool autoSize = false;
    float minSize = 10, maxSize = 72;

    bool operator==(const TextStyle&) const = default;
};

struct PlacedGlyph {
    char32_t c = 0;
    glm::vec2 pen{0, 0};  // baseline origin
    float advance = 0;
    int line = 0;
    std::size_t index = 0;  // position in the decoded text
    bool visible = true;    // false for spaces
};

struct TextLine {
    float width = 0;
    float baseline = 0;
    std::size_t first = 0, count = 0;  // into glyphs
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    float size = 0;          // the size used (after auto-sizing)
    glm::vec2 extent{0, 0};  // width of the widest line, height of the block
    Rect bounds;             // the block's rectangle
    bool fits = true;
};

TextLayout layoutText(std::u32string_view text, const TextStyle& style, const Rect& box);
TextLayout layoutText(std::string_view utf8, const TextStyle& style, const Rect& box);

}  // namespace eng
