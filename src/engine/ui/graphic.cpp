/*
 * Gives graphics their defaults: a hit means inside the node's rectangle, and loading keeps
 * current values for absent properties.
 */
#include "engine/ui/graphic.hpp"

#include "engine/core/json_types.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {

RectTransform& Graphic::rectTransform() const { return rectOf(node()); }

bool Graphic::hitLocal(glm::vec2 local) const { return rectTransform().rect().contains(local); }

void Graphic::load(const eng::Props& props) {
    color = props.get("color", color);
    // Read after the colour, so a separate alpha replaces the one it carried.
    if (props.has("alpha")) color.a = props.require<float>("alpha");
    raycastTarget = props.get("raycastTarget", raycastTarget);
}

}  // namespace eng
