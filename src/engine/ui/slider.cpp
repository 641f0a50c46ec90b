/*
 * Keeps the value and the fraction on display apart: setValue changes the value at once, while
 * shown_ jumps or is eased to it by onUpdate. Pointer presses and drags become a fraction along
 * the slider's axis and go through setValue, so they share its clamping and notification. Every
 * change of the displayed fraction ends in drawFill, which writes it to the fill child.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {

float Slider::clampValue(float v) const {
    // std::clamp needs its bounds in order, so a reversed range such as 10 to 0 is sorted first.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    // A reversed range works too: from 10 to 0, the value 7 gives -3 / -10 = 0.3. An empty range
    // shows as 0 instead of dividing by zero.
    return maxValue == minValue ? 0.f : (value_ - minValue) / (maxValue - minValue);
}

void Slider::setValue(float v, bool animate, bool notify) {
    v = clampValue(v);
    const bool changed = v != value_;
    value_ = v;
    to_ = normalizedValue();
    if (animate && animationSeconds > 0) {
        // Starting from what is on display lets a new value interrupt a running animation without
        // a jump.
        from_ = shown_;
        elapsed_ = 0;
    } else {
        from_ = to_;
        elapsed_ = animationSeconds;
        setShownFraction(to_);
    }
    // Compared after clamping and rounding, so a request that lands on the same value is silent.
    // It comes last so that listeners find the new state in place.
    if (changed && notify) onValueChanged.dispatch(value_);
}

void Slider::setShownFraction(float fraction) {
    shown_ = std::clamp(fraction, 0.f, 1.f);
    drawFill();
}

void Slider::drawFill() {
    if (!fill && !fillName_.empty()) fill = node().find(fillName_);
    Node* f = fill.get();
    if (!f) return;
    if (auto* image = f->component<Image>(); image && image->type == Image::Type::Filled) {
        image->fillAmount = shown_;
        return;
    }
    auto& rt = rectOf(*f);
    glm::vec2 hi = rt.anchorMax();
    // Only the far anchor on the fill's axis moves; 0.25 puts it a quarter of the way across the
    // parent.
    hi[direction == Direction::LeftToRight ? 0 : 1] = shown_;
    rt.setAnchors(rt.anchorMin(), hi);
}

void Slider::onUpdate(float) {
    if (!animating()) return;
    elapsed_ += clock().unscaledDeltaTime();
    const float t = std::min(1.f, elapsed_ / animationSeconds);
    // Quadratic ease out: at half time, 0.75 of the way, so 0.2 to 0.6 shows 0.5.
    const float eased = 1 - (1 - t) * (1 - t);
    setShownFraction(from_ + (to_ - from_) * eased);
    if (t >= 1) from_ = to_;
}

void Slider::valueFromPointer(glm::vec2 screenPoint) {
    auto* canvas = node().componentInParent<Canvas>();
    if (!canvas) return;
    auto& rt = rectOf(node());
    const glm::vec2 local = node().worldToLocalPoint(canvas->screenToWorld(screenPoint));
    const Rect r = rt.rect();
    const int axis = direction == Direction::LeftToRight ? 0 : 1;
    const float span = r.size()[axis];
    if (span <= 0) return;
    // On a rectangle from -100 to 100, a local 50 gives 0.75. It is not animated, so the fill
    // stays under the finger.
    setNormalizedValue(std::clamp((local[axis] - r.min[axis]) / span, 0.f, 1.f));
}

bool Slider::onPointerDown(const PointerData& data) {
    if (!interactable || !CanvasGroup::interactableAt(node())) return false;
    valueFromPointer(data.position);
    return true;
}

bool Slider::onBeginDrag(const PointerData& data) {
    if (!interactable || !CanvasGroup::interactableAt(node())) return false;
    valueFromPointer(data.position);
    return true;
}

void Slider::onDrag(const PointerData& data) { valueFromPointer(data.position); }

void Slider::load(const eng::Props& props) {
    minValue = props.get("min", minValue);
    maxValue = props.get("max", maxValue);
    wholeNumbers = props.get("wholeNumbers", wholeNumbers);
    interactable = props.get("interactable", interactable);
    animationSeconds = props.get("animationSeconds", animationSeconds);
    const auto d = props.get<std::string>("direction", "leftToRight");
    if (d == "leftToRight")
        direction = Direction::LeftToRight;
    else if (d == "bottomToTop")
        direction = Direction::BottomToTop;
    else
        props.fail("direction", "must be leftToRight or bottomToTop");
    fillName_ = props.get("fill", fillName_);
    // A template is whole before any load runs, so a named child must be there.
    if (!fillName_.empty() && !node().find(fillName_)) props.fail("fill", "names no child '" + fillName_ + "'");
    // The limits and wholeNumbers must be loaded by now, as clampValue uses them. Setting the
    // fields directly neither animates nor fires onValueChanged.
    value_ = clampValue(props.get("value", value_));
    shown_ = from_ = to_ = normalizedValue();
    elapsed_ = animationSeconds;
}

}  // namespace eng
