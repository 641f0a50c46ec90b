/*
 * Measures and places children along one main axis, with the other as cross axis. Both the
 * preferred size and the arrangement start from the same child list and layoutSizeOf, so a box
 * given its preferred size has no spare room on the main axis. Arranging first totals the sizes,
 * then walks a cursor from the padded start, one slot per child.
 */
#include "engine/ui/box_layout.hpp"

#include <algorithm>

#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {
namespace {

glm::vec2 padded(const Padding& p) { return {p.left + p.right, p.top + p.bottom}; }

}  // namespace

glm::vec2 BoxLayout::preferredSize() const {
    // The axis value doubles as a vector index: a is the main axis, b the cross axis.
    const int a = static_cast<int>(axis), b = 1 - a;
    const auto children = layoutChildren();
    glm::vec2 out{0, 0};
    for (Node* c : children) {
        const glm::vec2 s = layoutSizeOf(*c);
        out[a] += s[a];
        out[b] = std::max(out[b], s[b]);
    }
    // The check matters: size() is unsigned, so size() - 1 would wrap on an empty list.
    if (!children.empty()) out[a] += spacing * static_cast<float>(children.size() - 1);
    return out + padded(padding);
}

void BoxLayout::arrange(RectTransform& self) {
    auto children = layoutChildren();
    if (children.empty()) return;
    if (reverse) std::reverse(children.begin(), children.end());
    const int a = static_cast<int>(axis), b = 1 - a;
    const glm::vec2 inner = glm::max(self.size() - padded(padding), glm::vec2(0));
    const glm::vec2 start{padding.left, padding.top};

    std::vector<glm::vec2> sizes;
    float total = spacing * static_cast<float>(children.size() - 1);
    for (Node* c : children) {
        sizes.push_back(layoutSizeOf(*c));
        total += sizes.back()[a];
    }
    // Children that overflow leave no spare, so they start at the padding and run past the end.
    // With 100 of room, two children of 30 and spacing 10, spare is 30: each slot grows by 15 when
    // expanding, else the block shifts by up to 30.
    const float spare = std::max(0.f, inner[a] - total);
    const float share = expand[a] ? spare / static_cast<float>(children.size()) : 0;
    // Without expansion the whole block moves by the alignment; with it, each child moves in
    // its own grown slot.
    float cursor = start[a] + (expand[a] ? 0 : spare * childAlignment[a]);
    for (std::size_t i = 0; i < children.size(); ++i) {
        glm::vec2 size = sizes[i];
        float slot = size[a] + share;
        if (controlSize[a]) size[a] = slot;
        // Unlike the main axis, the cross axis stretches only with both flags; control alone
        // leaves the preferred size.
        if (controlSize[b] && expand[b]) size[b] = inner[b];
        glm::vec2 at;
        at[a] = cursor + (slot - size[a]) * childAlignment[a];
        at[b] = start[b] + (inner[b] - size[b]) * childAlignment[b];
        place(*children[i], self, at, size);
        cursor += slot + spacing;
    }
}

void BoxLayout::load(const eng::Props& props) {
    LayoutGroup::load(props);
    spacing = props.get("spacing", spacing);
    controlSize.x = props.get("controlWidth", controlSize.x);
    controlSize.y = props.get("controlHeight", controlSize.y);
    expand.x = props.get("expandWidth", expand.x);
    expand.y = props.get("expandHeight", expand.y);
    reverse = props.get("reverse", reverse);
}

}  // namespace eng
