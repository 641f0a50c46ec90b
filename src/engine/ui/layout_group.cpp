/*
 * Measures and positions the children of layout groups, and reads the settings of groups and
 * layout elements. A pass runs through layout, which first fits the node to the size the derived
 * group reports and then hands the resized rectangle to that group's arrange. The derived groups
 * can use layoutChildren to pick the children, layoutSizeOf to measure one and place to write the
 * result into its RectTransform. Measuring a nested group asks for its preferred size, so it can
 * recurse down the tree.
 */
#include "engine/ui/layout_group.hpp"

#include <map>

#include "engine/core/json_types.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {
namespace {

glm::vec2 alignmentByName(const Props& props, std::string_view key) {
    // These fractions count y downwards, against the y-up rectangles, so lowerLeft is {0, 1}.
    static const std::map<std::string, glm::vec2, std::less<>> names{
        {"upperLeft", {0, 0}},     {"upperCenter", {0.5f, 0}},     {"upperRight", {1, 0}},
        {"middleLeft", {0, 0.5f}}, {"middleCenter", {0.5f, 0.5f}}, {"middleRight", {1, 0.5f}},
        {"lowerLeft", {0, 1}},     {"lowerCenter", {0.5f, 1}},     {"lowerRight", {1, 1}},
    };
    const auto name = props.require<std::string>(key);
    auto it = names.find(name);
    if (it == names.end()) props.fail(key, "names no alignment (upperLeft .. lowerRight)");
    return it->second;
}

}  // namespace

void LayoutElement::load(const eng::Props& props) {
    preferred = props.get("preferredSize", preferred);
    if (props.has("preferredWidth")) preferred.x = props.require<float>("preferredWidth");
    if (props.has("preferredHeight")) preferred.y = props.require<float>("preferredHeight");
    ignoreLayout = props.get("ignoreLayout", ignoreLayout);
}

bool takesPartInLayout(const Node& node) {
    if (!node.activeSelf()) return false;
    auto* e = node.component<LayoutElement>();
    // A disabled element is disregarded, so its ignoreLayout does not take the node out.
    return !(e && e->enabled() && e->ignoreLayout);
}

glm::vec2 layoutSizeOf(const Node& node) {
    glm::vec2 size{0, 0};
    if (auto* rt = node.component<RectTransform>()) size = rt->size();
    if (auto* g = node.component<LayoutGroup>(); g && g->enabled()) {
        size = g->preferredSize();
    } else {
        for (auto& c : node.components())
            if (auto* gr = componentAs<Graphic>(c.get()); gr && gr->enabled())
                if (auto p = gr->preferredSize()) {
                    size = *p;
                    break;
                }
    }
    // The element has the last word, one axis at a time: a 64 by 32 graphic with preferred {100,
    // -1} measures 100 by 32.
    if (auto* e = node.component<LayoutElement>(); e && e->enabled()) {
        if (e->preferred.x >= 0) size.x = e->preferred.x;
        if (e->preferred.y >= 0) size.y = e->preferred.y;
    }
    return size;
}

void LayoutGroup::layout(RectTransform& self) {
    if (fitWidth || fitHeight) {
        // Taken before either axis is set, so both come from one measurement.
        const glm::vec2 want = preferredSize();
        if (fitWidth) self.setSize(0, want.x);
        if (fitHeight) self.setSize(1, want.y);
    }
    arrange(self);
}

std::vector<Node*> LayoutGroup::layoutChildren() const {
    std::vector<Node*> out;
    for (auto& c : node().children())
        if (takesPartInLayout(*c)) out.push_back(c.get());
    return out;
}

// Anchored to the parent's top-left corner, the child has its pivot as the point to position, with
// y turned upwards. For topLeft {10, 20}, size {100, 40} and a centred pivot, the anchored
// position is {60, -40}.
void LayoutGroup::place(Node& child, const RectTransform& self, glm::vec2 topLeft, glm::vec2 size) {
    auto& rt = rectOf(child);
    const glm::vec2 pivot = rt.pivot();
    rt.setAnchors({0, 1}, {0, 1});
    rt.setSizeDelta(size);
    rt.setAnchoredPosition({topLeft.x + pivot.x * size.x, -(topLeft.y + (1 - pivot.y) * size.y)});
}

void LayoutGroup::load(const eng::Props& props) {
    if (props.has("padding")) {
        const auto& p = props.json().at("padding");
        if (p.is_number()) {
            const float v = p.get<float>();
            padding = {v, v, v, v};
        } else {
            const eng::Props pp = props.child("padding");
            // A side left out of the object becomes 0 rather than keeping its earlier value.
            padding = {pp.get("left", 0.f), pp.get("right", 0.f), pp.get("top", 0.f), pp.get("bottom", 0.f)};
        }
    }
    if (props.has("childAlignment")) childAlignment = alignmentByName(props, "childAlignment");
    fitWidth = props.get("fitWidth", fitWidth);
    fitHeight = props.get("fitHeight", fitHeight);
}

}  // namespace eng
