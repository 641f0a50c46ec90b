/*
 * Turns pointer events into clicks and long taps, and animates the pressed look. Pointer handlers
 * set the pressed state and restart the release progress; onUpdate times the long tap and advances
 * that progress, and applyLook derives tint and scale from both. The node's own scale is saved
 * when the button leaves rest and put back when it returns or is disabled.
 */
#include "engine/ui/button.hpp"

#include <algorithm>

#include "engine/core/clock.hpp"
#include "engine/core/json_types.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"

namespace eng {

bool Button::isInteractable() const { return interactable && CanvasGroup::interactableAt(node()); }

Graphic* Button::target() const { return node().component<Graphic>(); }

void Button::applyLook() {
    if (auto* g = target()) g->tint = !isInteractable() ? disabledTint : pressed_ ? pressedTint : normalTint;
    if (!scaled_) {
        // Saved only while at rest: saving again during the spring back would take a shrunken
        // scale as the rest scale, and repeated presses would keep shrinking the button.
        restScale_ = node().scale();
        scaled_ = pressed_ || release_ < 1;
        if (!scaled_) return;
    }
    // Back from the pressed scale with an ease-out, then rest.
    const float t = pressed_ ? 0 : release_;
    // Halfway through, t = 0.5 eases to 0.75, so a pressedScale of 0.92 gives 0.98.
    const float eased = 1 - (1 - t) * (1 - t);
    const float k = pressedScale + (1 - pressedScale) * eased;
    node().setScale(restScale_ * k);
    if (!pressed_ && release_ >= 1) scaled_ = false;
}

bool Button::onPointerDown(const PointerData&) {
    // pressed_ stays false here, so the matching onPointerUp does nothing either.
    if (!isInteractable()) return true;
    pressed_ = true;
    longFired_ = false;
    pressedFor_ = 0;
    applyLook();
    return true;
}

void Button::onPointerUp(const PointerData&) {
    if (!pressed_) return;
    pressed_ = false;
    release_ = 0;
    applyLook();
}

bool Button::onPointerClick(const PointerData&) {
    // The release after a long tap is swallowed once, and the flag cleared for the next one.
    if (longFired_) {
        longFired_ = false;
        return true;
    }
    if (isInteractable()) clicked();
    return true;
}

void Button::click() {
    if (isInteractable()) clicked();
}

void Button::clicked() { onClick.dispatch(); }

void Button::onUpdate(float) {
    // Real time: a paused game (time scale 0) still has working buttons.
    const float dt = clock().unscaledDeltaTime();
    if (pressed_ && !longFired_ && !onLongTap.empty()) {
        pressedFor_ += dt;
        if (pressedFor_ >= longTapSeconds) {
            // Set before dispatching, and nothing is touched afterwards, because the handler may
            // destroy this button.
            longFired_ = true;
            onLongTap.dispatch();
            return;
        }
    }
    if (!pressed_ && release_ < 1) {
        // A zero or negative duration ends the animation at once instead of dividing by it.
        release_ = clickSeconds > 0 ? std::min(1.f, release_ + dt / clickSeconds) : 1.f;
        applyLook();
    } else if (auto* g = target()) {
        // Refreshed on each update, since a canvas group above can change interactability without
        // calling this button.
        g->tint = !isInteractable() ? disabledTint : pressed_ ? pressedTint : normalTint;
    }
}

void Button::onEnable() { applyLook(); }

void Button::onDisable() {
    pressed_ = false;
    // Put back at once, so the next onEnable doesn't find a half-sprung scale.
    if (scaled_) node().setScale(restScale_);
    scaled_ = false;
    release_ = 1;
    if (auto* g = target()) g->tint = normalTint;
}

void Button::load(const eng::Props& props) {
    interactable = props.get("interactable", interactable);
    pressedScale = props.get("pressedScale", pressedScale);
    clickSeconds = props.get("clickSeconds", clickSeconds);
    longTapSeconds = props.get("longTapSeconds", longTapSeconds);
    pressedTint = props.get("pressedTint", pressedTint);
    disabledTint = props.get("disabledTint", disabledTint);
}

}  // namespace eng
