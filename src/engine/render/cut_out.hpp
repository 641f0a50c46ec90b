#pragma once
// Draws its node's subtree everywhere except inside a hole (the dimming overlay that leaves
// the highlighted element lit). The hole is a rectangle of `size` world units around `pivot`
// at the node, unless placed in the world with setHoleWorld.

#include <glm/vec2.hpp>

#include "engine/render/draw_group.hpp"

namespace eng {

class CutOut : public DrawGroup {
public:
    glm::vec2 size{0, 0};
    glm::vec2 pivot{0.5f, 0.5f};

    /// Puts the hole at a world rectangle (for example another node's bounds); nullopt goes
    /// back to the node's own rectangle.
    void setHoleWorld(std::optional<Rect> hole) { worldHole_ = hole; }

    std::optional<Rect> holeWorld() const override;
    void load(const Props& props) override;

private:
    std::optional<Rect> worldHole_;
};

}  // namespace eng
