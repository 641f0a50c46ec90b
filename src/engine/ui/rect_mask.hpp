#pragma once
// Clips its node's subtree to the node's rectangle, for drawing and for hit testing: a part
// of a child outside the mask is neither seen nor touchable. Masks nest by intersection.

#include "engine/scene/component.hpp"

namespace eng {

class Props;

class RectMask : public Component {
public:
    void load(const eng::Props&) override {}
};

}  // namespace eng
