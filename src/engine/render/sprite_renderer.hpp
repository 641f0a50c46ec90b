#pragma once
// Draws one sprite at its node: by name from the content (rasterised for the size it covers
// on screen, so it stays sharp as it scales; at rest and unrotated it is drawn pixel for
// pixel, within a pixel of its size) or as a given Sprite value. Its size is in world
// units (by default the authored size over `pixelsPerUnit`), around the sprite's pivot; the
// colour multiplies its own (fades and colour tweens reach it as a Tintable); flips mirror it;
// borders make it a nine-slice. Animation tracks swap its picture by name.

#include <string>

#include "engine/anim/sprite_holder.hpp"
#include "engine/anim/tintable.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/raster_picker.hpp"
#include "engine/render/sprite.hpp"

namespace eng {

class SpriteRenderer : public Drawable, public Tintable, public SpriteHolder {
public:
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    float pixelsPerUnit = 100;
    /// While its size on screen keeps changing (a zoom), the picture it has is drawn scaled as
    /// long as it is no smaller than shown and at most a few raster steps larger, so that a zoom
    /// makes few new pictures; at rest it is made to the pixel again.
    bool holdWhileScaling = false;
    /// How much larger than shown a held picture may be.
    static constexpr float HELD_LARGER = 1.42f;
    /// How much larger than shown a picture to be held is made: one raster step.
    static constexpr float AHEAD = 1.19f;

    /// By name (a path under content/ without extension); empty draws nothing.
    void setSprite(std::string name);
    /// A sprite made elsewhere (text, a render); drawn as given.
    void setSprite(Sprite sprite);
    const std::string& spriteName() const { return name_; }
    const Sprite& sprite() const { return sprite_; }

    /// World size; unset (zero) means the sprite's authored size over pixelsPerUnit.
    void setSize(glm::vec2 size) { size_ = size; }
    glm::vec2 size() const;
    /// Nine-slice insets in the sprite's authored pixels: left, bottom, right, top.
    void setBorder(glm::vec4 border);
    /// Pivot 0..1 from the bottom left; unset keeps the sprite's own.
    void setPivot(glm::vec2 pivot);

    Color tint() const override { return color; }
    void setTint(Color c) override { color = c; }
    void setSpriteName(std::string_view name) override { setSprite(std::string(name)); }

    void draw(DrawTarget& target) override;
    std::optional<Rect> bounds() const override;
    void load(const Props& props) override;
    /// A hidden picture named from content lets its texture go; it is made again when shown.
    void onDisable() override;

protected:
    /// Re-rasterises for the pixels the sprite covers in `target` when that size step changed.
    void prepare(const DrawTarget& target);
    /// Local to world, with the flips.
    glm::mat3 drawMatrix() const;
    glm::vec2 pivot() const { return pivot_.value_or(sprite_ ? sprite_.pivot : glm::vec2(0.5f, 0.5f)); }

private:
    void refresh(glm::vec2 pixels, RasterFit fit);
    /// Whether the picture it has stands for one covering `pixels` while the size moves.
    bool held(glm::vec2 pixels) const;

    std::string name_;
    Sprite sprite_;
    glm::vec2 size_{0, 0};
    std::optional<glm::vec4> border_;
    std::optional<glm::vec2> pivot_;
    glm::vec2 authored_{0, 0};  // of the named sprite, known before it is first rasterised
    glm::vec2 raster_{-1, -1};  // the raster size sprite_ was made for
    RasterFit fit_ = RasterFit::Exact;
    RasterPicker picker_;
};

}  // namespace eng
