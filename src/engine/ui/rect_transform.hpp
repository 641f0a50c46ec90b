#pragma once
// The rectangle of an interface node, resolved from its parent's rectangle. A caller may rely
// on rect() being the node's own rectangle in its local space (the pivot at the origin, y up)
// after the canvas has laid out; the node's position stays the one source of truth for where
// the pivot sits, so tweens that move the node keep working across layouts.

#include <glm/vec2.hpp>

#include <array>

#include "engine/render/draw_target.hpp"
#include "engine/scene/component.hpp"

namespace eng {

class Props;

/// Anchors (fractions of the parent's rectangle), a pivot (fraction of its own), an anchored
/// position (pivot offset from the anchor point) and a size delta (size beyond the anchors'
/// span). With both anchors equal the size delta is the size; with stretched anchors it is
/// the margin added to the parent's span.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    glm::vec2 anchoredPosition() const;

    void setAnchors(glm::vec2 min, glm::vec2 max);
    void setAnchor(glm::vec2 both) { setAnchors(both, both); }
    void setPivot(glm::vec2 pivot);
    void setSizeDelta(glm::vec2 size);
    void setAnchoredPosition(glm::vec2 position);
    /// Offsets of the lower-left and upper-right corners from their anchors.
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;
    void setOffsets(glm::vec2 min, glm::vec2 max);
    /// Fills the parent: anchors 0..1, no margins.
    void stretch();
    /// A size along one axis (0 = x, 1 = y) whatever the anchors, for the current parent.
    void setSize(int axis, float size);

    /// Own rectangle in local space (pivot at the origin), as of the last resolve.
    Rect rect() const { return {-pivot_ * size(), (glm::vec2(1) - pivot_) * size()}; }
    glm::vec2 size() const { return resolved_ ? size_ : sizeDelta_; }
    /// The four corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec2, 4> worldCorners() const;
    /// The axis-aligned world rectangle around the corners.
    Rect worldRect() const;
    /// Whether a world point falls inside the rectangle (rotation and scale honoured).
    bool containsWorld(glm::vec2 world) const;

    /// Places the node inside `parentRect` (the parent's rectangle in the parent's space).
    void resolve(const Rect& parentRect);
    /// The parent rectangle used by the last resolve.
    const Rect& parentRect() const { return parentRect_; }
    bool resolvedOnce() const { return resolved_; }

    void load(const eng::Props& props) override;

private:
    glm::vec2 anchorPoint(const Rect& parentRect) const;

    glm::vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 sizeDelta_{100, 100};
    glm::vec2 pendingPosition_{0, 0};  // anchored position until the first resolve
    glm::vec2 anchorRef_{0, 0};        // the pivot's place with a zero anchored position
    glm::vec2 size_{100, 100};
    Rect parentRect_{};
    bool resolved_ = false;
    bool adoptNodePosition_ = false;  // first resolve keeps the node where it is

    friend RectTransform& rectOf(Node& node);
};

/// The rect transform of `node`; when it has none, one is added that fills its parent and
/// keeps the node where it is.
RectTransform& rectOf(Node& node);

}  // namespace eng
