#pragma once
// A viewport that the player drags its content through, vertically and/or horizontally: the
// content follows the finger, keeps moving with inertia after release, and stretches past
// its ends with resistance before springing back (elastic) or stops at them (clamped). The
// wheel scrolls it too. Put a RectMask on the same node to clip the content to the viewport.
// The content is a direct child; its node position is the scroll position. A zoomable view
// also scales the content (its node scale) with the wheel or a two-finger pinch, about the
// point under the pointer.

#include <glm/vec2.hpp>

#include <map>
#include <string>

#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/event.hpp"
#include "engine/ui/pointer_listener.hpp"

namespace eng {

class Node;
class RectTransform;

class ScrollView : public Component, public PointerListener {
public:
    enum class Movement { Elastic, Clamped };

    bool horizontal = false, vertical = true;
    Movement movement = Movement::Elastic;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float elasticity = 0.1f;          // seconds to spring back
    float wheelStep = 60;             // content units per wheel step
    bool zoomable = false;
    float minZoom = 0.5f, maxZoom = 2;
    float wheelZoomStep = 1.1f;  // scale factor per wheel step
    Handle<Node> content;
    Event<glm::vec2> onScrolled;  // the normalized position

    glm::vec2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }
    /// 0..1 per axis: x 0 at the left end, y 1 at the top end.
    glm::vec2 normalizedPosition() const;
    void setNormalizedPosition(glm::vec2 position);
    /// Moves the content so that its point `offset` (from its top-left, y down) is at the
    /// viewport's top-left, clamped to the ends; over `seconds` when positive.
    void scrollTo(glm::vec2 offset, float seconds = 0);
    void stop();
    float zoom() const;
    /// Scales the content by `factor` (within the zoom limits) keeping `screenPoint` still.
    void zoomAround(glm::vec2 screenPoint, float factor);

    bool onBeginDrag(const PointerData& data) override;
    void onDrag(const PointerData& data) override;
    void onEndDrag(const PointerData& data) override;
    bool onScroll(const PointerData& data) override;

    void load(const eng::Props& props) override;

protected:
    void onCreate() override;
    void onUpdate(float dt) override;
    void onDisable() override;
    /// After the content moved (and once a frame): a recycling list binds cells here.
    virtual void contentMoved() {}

    Node* contentNode() const;
    /// How far the content must move to be back within its ends (zero inside them).
    glm::vec2 overshoot(glm::vec2 position) const;
    /// Content position for a top-left offset, clamped to the ends.
    glm::vec2 positionForOffset(glm::vec2 offset) const;

private:
    glm::vec2 localDelta(glm::vec2 screenDelta, glm::vec2 screenAt) const;
    glm::vec2 toLocal(glm::vec2 screenPoint) const;
    void restartDrag();
    void setContentPosition(glm::vec2 p);

    glm::vec2 velocity_{0, 0};
    glm::vec2 dragStart_{0, 0}, dragTotal_{0, 0};
    glm::vec2 previous_{0, 0};
    bool dragging_ = false;
    bool animating_ = false;
    glm::vec2 animFrom_{0, 0}, animTo_{0, 0};
    float animTime_ = 0, animSeconds_ = 0;
    std::string contentName_;
    std::map<int, glm::vec2> touches_;  // dragging fingers and where they are
};

}  // namespace eng
