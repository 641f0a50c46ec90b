/*
 * Turns anchors, pivot and size delta into a size and a node position within the parent's
 * rectangle. Until the first resolve the anchored position waits in pendingPosition_; afterwards
 * it is read back as the node's position less anchorRef_, so moving the node directly counts as
 * moving the rectangle. The setters resolve again against the remembered parentRect_ where the
 * size or the anchor point changes, and before the first resolve they just store their values.
 */
#include "engine/ui/rect_transform.hpp"

#include <algorithm>

#include "engine/core/json_types.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"

namespace eng {

// With stretched anchors the pivot picks a point between them: for a parent from -200 to 200,
// anchors 0 and 1 and pivot 0.5 give 0.
glm::vec2 RectTransform::anchorPoint(const Rect& parent) const {
    const glm::vec2 span = parent.size();
    const glm::vec2 lo = parent.min + anchorMin_ * span;
    const glm::vec2 hi = parent.min + anchorMax_ * span;
    return lo + (hi - lo) * pivot_;
}

glm::vec2 RectTransform::anchoredPosition() const {
    return resolved_ ? node().position() - anchorRef_ : pendingPosition_;
}

void RectTransform::resolve(const Rect& parent) {
    // Whatever moved the node since the last layout moved its anchored position.
    parentRect_ = parent;
    // Anchors 0 to 1 in a parent 400 wide with a size delta of -20 give a width of 380.
    size_ = (anchorMax_ - anchorMin_) * parent.size() + sizeDelta_;
    const glm::vec2 ref = anchorPoint(parent);
    // The offset must be taken against the old anchorRef_, before it is replaced below; that is
    // how the node follows a parent that changes size.
    glm::vec2 offset = resolved_ ? node().position() - anchorRef_ : pendingPosition_;
    if (adoptNodePosition_ && !resolved_) offset = node().position() - ref;
    adoptNodePosition_ = false;
    anchorRef_ = ref;
    resolved_ = true;
    node().setPosition(anchorRef_ + offset);
}

// Keeps the anchored position, not the place on screen: in a centred parent 400 wide, going from
// anchor 0.5 to 0 takes a node at x 10 to x -190.
void RectTransform::setAnchors(glm::vec2 min, glm::vec2 max) {
    const glm::vec2 offset = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    if (resolved_) {
        pendingPosition_ = offset;
        resolved_ = false;
        resolve(parentRect_);
    }
}

void RectTransform::setPivot(glm::vec2 pivot) {
    const glm::vec2 offset = anchoredPosition();
    pivot_ = pivot;
    if (resolved_) {
        pendingPosition_ = offset;
        resolved_ = false;
        resolve(parentRect_);
    }
}

void RectTransform::setSizeDelta(glm::vec2 size) {
    sizeDelta_ = size;
    if (resolved_) resolve(parentRect_);
}

void RectTransform::setAnchoredPosition(glm::vec2 position) {
    // An explicit position cancels the wish to keep the node where it stands.
    adoptNodePosition_ = false;
    if (resolved_)
        node().setPosition(anchorRef_ + position);
    else
        pendingPosition_ = position;
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (glm::vec2(1) - pivot_); }

void RectTransform::setOffsets(glm::vec2 min, glm::vec2 max) {
    sizeDelta_ = max - min;
    // Needs the new size delta: offsets 10 and -10 give a delta of -20, and with pivot 0.5 a
    // position of 0.
    setAnchoredPosition(min + sizeDelta_ * pivot_);
    if (resolved_) resolve(parentRect_);
}

void RectTransform::stretch() {
    setAnchors({0, 0}, {1, 1});
    setOffsets({0, 0}, {0, 0});
}

// Solves the size formula of resolve for the delta: a size of 300 over anchors 0 to 1 in a parent
// 400 wide needs -100.
void RectTransform::setSize(int axis, float size) {
    glm::vec2 d = sizeDelta_;
    d[axis] = size - (anchorMax_[axis] - anchorMin_[axis]) * parentRect_.size()[axis];
    setSizeDelta(d);
}

std::array<glm::vec2, 4> RectTransform::worldCorners() const {
    const Rect r = rect();
    const Node& n = node();
    return {n.toWorld(r.min), n.toWorld({r.min.x, r.max.y}), n.toWorld(r.max), n.toWorld({r.max.x, r.min.y})};
}

Rect RectTransform::worldRect() const {
    const auto c = worldCorners();
    Rect out{c[0], c[0]};
    for (const auto& p : c) {
        out.min = glm::min(out.min, p);
        out.max = glm::max(out.max, p);
    }
    return out;
}

bool RectTransform::containsWorld(glm::vec2 world) const { return rect().contains(node().worldToLocalPoint(world)); }

// Later keys win over earlier ones, and the offsets replace both size and position. They come last
// because they need the final pivot; a missing one counts as zero.
void RectTransform::load(const eng::Props& props) {
    if (props.get("stretch", false)) {
        anchorMin_ = {0, 0};
        anchorMax_ = {1, 1};
        sizeDelta_ = {0, 0};
    }
    if (props.has("anchor")) anchorMin_ = anchorMax_ = props.require<glm::vec2>("anchor");
    anchorMin_ = props.get("anchorMin", anchorMin_);
    anchorMax_ = props.get("anchorMax", anchorMax_);
    pivot_ = props.get("pivot", pivot_);
    sizeDelta_ = props.get("size", sizeDelta_);
    sizeDelta_ = props.get("sizeDelta", sizeDelta_);
    pendingPosition_ = props.get("position", pendingPosition_);
    if (props.has("offsetMin") || props.has("offsetMax")) {
        const glm::vec2 lo = props.get("offsetMin", glm::vec2(0)), hi = props.get("offsetMax", glm::vec2(0));
        sizeDelta_ = hi - lo;
        pendingPosition_ = lo + sizeDelta_ * pivot_;
    }
}

RectTransform& rectOf(Node& node) {
    if (auto* rt = node.component<RectTransform>()) return *rt;
    auto& rt = node.addComponent<RectTransform>();
    rt.stretch();
    // Set after stretch, whose call to setAnchoredPosition would clear it.
    rt.adoptNodePosition_ = true;
    return rt;
}

}  // namespace eng
