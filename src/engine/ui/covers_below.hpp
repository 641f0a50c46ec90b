#pragma once
// Marks a node that hides what is drawn before it under the same parent: while this component is
// enabled the canvas skips the node's earlier siblings, so a screen-filling popup does not pay for
// the popups it covers. Hit-testing is unchanged.

#include "engine/scene/component.hpp"

namespace eng {

class CoversBelow : public Component {};

}  // namespace eng
