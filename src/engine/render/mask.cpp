/*
 * Works out the clip rectangle anew from node, size and pivot on each call; load keeps current
 * values as defaults.
 */
#include "engine/render/mask.hpp"

#include "engine/core/json_types.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"

namespace eng {

std::optional<Rect> Mask::clipWorld() const { return worldRectOf(node(), size, pivot); }

void Mask::load(const Props& props) {
    size = props.get("size", size);
    pivot = props.get("pivot", pivot);
}

}  // namespace eng
