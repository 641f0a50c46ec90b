/*
 * Measures the node with layoutSizeOf and writes the result to the chosen axes of its rectangle.
 */
#include "engine/ui/content_size_fitter.hpp"

#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {

void ContentSizeFitter::fit(RectTransform& self) const {
    const glm::vec2 want = layoutSizeOf(node());
    // Axis 0 is the width; an axis that is switched off keeps its size.
    if (fitWidth) self.setSize(0, want.x);
    if (fitHeight) self.setSize(1, want.y);
}

void ContentSizeFitter::load(const eng::Props& props) {
    fitWidth = props.get("fitWidth", fitWidth);
    fitHeight = props.get("fitHeight", fitHeight);
}

}  // namespace eng
