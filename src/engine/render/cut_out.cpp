/*
 * Picks the hole: a rectangle set in world space wins over the node's own.
 */
#include "engine/render/cut_out.hpp"

#include "engine/core/json_types.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"

namespace eng {

std::optional<Rect> CutOut::holeWorld() const {
    if (worldHole_) return worldHole_;
    // With the default zero size there is no hole from the node.
    if (size.x <= 0 || size.y <= 0) return std::nullopt;
    return worldRectOf(node(), size, pivot);
}

void CutOut::load(const Props& props) {
    size = props.get("size", size);
    pivot = props.get("pivot", pivot);
}

}  // namespace eng
