#pragma once
// Lets a portrait interface stay whole on a screen wider than its reference: on such a screen
// (a tablet, a landscape window) the canvas scales with the height, on a narrower one with the
// width, so the layout never grows past the screen's height, and a tablet draws it as large as
// its height allows. It follows resizes.

#include <glm/vec2.hpp>

#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::ui {

class CanvasAspectMatch : public eng::Component {
public:
    /// The canvas's width-or-height match on a screen of this size for a layout at `reference`:
    /// 1 (the height) on a screen wider than the reference, else `narrowMatch`.
    static float MatchFor(glm::vec2 screen, glm::vec2 reference, float narrowMatch);

    /// Sets the canvas's match for the screen.
    static void Fit(eng::Canvas& canvas, glm::vec2 screen, float narrowMatch);

protected:
    void onStart() override { apply(); }
    void onLateUpdate(float) override { apply(); }

private:
    void apply();
};

}  // namespace quorbel::qarn::ui
