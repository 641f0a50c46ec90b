#pragma once
// Pulls the particles of the systems it is added to towards its node, as a resource flight
// draws its coins to the counter: an acceleration of `strength` world units per second per
// second, within `range` of the node (0: everywhere).
//
// Template properties: "strength", "range".

#include "engine/scene/component.hpp"

namespace eng {

class ForceField : public Component {
public:
    float strength = 2000;
    float range = 0;

    void load(const eng::Props& props) override;
};

}  // namespace eng
