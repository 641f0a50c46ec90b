#pragma once
// Base of the components that place their children. The canvas calls arrange() during its
// layout, after this node's rectangle is resolved and before the children's are; the group
// re-anchors each child to its own top-left corner and sets its position (and, when it
// controls sizes, its size). With fitting on, the node's own size follows its content.

#include <glm/vec2.hpp>

#include <vector>

#include "engine/scene/component.hpp"

namespace eng {

class Node;
class Props;
class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    Padding padding;
    /// Where the block of children sits when smaller than the rectangle: x 0 left .. 1 right,
    /// y 0 top .. 1 bottom ("upperLeft", "middleCenter", "lowerRight", ...).
    glm::vec2 childAlignment{0, 0};
    bool fitWidth = false, fitHeight = false;

    /// The size the content needs, padding included.
    virtual glm::vec2 preferredSize() const = 0;
    /// Sizes this node to its content where fitting is on, then places the children.
    void layout(RectTransform& self);

    void load(const eng::Props& props) override;

protected:
    virtual void arrange(RectTransform& self) = 0;
    std::vector<Node*> layoutChildren() const;
    /// Puts `child` at `topLeft` (offset from this rectangle's top-left corner, y down) with
    /// size `size`.
    static void place(Node& child, const RectTransform& self, glm::vec2 topLeft, glm::vec2 size);
};

}  // namespace eng
