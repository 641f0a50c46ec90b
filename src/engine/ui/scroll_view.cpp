/*
 * Moves the content node inside the viewport and keeps no scroll offset of its own: the content's
 * position is the state. Pointer callbacks and scrollTo work out a position, overshoot says how
 * far it lies past an end, and setContentPosition applies it, then tells contentMoved and
 * onScrolled. Once a frame onUpdate does one of three things, in this order of precedence:
 * measures velocity during a drag, advances a timed scroll, or springs back and glides. A drag
 * must start through onBeginDrag, since onDrag ignores movement until dragging_ is set.
 */
#include "engine/ui/scroll_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {
namespace {

// Resistance past an end: the further out, the less the content follows the finger.
float rubber(float over, float view) {
    // The result nears view as over grows and keeps its sign. With a view of 400, being 100 out
    // gives (1 - 1 / 1.1375) * 400, about 48.
    if (view <= 0) return over;
    return (1 - 1 / (std::abs(over) * 0.55f / view + 1)) * view * (over < 0 ? -1.f : 1.f);
}

// A critically damped approach, as smooth as a spring and never past the target.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // Approximates e^-x without calling exp; it shrinks towards 0 as dt grows, so a long frame
    // settles instead of blowing up.
    const float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // Both sides agree when the step has passed the target, from above or below. Landing on it
    // with no velocity keeps the content from swinging back.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

}  // namespace

Node* ScrollView::contentNode() const {
    // Looked up only while the handle is empty, then kept, so a name loaded later has no effect
    // while a content node is held. Without a name the first child is taken; with no match the
    // result is null, which callers check.
    if (!content) {
        auto& self = const_cast<ScrollView&>(*this);
        if (!contentName_.empty())
            self.content = node().find(contentName_);
        else if (!node().children().empty())
            self.content = node().children().front().get();
    }
    return content.get();
}

void ScrollView::onCreate() { contentNode(); }

glm::vec2 ScrollView::overshoot(glm::vec2 position) const {
    Node* c = contentNode();
    if (!c) return {0, 0};
    const Rect view = rectOf(const_cast<Node&>(node())).rect();
    const Rect own = rectOf(*c).rect();
    const glm::vec2 scale = c->scale();
    // The content's rectangle is relative to its own position, so it is scaled before the
    // candidate position is added. Nothing is moved here, which lets callers test a position
    // first.
    const Rect box{position + own.min * scale, position + own.max * scale};
    glm::vec2 out{0, 0};
    if (horizontal) {
        // Content narrower than the view is held at the left edge. Otherwise a gap on the left
        // gives a negative correction: a left edge 50 inside the view returns -50.
        if (box.size().x <= view.size().x || box.min.x > view.min.x)
            out.x = view.min.x - box.min.x;
        else if (box.max.x < view.max.x)
            out.x = view.max.x - box.max.x;
    }
    if (vertical) {
        // The same with y up: content that fits is held at the top edge, not the bottom one.
        if (box.size().y <= view.size().y || box.max.y < view.max.y)
            out.y = view.max.y - box.max.y;
        else if (box.min.y > view.min.y)
            out.y = view.min.y - box.min.y;
    }
    return out;
}

glm::vec2 ScrollView::positionForOffset(glm::vec2 offset) const {
    Node* c = contentNode();
    if (!c) return {0, 0};
    const Rect view = rectOf(const_cast<Node&>(node())).rect();
    const Rect own = rectOf(*c).rect();
    const glm::vec2 scale = c->scale();
    // The content's top-left corner goes to the viewport's top-left, moved by the offset.
    glm::vec2 p = c->position();
    if (horizontal) p.x = view.min.x - own.min.x * scale.x - offset.x;
    // The offset counts downwards while y points up, so a larger offset raises the content. An
    // axis that does not scroll keeps its present position.
    if (vertical) p.y = view.max.y - own.max.y * scale.y + offset.y;
    return p + overshoot(p);
}

glm::vec2 ScrollView::normalizedPosition() const {
    Node* c = contentNode();
    if (!c) return {0, 0};
    const Rect view = rectOf(const_cast<Node&>(node())).rect();
    const Rect own = rectOf(*c).rect();
    const glm::vec2 scale = c->scale();
    const glm::vec2 p = c->position();
    const glm::vec2 size = own.size() * scale;
    glm::vec2 out{0, 1};
    // Content 1000 wide in a view of 400, with its left edge 150 left of the view's, gives 150 /
    // 600 = 0.25. The size check also keeps the divisor above zero.
    if (size.x > view.size().x) out.x = (view.min.x - (p.x + own.min.x * scale.x)) / (size.x - view.size().x);
    if (size.y > view.size().y) out.y = ((p.y + own.min.y * scale.y) - view.min.y) / (view.size().y - size.y) + 1;
    return out;
}

void ScrollView::setNormalizedPosition(glm::vec2 t) {
    Node* c = contentNode();
    if (!c) return;
    const Rect view = rectOf(node()).rect();
    const glm::vec2 size = rectOf(*c).rect().size() * c->scale();
    // scrollTo wants an offset from the top, hence 1 - t.y: a y of 1 becomes offset 0. Content
    // that fits has no range, so its offset is 0.
    scrollTo({std::max(0.f, size.x - view.size().x) * t.x, std::max(0.f, size.y - view.size().y) * (1 - t.y)});
}

void ScrollView::setContentPosition(glm::vec2 p) {
    Node* c = contentNode();
    // onUpdate calls this each frame, so an unchanged position must return early or onScrolled
    // would fire constantly.
    if (!c || c->position() == p) return;
    c->setPosition(p);
    contentMoved();
    onScrolled.dispatch(normalizedPosition());
}

void ScrollView::scrollTo(glm::vec2 offset, float seconds) {
    const glm::vec2 target = positionForOffset(offset);
    velocity_ = {0, 0};
    // The velocity is dropped in both cases, so no old glide resumes after the scroll. Past this
    // point seconds is positive, which onUpdate relies on when dividing by animSeconds_.
    if (seconds <= 0 || !contentNode()) {
        animating_ = false;
        setContentPosition(target);
        return;
    }
    animating_ = true;
    animFrom_ = contentNode()->position();
    animTo_ = target;
    animTime_ = 0;
    animSeconds_ = seconds;
}

void ScrollView::stop() {
    velocity_ = {0, 0};
    animating_ = false;
}

glm::vec2 ScrollView::toLocal(glm::vec2 screenPoint) const {
    auto* canvas = node().componentInParent<Canvas>();
    return canvas ? node().worldToLocalPoint(canvas->screenToWorld(screenPoint)) : screenPoint;
}

float ScrollView::zoom() const {
    Node* c = contentNode();
    return c ? c->scale().x : 1.f;
}

void ScrollView::zoomAround(glm::vec2 screenPoint, float factor) {
    Node* c = contentNode();
    if (!c || !zoomable) return;
    const float from = c->scale().x;
    const float to = std::clamp(from * factor, minZoom, maxZoom);
    // A factor already stopped by a limit must not shift the content, and a zero scale cannot be
    // divided by.
    if (to == from || from == 0) return;
    const glm::vec2 pivot = toLocal(screenPoint);
    c->setScale(to);
    // The distance from pivot to content grows with the scale: pivot 100, content at 40, scale 1
    // to 2 gives 100 - 60 * 2 = -20. The scale is set first because the listeners told here read
    // it.
    setContentPosition(pivot - (pivot - c->position()) * (to / from));
}

void ScrollView::restartDrag() {
    // previous_ moves along with the start, so the jump to a new start is not measured as
    // velocity.
    if (Node* c = contentNode()) dragStart_ = previous_ = c->position();
    dragTotal_ = {0, 0};
}

glm::vec2 ScrollView::localDelta(glm::vec2 screenDelta, glm::vec2 at) const {
    auto* canvas = node().componentInParent<Canvas>();
    if (!canvas) return screenDelta;
    // Converting both ends and subtracting cancels the translation, leaving only the scale and
    // rotation between screen and node.
    const glm::vec2 a = node().worldToLocalPoint(canvas->screenToWorld(at - screenDelta));
    const glm::vec2 b = node().worldToLocalPoint(canvas->screenToWorld(at));
    return b - a;
}

bool ScrollView::onBeginDrag(const PointerData& data) {
    if (!contentNode() || !(horizontal || vertical || zoomable)) return false;
    if (!touches_.empty() && !zoomable) return false;  // one finger scrolls
    touches_[data.finger] = data.pressPosition;        // its first drag carries the move since the press
    dragging_ = true;
    animating_ = false;
    velocity_ = {0, 0};
    restartDrag();
    return true;
}

void ScrollView::onDrag(const PointerData& data) {
    if (!dragging_ || !contentNode()) return;
    if (touches_.size() >= 2 && touches_.contains(data.finger)) {
        // A pinch: the distance between the first two fingers scales, their midpoint pans.
        auto it = touches_.begin();
        const int a = it->first, b = std::next(it)->first;
        // The old points must be read before the moved finger is stored, or the pinch would
        // measure no change.
        const glm::vec2 oldA = touches_[a], oldB = touches_[b];
        touches_[data.finger] = data.position;
        const glm::vec2 newA = touches_[a], newB = touches_[b];
        const float before = glm::length(oldB - oldA), after = glm::length(newB - newA);
        const glm::vec2 mid = (newA + newB) * 0.5f;
        const glm::vec2 pan = localDelta(mid - (oldA + oldB) * 0.5f, mid);
        setContentPosition(contentNode()->position() + pan);
        // Fingers 100 apart moving to 150 zoom by 1.5. Distances of a pixel or less are skipped,
        // as their ratio would be huge or undefined.
        if (before > 1 && after > 1) zoomAround(mid, after / before);
        restartDrag();
        return;
    }
    touches_[data.finger] = data.position;
    dragTotal_ += localDelta(data.delta, data.position);
    // Built from the start and the whole raw movement, not the current position, so the resistance
    // is not applied again to an already resisted position.
    glm::vec2 p = dragStart_ + glm::vec2(horizontal ? dragTotal_.x : 0, vertical ? dragTotal_.y : 0);
    const glm::vec2 off = overshoot(p);
    const glm::vec2 view = rectOf(node()).rect().size();
    for (int a = 0; a < 2; ++a) {
        if (off[a] == 0) continue;
        p[a] += off[a];
        // p is at the end by now. In a view of 400, a finger 100 past it leaves the content about
        // 48 past; a clamped view stays at the end.
        if (movement == Movement::Elastic) p[a] -= rubber(off[a], view[a]);
    }
    setContentPosition(p);
}

void ScrollView::onEndDrag(const PointerData& data) {
    touches_.erase(data.finger);
    dragging_ = !touches_.empty();
    if (dragging_) restartDrag();  // the finger left behind pans from here
}

bool ScrollView::onScroll(const PointerData& data) {
    if (!contentNode()) return false;
    if (zoomable) {
        // A power makes steps multiply and undo each other: with 1.1, two steps give 1.21 and one
        // back divides by 1.1.
        zoomAround(data.position, std::pow(wheelZoomStep, data.wheel));
        return true;
    }
    glm::vec2 p = contentNode()->position();
    if (vertical)
        p.y -= data.wheel * wheelStep;
    else if (horizontal)
        p.x += data.wheel * wheelStep;
    // Otherwise the next onUpdate would overwrite the wheel's move with the timed scroll's
    // position.
    animating_ = false;
    setContentPosition(p + overshoot(p));
    return true;
}

void ScrollView::onUpdate(float) {
    Node* c = contentNode();
    if (!c) return;
    // Unscaled time keeps scrolling alive when game time is slowed or paused.
    const float dt = clock().unscaledDeltaTime();
    if (dt <= 0) return;
    glm::vec2 p = c->position();
    if (dragging_) {
        // The release velocity: a smoothed average of the last frames' movement.
        const glm::vec2 now = (p - previous_) / dt;
        // At 60 frames a second each frame contributes about a sixth, so one jerky frame hardly
        // changes the release speed.
        velocity_ += (now - velocity_) * std::min(1.f, dt * 10);
    } else if (animating_) {
        animTime_ += dt;
        const float t = std::min(1.f, animTime_ / animSeconds_);
        // Cubic ease out: halfway through the time, 0.875 of the way is covered.
        const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
        p = animFrom_ + (animTo_ - animFrom_) * eased;
        if (t >= 1) animating_ = false;
    } else {
        const glm::vec2 off = overshoot(p);
        for (int a = 0; a < 2; ++a) {
            if (off[a] != 0 && movement == Movement::Elastic) {
                p[a] = smoothDamp(p[a], p[a] + off[a], velocity_[a], elasticity, dt);
                // The approach slows as it nears the end, so the last half unit is closed at once.
                // overshoot is asked again because p has just changed.
                if (std::abs(overshoot(p)[a]) < 0.5f) {
                    p[a] += overshoot(p)[a];
                    velocity_[a] = 0;
                }
            } else if (off[a] != 0) {
                p[a] += off[a];
                velocity_[a] = 0;
            } else if (inertia) {
                // Raising to dt makes the decay independent of frame rate: at 0.135, a speed of
                // 1000 drops to 135 after one second.
                velocity_[a] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[a]) < 1) velocity_[a] = 0;
                p[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0;
            }
        }
    }
    previous_ = p;
    setContentPosition(p);
    // Called even when nothing moved, so an override can run twice in a frame and must cope with
    // that.
    contentMoved();
}

void ScrollView::onDisable() {
    // Touches are forgotten too, so further onDrag calls do nothing until a new drag begins.
    dragging_ = false;
    touches_.clear();
    stop();
}

void ScrollView::load(const eng::Props& props) {
    horizontal = props.get("horizontal", horizontal);
    vertical = props.get("vertical", vertical);
    inertia = props.get("inertia", inertia);
    decelerationRate = props.get("decelerationRate", decelerationRate);
    elasticity = props.get("elasticity", elasticity);
    wheelStep = props.get("wheelStep", wheelStep);
    // Unlike the other properties, a missing movement resets to elastic instead of keeping the
    // current value.
    const auto m = props.get<std::string>("movement", "elastic");
    if (m == "elastic")
        movement = Movement::Elastic;
    else if (m == "clamped")
        movement = Movement::Clamped;
    else
        props.fail("movement", "must be elastic or clamped");
    contentName_ = props.get("content", contentName_);
    if (!contentName_.empty() && !node().find(contentName_))
        props.fail("content", "names no child '" + contentName_ + "'");
    zoomable = props.get("zoomable", zoomable);
    minZoom = props.get("minZoom", minZoom);
    maxZoom = props.get("maxZoom", maxZoom);
    wheelZoomStep = props.get("wheelZoomStep", wheelZoomStep);
}

}  // namespace eng
