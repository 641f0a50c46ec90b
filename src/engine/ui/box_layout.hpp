#pragma once
// Places its children in a row (horizontal) or a column (vertical), in sibling order, with
// padding, spacing and a child alignment. It can also size the children: along the axes it
// controls, a child gets its preferred size, or all the room when that axis expands.

#include <glm/vec2.hpp>

#include "engine/ui/layout_group.hpp"

namespace eng {

class BoxLayout : public LayoutGroup {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    explicit BoxLayout(Axis axis = Axis::Vertical) : axis(axis) {}

    Axis axis;
    float spacing = 0;
    /// Per axis (x, y): whether the group sets the children's size.
    glm::bvec2 controlSize{false, false};
    /// Per axis: whether the children share the spare room (in size when controlled).
    glm::bvec2 expand{false, false};
    /// Lays the children out from the end (right to left, bottom to top).
    bool reverse = false;

    glm::vec2 preferredSize() const override;
    void load(const eng::Props& props) override;

protected:
    void arrange(RectTransform& self) override;
};

}  // namespace eng
