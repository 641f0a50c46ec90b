#pragma once
// Lets a portrait interface stay whole on a screen wider than its reference: on such a screen
// the canvas scales with the height, on a narrower one with the width, so the layout never
// grows past the screen's height. On a screen much wider than the reference (a tablet) the
// interface is drawn a little smaller as well, so that the bands it leaves to the board and the
// map grow and the board can use more of the width. It follows resizes.

#include <glm/vec2.hpp>

#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::ui {

class CanvasAspectMatch : public eng::Component {
public:
    /// The interface's size factor on a screen of this size for a layout at `reference`: 1 up to
    /// the reference's aspect, shrinking with the square root of the extra width, never below
    /// `WIDE_SCREEN_FLOOR`.
    static float WideScreenScale(glm::vec2 screen, glm::vec2 reference);
    static constexpr float WIDE_SCREEN_FLOOR = 0.85f;

    /// Sets the canvas's match and reference resolution for the screen; `authored` is the
    /// reference the layout was drawn at.
    static void Fit(eng::Canvas& canvas, glm::vec2 authored, glm::vec2 screen, float narrowMatch);

protected:
    void onStart() override { apply(); }
    void onLateUpdate(float) override { apply(); }

private:
    void apply();
    glm::vec2 authored_{0, 0};
};

}  // namespace quorbel::qarn::ui
