#include "core/ui/canvas_aspect_match.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/screen.hpp"

namespace quorbel::qarn::ui {

float CanvasAspectMatch::WideScreenScale(glm::vec2 screen, glm::vec2 reference) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.f;
    const float extra = (screen.x / screen.y) / (reference.x / reference.y);
    if (extra <= 1.f) return 1.f;
    return std::max(WIDE_SCREEN_FLOOR, 1.f / std::sqrt(extra));
}

void CanvasAspectMatch::Fit(eng::Canvas& canvas, glm::vec2 authored, glm::vec2 screen, float narrowMatch) {
    const bool wider = screen.x * authored.y > authored.x * screen.y;
    canvas.matchWidthOrHeight = wider ? 1.f : narrowMatch;
    // A larger reference draws the same layout smaller; anchors keep every element in its place.
    canvas.referenceResolution = authored / WideScreenScale(screen, authored);
}

void CanvasAspectMatch::apply() {
    auto* canvas = node().component<eng::Canvas>();
    const auto s = eng::screen().size();
    if (!canvas || s.x <= 0 || s.y <= 0) return;
    if (authored_.x <= 0) authored_ = canvas->referenceResolution;
    Fit(*canvas, authored_, s, 0.f);
}

}  // namespace quorbel::qarn::ui
