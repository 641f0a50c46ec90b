#pragma once
// Changes how a whole subtree is drawn: its alpha (group fades), a clip rectangle (a mask), a
// hole nothing in it is drawn over (a cut-out), or sorting as one unit (a sorting group).
// Cameras apply every live group between a drawable and the root they draw: alphas multiply,
// clips intersect, the nearest hole wins, and sorting groups nest.

#include <optional>

#include "engine/render/draw_target.hpp"
#include "engine/scene/component.hpp"

namespace eng {

class DrawGroup : public Component {
public:
    int sortingLayer = 0;
    int sortingOrder = 0;

    virtual float groupAlpha() const { return 1; }
    /// World rectangle the subtree is clipped to.
    virtual std::optional<Rect> clipWorld() const { return std::nullopt; }
    /// World rectangle the subtree is not drawn in.
    virtual std::optional<Rect> holeWorld() const { return std::nullopt; }
    /// The subtree sorts as one unit at this node's sorting layer, order and depth.
    virtual bool sortsAsUnit() const { return false; }
};

/// The world bounding box of a node's local rectangle of `size` around `pivot` (0..1).
Rect worldRectOf(const Node& node, glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f});

}  // namespace eng
