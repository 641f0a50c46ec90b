#pragma once
// A value between a minimum and a maximum shown as a fill: a progress bar, or a slider the
// player can drag when interactable. The fill is a child image: a filled image gets its fill
// amount, any other its right (or top) anchor. setValue can animate the shown fill towards
// the new value over animationSeconds (ease out); the value itself changes at once and
// onValueChanged reports it. setShownFraction draws a fraction unrelated to the value.

#include <string>

#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/event.hpp"
#include "engine/ui/pointer_listener.hpp"

namespace eng {

class Node;

class Slider : public Component, public PointerListener {
public:
    enum class Direction { LeftToRight, BottomToTop };

    Event<float> onValueChanged;
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = false;
    float animationSeconds = 0.3f;
    Direction direction = Direction::LeftToRight;
    Handle<Node> fill;

    float value() const { return value_; }
    float normalizedValue() const;
    void setValue(float value, bool animate = false, bool notify = true);
    void setNormalizedValue(float t, bool animate = false) { setValue(minValue + (maxValue - minValue) * t, animate); }
    /// The fraction the fill shows now (mid-animation, or as set).
    float shownFraction() const { return shown_; }
    void setShownFraction(float fraction);
    bool animating() const { return from_ != to_ && elapsed_ < animationSeconds; }

    bool onPointerDown(const PointerData& data) override;
    bool onBeginDrag(const PointerData& data) override;
    void onDrag(const PointerData& data) override;

    void load(const eng::Props& props) override;

protected:
    void onEnable() override { drawFill(); }
    void onStart() override { drawFill(); }  // a fill made after this component is found now
    void onUpdate(float dt) override;

private:
    float clampValue(float v) const;
    void valueFromPointer(glm::vec2 screen);
    void drawFill();

    float value_ = 0;
    float shown_ = 0, from_ = 0, to_ = 0, elapsed_ = 0;
    std::string fillName_;
};

}  // namespace eng
