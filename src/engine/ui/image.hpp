#pragma once
// A picture filling its rectangle: a sprite by name from the content (rasterised for the
// size it covers on screen) or a given Sprite, tinted by its colour. Simple stretches it (or
// fits it, keeping its aspect); sliced keeps the sprite's borders at their authored size;
// filled shows a part of it, horizontally, vertically or as a radial 360 sweep from an
// origin, clockwise or not. Without a sprite it is a flat rectangle of its colour.

#include <glm/vec4.hpp>

#include <optional>
#include <string>

#include "engine/render/raster_picker.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/graphic.hpp"

namespace eng {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class Fill { Horizontal, Vertical, Radial360 };
    /// Where a fill starts. Horizontal: Left or Right; vertical: Bottom or Top; radial: any.
    enum class Origin { Bottom, Right, Top, Left };

    Type type = Type::Simple;
    Fill fill = Fill::Horizontal;
    Origin fillOrigin = Origin::Left;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;
    /// Nine-slice insets in the sprite's authored pixels (left, bottom, right, top); unset
    /// keeps the sprite's own.
    std::optional<glm::vec4> border;

    void setSprite(std::string name);
    void setSprite(Sprite sprite);
    const std::string& spriteName() const { return name_; }
    /// The sprite as last drawn (or as given).
    const Sprite& sprite() const { return sprite_; }

    /// Sizes the rectangle to the sprite's authored size.
    void setNativeSize();

    void draw(DrawTarget& target) override;
    std::optional<glm::vec2> preferredSize() const override;
    bool awaitsPicture() const override { return !name_.empty() && (!sprite_ || sprite_.provisional); }
    void load(const eng::Props& props) override;

private:
    void refresh(glm::vec2 pixels);
    /// A simple picture at rest is rasterised to the pixels it covers, so that it is copied one
    /// to one, the software renderer's fast path; while its size moves it takes the cache's steps.
    void refreshSimple(glm::vec2 pixelsPerUnit);
    Rect drawnRect() const;

    std::string name_;
    Sprite sprite_;
    glm::vec2 raster_{-1, -1};
    RasterPicker picker_;
    RasterFit fit_ = RasterFit::Stepped;
};

}  // namespace eng
