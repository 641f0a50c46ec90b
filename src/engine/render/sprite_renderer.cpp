#include "engine/render/sprite_renderer.hpp"

#include <cmath>

#include "engine/assets/assets.hpp"
#include "engine/core/json_types.hpp"
#include "engine/render/draw_group.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"

namespace eng {

void SpriteRenderer::setSprite(std::string name) {
    if (name == name_) return;
    name_ = std::move(name);
    sprite_ = {};
    raster_ = {-1, -1};
    authored_ = name_.empty() ? glm::vec2(0) : assets().authoredSize(name_);
}

void SpriteRenderer::setSprite(Sprite sprite) {
    name_.clear();
    sprite_ = std::move(sprite);
    if (border_) sprite_.border = *border_;
}

void SpriteRenderer::setBorder(glm::vec4 border) {
    border_ = border;
    sprite_.border = border;
}

void SpriteRenderer::setPivot(glm::vec2 pivot) { pivot_ = pivot; }

void SpriteRenderer::onDisable() {
    // The screen not shown (the map under the board) holds no textures; the asset cache keeps
    // what its budget allows for the way back.
    if (name_.empty()) return;
    sprite_ = {};
    raster_ = {-1, -1};
}

glm::vec2 SpriteRenderer::size() const {
    if (size_.x != 0 || size_.y != 0) return size_;
    return (name_.empty() ? sprite_.size : authored_) / pixelsPerUnit;
}

void SpriteRenderer::refresh(glm::vec2 pixels, RasterFit fit) {
    if (name_.empty()) return;
    Sprite next = assets().sprite(name_, pixels, fit);
    if (border_) next.border = *border_;
    sprite_ = std::move(next);
}

void SpriteRenderer::prepare(const DrawTarget& target) {
    if (name_.empty()) return;
    // Rasterise for the pixels covered now; the asset cache steps sizes, so this is rare.
    const glm::vec2 world = glm::abs(size() * node().worldScale());
    const glm::vec2 pixels = glm::round(world / target.worldUnitsPerPixel());
    fit_ = picker_.pick(pixels);
    // A picture held while scaling that became too small is asked for a step larger, so that
    // the zoom in goes on finding it large enough for a step more.
    const bool growing = raster_.x < Assets::rasterSize(authored_, pixels, RasterFit::Exact).x;
    const glm::vec2 asked = holdWhileScaling && fit_ == RasterFit::Stepped && growing ? pixels * AHEAD : pixels;
    const glm::vec2 raster = Assets::rasterSize(authored_, asked, fit_);
    if (raster != raster_ && !held(pixels)) {
        raster_ = raster;
        refresh(asked, fit_);
        // A picture still being drawn aside is asked for again next time.
        if (sprite_.provisional) raster_ = {-1, -1};
    }
}

bool SpriteRenderer::held(glm::vec2 pixels) const {
    if (!holdWhileScaling || fit_ != RasterFit::Stepped || !sprite_ || sprite_.provisional) return false;
    const float shown = Assets::rasterSize(authored_, pixels, RasterFit::Exact).x;
    return raster_.x >= shown - 1 && raster_.x <= shown * HELD_LARGER + 1;
}

glm::mat3 SpriteRenderer::drawMatrix() const {
    glm::mat3 m = node().worldMatrix();
    if (flipX || flipY) m = m * glm::mat3(flipX ? -1.f : 1.f, 0, 0, 0, flipY ? -1.f : 1.f, 0, 0, 0, 1);
    return m;
}

void SpriteRenderer::draw(DrawTarget& target) {
    prepare(target);
    if (!sprite_) return;
    Sprite shown = sprite_;
    shown.pivot = pivot();
    const glm::mat3 m = drawMatrix();
    glm::vec2 drawn = size();
    const bool upright = std::abs(m[0][1]) < 1e-6f && std::abs(m[1][0]) < 1e-6f;
    if (!name_.empty() && fit_ == RasterFit::Exact && upright && !shown.sliced()) {
        // Cover exactly the texture's pixels: a one-to-one copy, the software renderer's fast path.
        const glm::vec2 scale = glm::abs(node().worldScale());
        const glm::vec2 texture(shown.texture->width(), shown.texture->height());
        const glm::vec2 exact = texture * target.worldUnitsPerPixel() / glm::max(scale, glm::vec2(1e-6f));
        if (glm::all(glm::lessThan(glm::abs(exact - drawn) / target.worldUnitsPerPixel() * scale, glm::vec2(1.5f))))
            drawn = exact;
    }
    target.drawSprite(shown, m, drawn, color, 1 / pixelsPerUnit);
}

std::optional<Rect> SpriteRenderer::bounds() const {
    if (!sprite_ && name_.empty()) return std::nullopt;
    glm::vec2 p = pivot();
    if (flipX) p.x = 1 - p.x;
    if (flipY) p.y = 1 - p.y;
    return worldRectOf(node(), size(), p);
}

void SpriteRenderer::load(const Props& props) {
    loadSorting(props);
    color = props.get("color", color);
    flipX = props.get("flipX", flipX);
    flipY = props.get("flipY", flipY);
    pixelsPerUnit = props.get("pixelsPerUnit", pixelsPerUnit);
    if (pixelsPerUnit <= 0) props.fail("pixelsPerUnit", "must be positive");
    size_ = props.get("size", size_);
    if (props.has("border")) setBorder(props.require<glm::vec4>("border"));
    if (props.has("pivot")) setPivot(props.require<glm::vec2>("pivot"));
    if (props.has("sprite")) setSprite(props.require<std::string>("sprite"));
}

}  // namespace eng
