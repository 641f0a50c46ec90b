#pragma once
// Settings for a whole subtree of the interface: its alpha multiplies everything drawn
// below it, interactable false makes its buttons ignore presses, and blocksRaycasts false
// lets pointers pass through it. Nested groups multiply, unless one ignores its parents.

#include "engine/scene/component.hpp"

namespace eng {

class Node;
class Props;

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// Product of the group alphas that apply to `node` (1 without groups).
    static float alphaAt(const Node& node);
    /// Whether widgets on `node` may react: every group that applies is interactable.
    static bool interactableAt(const Node& node);
    /// Whether pointers can hit `node`: every group that applies blocks raycasts.
    static bool blocksRaycastsAt(const Node& node);

    void load(const eng::Props& props) override;
};

}  // namespace eng
