#include "engine/text/text_layout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/text/font.hpp"
#include "engine/text/fonts.hpp"
#include "engine/text/utf8.hpp"

namespace eng {
namespace {

constexpr float kSlack = 0.01f;
// A word this much of the box's width or less is drawn whole at a smaller size; a longer one
// breaks between letters.
constexpr float kLeastShrink = 0.7f;

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Metrics come from the font at a size big enough to be accurate, scaled to the size asked
// for: text in a world canvas may be half a unit tall.
Font& metricsFont(const TextStyle& style, float size) {
    return fonts().get(style.font, std::clamp(static_cast<int>(std::lround(size)), 24, 512));
}

// Greedy word wrap at one size; positions are relative to the line start and baseline 0.
TextLayout wrapAt(std::u32string_view text, const TextStyle& style, float size, float boxWidth) {
    Font& font = metricsFont(style, size);
    const float k = size / static_cast<float>(font.pixelSize());
    TextLayout out;
    out.size = size;
    const float lineHeight = font.lineHeight() * k * style.lineSpacing;

    int line = 0;
    float x = 0;
    auto startLine = [&] { out.lines.push_back({0, -line * lineHeight, out.glyphs.size(), 0}); };
    auto finishLine = [&] {
        TextLine& l = out.lines.back();
        l.count = out.glyphs.size() - l.first;
        float w = 0;
        for (std::size_t i = l.first; i < l.first + l.count; ++i)
            if (out.glyphs[i].visible) w = std::max(w, out.glyphs[i].pen.x + out.glyphs[i].advance);
        l.width = w;
    };
    auto newLine = [&] {
        finishLine();
        ++line;
        x = 0;
        startLine();
    };
    auto advanceOf = [&](char32_t c, char32_t prev) {
        float a = font.advance(c) * k + style.characterSpacing;
        if (prev) a += font.kerning(prev, c) * k;
        return a;
    };

    startLine();
    std::size_t i = 0;
    char32_t prev = 0;
    while (i < text.size()) {
        const char32_t c = text[i];
        if (c == U'\n') {
            newLine();
            prev = 0;
            ++i;
            continue;
        }
        if (isSpace(c)) {
            out.glyphs.push_back({c, {x, 0}, advanceOf(c, prev), line, i, false});
            x += out.glyphs.back().advance;
            prev = c;
            ++i;
            continue;
        }
        // A word: measure it whole, break the line before it if it doesn't fit.
        std::size_t end = i;
        float width = 0;
        char32_t p = prev;
        while (end < text.size() && text[end] != U'\n' && !isSpace(text[end])) {
            width += advanceOf(text[end], p);
            p = text[end];
            ++end;
        }
        const bool lineHasInk = std::any_of(out.glyphs.begin() + static_cast<long>(out.lines.back().first),
                                            out.glyphs.end(), [](const PlacedGlyph& g) { return g.visible; });
        if (style.wrap && lineHasInk && x + width > boxWidth + kSlack) {
            // Spaces at the break belong to neither line's width.
            newLine();
            prev = 0;
        }
        for (; i < end; ++i) {
            const float a = advanceOf(text[i], prev);
            if (style.wrap && x > 0 && x + a > boxWidth + kSlack && width > boxWidth + kSlack) {
                newLine();
                prev = 0;
            }
            const float adv = advanceOf(text[i], prev);
            out.glyphs.push_back({text[i], {x, 0}, adv, line, i, true});
            x += adv;
            prev = text[i];
        }
    }
    finishLine();

    float widest = 0;
    for (const auto& l : out.lines) widest = std::max(widest, l.width);
    const float inkHeight = (font.ascent() - font.descent()) * k;
    out.extent = {widest, (out.lines.size() - 1) * lineHeight + inkHeight};
    return out;
}

// The width of the widest word at that size, as the wrap measures it.
float widestWord(std::u32string_view text, const TextStyle& style, float size) {
    Font& font = metricsFont(style, size);
    const float k = size / static_cast<float>(font.pixelSize());
    float widest = 0, width = 0;
    char32_t prev = 0;
    for (const char32_t c : text) {
        if (c == U'\n' || isSpace(c)) {
            widest = std::max(widest, width);
            width = 0;
            prev = 0;
            continue;
        }
        width += font.advance(c) * k + style.characterSpacing + (prev ? font.kerning(prev, c) * k : 0);
        prev = c;
    }
    return std::max(widest, width);
}

// The size at which no word is wider than the box, when that is no smaller than kLeastShrink
// of the style's size; else the style's size.
float sizeKeepingWordsWhole(std::u32string_view text, const TextStyle& style, float boxWidth) {
    const float size = std::max(0.01f, style.size);
    if (!style.wrap) return size;
    const float widest = widestWord(text, style, size);
    if (widest <= boxWidth + kSlack || widest * kLeastShrink > boxWidth) return size;
    float smaller = size * boxWidth / widest;
    while (smaller > size * kLeastShrink && widestWord(text, style, smaller) > boxWidth + kSlack) smaller *= 0.98f;
    return widestWord(text, style, smaller) > boxWidth + kSlack ? size : smaller;
}

void place(TextLayout& t, const TextStyle& style, const Rect& box) {
    Font& font = metricsFont(style, t.size);
    const float k = t.size / static_cast<float>(font.pixelSize());
    float top = box.max.y;
    if (style.valign == TextStyle::VAlign::Middle) top = box.center().y + t.extent.y * 0.5f;
    if (style.valign == TextStyle::VAlign::Bottom) top = box.min.y + t.extent.y;
    const float firstBaseline = top - font.ascent() * k;
    float left = box.max.x;
    for (auto& l : t.lines) {
        float x = box.min.x;
        if (style.align == TextStyle::Align::Center) x = box.center().x - l.width * 0.5f;
        if (style.align == TextStyle::Align::Right) x = box.max.x - l.width;
        left = std::min(left, x);
        l.baseline += firstBaseline;
        for (std::size_t i = l.first; i < l.first + l.count; ++i) t.glyphs[i].pen += glm::vec2(x, l.baseline);
    }
    if (t.lines.empty()) left = box.min.x;
    t.bounds = {{left, top - t.extent.y}, {left + t.extent.x, top}};
    t.fits = t.extent.y <= box.size().y + kSlack && t.extent.x <= box.size().x + kSlack;
}

}  // namespace

TextLayout layoutText(std::u32string_view text, const TextStyle& style, const Rect& box) {
    const float width = box.size().x;
    if (!style.autoSize) {
        TextLayout t = wrapAt(text, style, sizeKeepingWordsWhole(text, style, width), width);
        place(t, style, box);
        return t;
    }
    // The largest size in whole steps that fits, with no word broken across lines while a smaller
    // size keeps it whole: fitting only gets harder as the size grows.
    // Steps are whole units, or a hundredth of the largest size for text smaller than that.
    const float step = style.maxSize >= 10 ? 1.f : std::max(0.001f, style.maxSize / 100);
    int lo = static_cast<int>(std::ceil(std::max(step, style.minSize) / step - 1e-4f));
    int hi = static_cast<int>(std::floor(std::max(style.minSize, style.maxSize) / step + 1e-4f));
    int best = lo;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const float size = static_cast<float>(mid) * step;
        TextLayout t = wrapAt(text, style, size, width);
        place(t, style, box);
        if (t.fits && (!style.wrap || widestWord(text, style, size) <= width + kSlack)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    TextLayout t = wrapAt(text, style, static_cast<float>(best) * step, width);
    place(t, style, box);
    return t;
}

TextLayout layoutText(std::string_view utf8, const TextStyle& style, const Rect& box) {
    return layoutText(decodeUtf8(utf8), style, box);
}

}  // namespace eng
