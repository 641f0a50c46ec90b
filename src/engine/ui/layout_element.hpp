#pragma once
// Overrides what a layout group reads of one child: its preferred width and height (a
// negative value keeps the child's own), or leaves the child out of the layout altogether.

#include <glm/vec2.hpp>

#include "engine/scene/component.hpp"

namespace eng {

class Node;
class Props;

class LayoutElement : public Component {
public:
    glm::vec2 preferred{-1, -1};
    bool ignoreLayout = false;

    void load(const eng::Props& props) override;
};

/// The size a layout group gives `node` before stretching: a layout element's preferred size,
/// a nested group's content size, a graphic's preferred size, else its rectangle's size.
glm::vec2 layoutSizeOf(const Node& node);
/// Whether a layout group places `node` (active and not ignoring layout).
bool takesPartInLayout(const Node& node);

}  // namespace eng
