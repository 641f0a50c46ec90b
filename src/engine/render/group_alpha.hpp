#pragma once
// Multiplies the opacity of its node's whole subtree (fading a group in or out as one).
// At zero nothing below it is drawn.

#include "engine/render/draw_group.hpp"

namespace eng {

class GroupAlpha : public DrawGroup {
public:
    float alpha = 1;

    float groupAlpha() const override { return alpha; }
    void load(const Props& props) override;
};

}  // namespace eng
