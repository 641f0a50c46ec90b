#pragma once
// Base of every component that draws. Cameras collect the live drawables of their subtree and
// draw them sorted by sorting layer, then sorting order, then depth (node z, lower first),
// then tree order. Override bounds() so the camera can skip what is out of view.

#include <optional>

#include "engine/render/draw_target.hpp"
#include "engine/scene/component.hpp"

namespace eng {

class Drawable : public Component {
public:
    int sortingLayer = 0;
    int sortingOrder = 0;

    virtual void draw(DrawTarget& target) = 0;
    /// World bounds for culling; nullopt means "always draw".
    virtual std::optional<Rect> bounds() const { return std::nullopt; }

protected:
    /// Reads "sortingLayer" and "sortingOrder" from a template.
    void loadSorting(const Props& props);
};

}  // namespace eng
