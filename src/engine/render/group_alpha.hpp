#pragma once
// Multiplies the opacity of its node's whole subtree (fading a group in or out as one).
// At zero nothing below it is drawn. Fades reach it as a Tintable (alpha only).

#include "engine/anim/tintable.hpp"
#include "engine/render/draw_group.hpp"

namespace eng {

class GroupAlpha : public DrawGroup, public Tintable {
public:
    float alpha = 1;

    Color tint() const override { return Color::white().withAlpha(alpha); }
    void setTint(Color c) override { alpha = c.a; }

    float groupAlpha() const override { return alpha; }
    void load(const Props& props) override;
};

}  // namespace eng
