/*
 * Reads the opacity from props, keeping the current value as default.
 */
#include "engine/render/group_alpha.hpp"

#include "engine/scene/props.hpp"

namespace eng {

void GroupAlpha::load(const Props& props) { alpha = props.get("alpha", alpha); }

}  // namespace eng
