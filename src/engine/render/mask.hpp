#pragma once
// Clips its node's subtree to a rectangle of `size` world units around `pivot` at the node
// (the scroll areas of lists and panels). Rotation is taken as the rectangle's bounding box.

#include <glm/vec2.hpp>

#include "engine/render/draw_group.hpp"

namespace eng {

class Mask : public DrawGroup {
public:
    glm::vec2 size{1, 1};
    glm::vec2 pivot{0.5f, 0.5f};

    std::optional<Rect> clipWorld() const override;
    void load(const Props& props) override;
};

}  // namespace eng
