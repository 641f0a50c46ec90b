#pragma once
// Base of every interface element that draws. Its canvas draws graphics in tree order (later
// siblings on top) and hit-tests them in the reverse order; a graphic with raycastTarget set
// stops a pointer from reaching what lies below it, even when fully transparent.

#include <glm/vec2.hpp>

#include <optional>

#include "engine/render/color.hpp"
#include "engine/render/draw_target.hpp"
#include "engine/scene/component.hpp"

namespace eng {

class RectTransform;
class Props;

class Graphic : public Component {
public:
    Color color = Color::white();
    /// Multiplies the colour; widgets set it for their pressed and disabled looks.
    Color tint = Color::white();
    bool raycastTarget = true;

    Color drawColor() const { return color * tint; }

    /// Draws in world units of the canvas's space, through the node's world matrix.
    virtual void draw(DrawTarget& target) = 0;
    /// The size the element would like for layout groups; nullopt keeps its rectangle's size.
    virtual std::optional<glm::vec2> preferredSize() const { return std::nullopt; }
    /// Whether a point of the node's local space counts as a hit (default: inside the rect).
    virtual bool hitLocal(glm::vec2 local) const;
    /// Whether what it drew last stood in for a picture still being made (a sprite rasterised
    /// aside): a picture of it taken now would keep the stand-in.
    virtual bool awaitsPicture() const { return false; }

    RectTransform& rectTransform() const;
    void setAlpha(float alpha) { color.a = alpha; }

    void load(const eng::Props& props) override;
};

}  // namespace eng
