/*
 * Takes text through cached stages: decoding with tag colours, layout, then glyph quads, from
 * which each draw makes one batch of triangles. A stage runs again only when what it was made from
 * changes. Drawing pulls the chain from its end: the quads ask for the layout, which checks the
 * text, style and box. The preferred size is measured with separate layouts and leaves the drawn
 * one untouched.
 */
#include "engine/ui/label.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/json_types.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/text/font.hpp"
#include "engine/text/fonts.hpp"
#include "engine/text/rich_text.hpp"
#include "engine/text/utf8.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {
namespace {

glm::vec2 apply(const glm::mat3& m, glm::vec2 p) {
    const glm::vec3 r = m * glm::vec3(p, 1);
    return {r.x, r.y};
}

// An absent key keeps the fallback. Nothing is returned after fail, so this relies on fail not
// coming back.
TextStyle::Align alignByName(const Props& props, std::string_view key, TextStyle::Align fallback) {
    if (!props.has(key)) return fallback;
    const auto v = props.require<std::string>(key);
    if (v == "left") return TextStyle::Align::Left;
    if (v == "center") return TextStyle::Align::Center;
    if (v == "right") return TextStyle::Align::Right;
    props.fail(key, "must be left, center or right");
}

TextStyle::VAlign valignByName(const Props& props, std::string_view key, TextStyle::VAlign fallback) {
    if (!props.has(key)) return fallback;
    const auto v = props.require<std::string>(key);
    if (v == "top") return TextStyle::VAlign::Top;
    if (v == "middle") return TextStyle::VAlign::Middle;
    if (v == "bottom") return TextStyle::VAlign::Bottom;
    props.fail(key, "must be top, middle or bottom");
}

}  // namespace

void Label::setText(std::string text) {
    // Only the text is compared, so richText must be set before the text it applies to; changing
    // it alone decodes nothing again.
    if (text == text_) return;
    text_ = std::move(text);
    if (richText) {
        RichText rich = parseRichText(text_);
        decoded_ = std::move(rich.plain);
        // An empty list means no tags, and each letter then takes the label's colour.
        letterColors_ = rich.hasColors ? std::move(rich.colors) : std::vector<std::optional<Color>>{};
    } else {
        decoded_ = decodeUtf8(text_);
        letterColors_.clear();
    }
    dirty_ = true;
    // The cached preferred size is checked against style and width but not text, so it has to be
    // dropped here.
    preferred_.reset();
}

const TextLayout& Label::layout() {
    const glm::vec2 box = rectTransform().size();
    // The style is a public field with no setter to report a change, so it is compared with a copy
    // from the last layout.
    if (dirty_ || box != laidBox_ || !(style == laidStyle_)) {
        layout_ = layoutText(decoded_, style, rectTransform().rect());
        laidBox_ = box;
        laidStyle_ = style;
        dirty_ = false;
        ++layoutCount_;
    }
    return layout_;
}

const std::vector<GlyphQuad>& Label::buildQuads(float pixelsPerUnit) {
    const TextLayout& t = layout();
    if (t.glyphs.empty()) {
        quads_.clear();
        atlas_ = nullptr;
        quadsMadeFor_.reset();
        return quads_;
    }
    // Glyphs are rasterised at whole pixel sizes: 24 units at 1.5 pixels per unit gives 36. The
    // bounds keep tiny or greatly enlarged text within 1 to 512.
    const int raster = std::clamp(static_cast<int>(std::lround(t.size * pixelsPerUnit)), 1, 512);
    const bool sameLaid = quadsMadeFor_ && quadsMadeFor_->layout == layoutCount_ && quadsMadeFor_->raster == raster;
    // The kept font can be reused because a change of font in the style makes a new layout, and
    // with it a new count.
    Font& font = sameLaid ? *quadsMadeFor_->font : fonts().get(style.font, raster);
    // A modifier forces a rebuild, as it must start from unmoved quads and not from its own
    // earlier result. A changed atlas size does too, since the stored texture coordinates are
    // fractions of it.
    if (sameLaid && !glyphModifier && quadsMadeFor_->atlasSize == font.atlasSize()) {
        atlas_ = font.texture();
        return quads_;
    }
    quads_.clear();
    atlas_ = nullptr;
    quadsMadeFor_.reset();
    // Turns glyph pixels back into local units, which also absorbs the rounding of the raster
    // size: 24 units drawn from 36 pixels gives two thirds of a unit per pixel.
    const float unitsPerPixel = t.size / static_cast<float>(raster);
    const glm::vec2 atlas(font.atlasSize());
    for (const PlacedGlyph& g : t.glyphs) {
        if (!g.visible) continue;
        const Font::Glyph& img = font.glyph(g.c);
        if (!img.valid) continue;
        const glm::vec2 tl = g.pen + img.offset * unitsPerPixel;
        const glm::vec2 size = glm::vec2(img.size) * unitsPerPixel;
        GlyphQuad q;
        q.corners = {glm::vec2(tl.x, tl.y - size.y), tl, glm::vec2(tl.x + size.x, tl.y),
                     tl + glm::vec2(size.x, -size.y)};
        q.baselineOrigin = g.pen;
        q.index = g.index;
        q.line = g.line;
        q.uvMin = glm::vec2(img.atlasMin) / atlas;
        q.uvMax = glm::vec2(img.atlasMin + img.size) / atlas;
        quads_.push_back(q);
    }
    // The atlas may have grown while rasterising: take uv against its final size.
    const glm::vec2 final(font.atlasSize());
    if (final != atlas)
        for (auto& q : quads_) {
            // A glyph edge at pixel 128 of a 256 wide atlas was stored as 0.5; once the atlas is
            // 512 wide, it becomes 0.25.
            q.uvMin *= atlas / final;
            q.uvMax *= atlas / final;
        }
    if (glyphModifier)
        glyphModifier(quads_);
    else if (final == atlas)
        // Kept only when built against one atlas size: the next build would give these very
        // numbers, where rescaled ones could differ from it in the last bit.
        quadsMadeFor_ = QuadsMadeFor{layoutCount_, raster, &font, font.atlasSize()};
    atlas_ = font.texture();
    return quads_;
}

void Label::draw(DrawTarget& target) {
    if (decoded_.empty()) return;
    const glm::vec2 ws = glm::abs(node().worldScale());
    // Uses the larger axis, so text stretched unevenly has enough pixels along its longer side.
    const float ppu = std::max(ws.x, ws.y) / std::max(target.worldUnitsPerPixel(), 1e-6f);
    buildQuads(ppu);
    if (quads_.empty() || !atlas_) return;
    const glm::mat3 m = node().worldMatrix();
    std::vector<Vertex>& v = vertices_;
    std::vector<int>& idx = indices_;
    v.clear();
    idx.clear();
    // A tag's colour replaces the letter's own; its alpha also fades the outline and shadow.
    auto letterColor = [&](std::size_t index, Color c, bool own) {
        if (index >= letterColors_.size() || !letterColors_[index]) return c;
        const Color tag = *letterColors_[index];
        // The tint's colour is applied here because the tag replaces the already tinted colour,
        // but its alpha is already in c.a. A tag alpha of 0.5 on a label at 0.5 gives 0.25.
        return own ? Color{tag.r * tint.r, tag.g * tint.g, tag.b * tint.b, tag.a * c.a} : c.withAlpha(c.a * tag.a);
    };
    auto addAll = [&](glm::vec2 offset, Color colour, bool own) {
        colour.a *= target.alpha();
        if (colour.a <= 0) return;
        for (const auto& q : quads_) {
            const Color c = letterColor(q.index, colour, own);
            if (c.a <= 0) continue;
            const int first = static_cast<int>(v.size());
            v.push_back({apply(m, q.corners[0] + offset), c, {q.uvMin.x, q.uvMax.y}});
            v.push_back({apply(m, q.corners[1] + offset), c, {q.uvMin.x, q.uvMin.y}});
            v.push_back({apply(m, q.corners[2] + offset), c, {q.uvMax.x, q.uvMin.y}});
            v.push_back({apply(m, q.corners[3] + offset), c, {q.uvMax.x, q.uvMax.y}});
            // Split along the diagonal from top left to bottom right: the software renderer
            // copies such a pair as one upright picture, several times faster than it fills
            // the two triangles, and samples the glyph one to one.
            idx.insert(idx.end(), {first, first + 3, first + 1, first + 3, first + 2, first + 1});
        }
    };
    const float alpha = drawColor().a;
    // Shadow, outline and letters share one batch, and later triangles cover earlier ones, so this
    // order keeps the letters on top. The label's own alpha fades all three.
    if (shadowColor.a > 0) addAll(shadowOffset, shadowColor * Color{1, 1, 1, alpha}, false);
    if (outlineWidth > 0 && outlineColor.a > 0) {
        // The factor is one over the square root of two, so the diagonal copies lie as far out as
        // the straight ones: a width of 2 shifts them by about 1.41 on each axis.
        const float w = outlineWidth, d = w * 0.7071f;
        for (glm::vec2 o : {glm::vec2(-w, 0), glm::vec2(w, 0), glm::vec2(0, -w), glm::vec2(0, w), glm::vec2(-d, -d),
                            glm::vec2(d, -d), glm::vec2(-d, d), glm::vec2(d, d)})
            addAll(o, outlineColor * Color{1, 1, 1, alpha}, false);
    }
    addAll({0, 0}, drawColor(), true);
    if (!v.empty()) target.drawTriangles(atlas_, v, idx);
}

std::optional<glm::vec2> Label::preferredSize() const {
    const float width = rectTransform().size().x;
    // The width matters only when wrapping, so resizing a label that does not wrap measures
    // nothing again.
    if (preferred_ && preferredStyle_ == style && (!style.wrap || preferredWidth_ == width)) return preferred_;
    TextStyle unwrapped = style;
    unwrapped.wrap = false;
    unwrapped.autoSize = false;
    // The width is measured without wrapping or auto-sizing in a practically unlimited box. It is
    // reported even for wrapping text, whose height instead comes from a second layout at the
    // current width.
    const TextLayout line = layoutText(decoded_, unwrapped, {{0, 0}, {1e6f, 1e6f}});
    float height = line.extent.y;
    if (style.wrap) height = layoutText(decoded_, style, {{0, 0}, {width, 1e6f}}).extent.y;
    preferred_ = glm::vec2(line.extent.x, height);
    preferredStyle_ = style;
    preferredWidth_ = width;
    return preferred_;
}

void Label::load(const eng::Props& props) {
    Graphic::load(props);
    // Comes before the text, because decoding depends on it.
    richText = props.get("richText", richText);
    setText(props.get<std::string>("text", text_));
    style.font = props.get("font", style.font);
    // Checks the font in force even when the properties name none, so a missing default is
    // reported as well.
    if (!fonts().exists(style.font))
        props.fail("font", fmt::format("names a font that is not installed ('{}')", style.font));
    style.size = props.get("fontSize", style.size);
    style.align = alignByName(props, "align", style.align);
    style.valign = valignByName(props, "valign", style.valign);
    style.wrap = props.get("wrap", style.wrap);
    style.lineSpacing = props.get("lineSpacing", style.lineSpacing);
    style.characterSpacing = props.get("characterSpacing", style.characterSpacing);
    // Accepts a plain boolean or an object with min and max; the object form also switches
    // auto-sizing on, and an absent limit keeps its current value.
    if (props.has("autoSize") && props.json().at("autoSize").is_boolean()) {
        style.autoSize = props.require<bool>("autoSize");
    } else if (props.has("autoSize")) {
        const eng::Props a = props.child("autoSize");
        style.autoSize = true;
        style.minSize = a.get("min", style.minSize);
        style.maxSize = a.get("max", style.maxSize);
    }
    outlineColor = props.get("outlineColor", outlineColor);
    outlineWidth = props.get("outlineWidth", outlineWidth);
    shadowColor = props.get("shadowColor", shadowColor);
    shadowOffset = props.get("shadowOffset", shadowOffset);
}

}  // namespace eng
