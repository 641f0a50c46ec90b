#pragma once
// Sorts its node's subtree as one unit at this group's sorting layer, order and the node's
// depth; inside, its drawables sort among themselves (a building with its decorations).

#include "engine/render/draw_group.hpp"

namespace eng {

class SortingGroup : public DrawGroup {
public:
    bool sortsAsUnit() const override { return true; }
    void load(const Props& props) override;
};

}  // namespace eng
