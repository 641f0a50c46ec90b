#pragma once
// Base of every component that draws. Cameras collect the live drawables of their subtree and
// draw them sorted by sorting layer, then sorting order, then depth (node z, lower first),
// then tree order. Override bounds() so the camera can skip what is out of view, and
// overlay() for what is drawn over every camera in screen pixels.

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
    /// Drawn after every camera, in screen pixels (origin bottom left, y up), instead of by
    /// the cameras (overlay interface canvases). Overlays sort among themselves alike.
    virtual bool overlay() const { return false; }

protected:
    /// Reads "sortingLayer" (a number or a name, see SortingLayers) and "sortingOrder".
    void loadSorting(const Props& props);
};

}  // namespace eng
