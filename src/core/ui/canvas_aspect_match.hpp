#pragma once
// Lets a portrait interface stay whole on a screen wider than its reference: on such a screen
// the canvas scales with the height, on a narrower one with the width, so the layout never
// grows past the screen's height. It follows resizes.

#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::ui {

class CanvasAspectMatch : public eng::Component {
protected:
    void onStart() override { apply(); }
    void onLateUpdate(float) override { apply(); }

private:
    void apply();
};

}  // namespace quorbel::qarn::ui
