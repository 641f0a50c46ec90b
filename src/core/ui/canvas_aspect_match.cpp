#include "core/ui/canvas_aspect_match.hpp"

#include "engine/scene/node.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/screen.hpp"

namespace quorbel::qarn::ui {

void CanvasAspectMatch::apply() {
    auto* canvas = node().component<eng::Canvas>();
    const auto s = eng::screen().size();
    if (!canvas || s.x <= 0 || s.y <= 0) return;
    const auto ref = canvas->referenceResolution;
    const bool wider = s.x * ref.y > ref.x * s.y;
    canvas->matchWidthOrHeight = wider ? 1.f : 0.f;
}

}  // namespace quorbel::qarn::ui
