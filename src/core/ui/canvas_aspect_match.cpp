/*
 * Chooses whether a canvas scales by width or height by comparing its shape with the screen's;
 * apply() handles its own node's canvas, while ResolutionChecker calls Fit with a narrow match of
 * its own.
 */
#include "core/ui/canvas_aspect_match.hpp"

#include "engine/scene/node.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/screen.hpp"

namespace quorbel::qarn::ui {

float CanvasAspectMatch::MatchFor(glm::vec2 screen, glm::vec2 reference, float narrowMatch) {
    // Cross-multiplying avoids a division: 1200x1600 against 1080x1920 gives 2304000 > 1728000, so
    // 1. Equal shapes count as narrow.
    const bool wider = screen.x * reference.y > reference.x * screen.y;
    return wider ? 1.f : narrowMatch;
}

void CanvasAspectMatch::Fit(eng::Canvas& canvas, glm::vec2 screen, float narrowMatch) {
    canvas.matchWidthOrHeight = MatchFor(screen, canvas.referenceResolution, narrowMatch);
}

void CanvasAspectMatch::apply() {
    auto* canvas = node().component<eng::Canvas>();
    const auto s = eng::screen().size();
    if (!canvas || s.x <= 0 || s.y <= 0) return;
    Fit(*canvas, s, 0.f);
}

}  // namespace quorbel::qarn::ui
