#pragma once
// A sprite (or, without one, a flat rectangle of `size`) shown as a pie sector: `fill` of a
// full turn starting at `originDegrees` (0 at the top) and sweeping clockwise unless told
// otherwise. Timers and progress rings set `fill` each frame; 0 draws nothing.

#include "engine/render/sprite_renderer.hpp"

namespace eng {

class RadialFill : public SpriteRenderer {
public:
    float fill = 1;
    float originDegrees = 0;
    bool clockwise = true;

    void draw(DrawTarget& target) override;
    std::optional<Rect> bounds() const override;
    void load(const Props& props) override;
};

}  // namespace eng
