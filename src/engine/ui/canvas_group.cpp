/*
 * Folds the settings of the canvas groups that apply to a node into one answer. Each query walks
 * from the node itself to the root on the spot and keeps no result, so a changed group counts from
 * the next call.
 */
#include "engine/ui/canvas_group.hpp"

#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"

namespace eng {
namespace {

// Walks the groups that apply to `node`, nearest first, until one ignores its parents.
template <class F>
bool everyGroup(const Node& node, F&& test) {
    for (const Node* n = &node; n; n = n->parent()) {
        for (auto& c : n->components()) {
            auto* g = componentAs<CanvasGroup>(c.get());
            if (!g || !g->enabled()) continue;
            // The group is tested before its ignoreParentGroups is read, so one that ignores its
            // parents still counts itself.
            if (!test(*g)) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

}  // namespace

float CanvasGroup::alphaAt(const Node& node) {
    float a = 1;
    everyGroup(node, [&](const CanvasGroup& g) {
        // Nested alphas of 0.5 and 0.5 give 0.25; returning true keeps the walk going.
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::interactableAt(const Node& node) {
    return everyGroup(node, [](const CanvasGroup& g) { return g.interactable; });
}

bool CanvasGroup::blocksRaycastsAt(const Node& node) {
    return everyGroup(node, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

void CanvasGroup::load(const eng::Props& props) {
    alpha = props.get("alpha", alpha);
    interactable = props.get("interactable", interactable);
    blocksRaycasts = props.get("blocksRaycasts", blocksRaycasts);
    ignoreParentGroups = props.get("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace eng
