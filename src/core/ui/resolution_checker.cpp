/*
 * Sets how a canvas scales from the kind of screen it is on, telling a tablet by its diagonal in
 * inches and its shape. The late update compares the screen size with the last one handled and
 * calls apply() only on a change, which passes the tablet or phone match to
 * CanvasAspectMatch::Fit.
 */
#include "core/ui/resolution_checker.hpp"

#include <algorithm>
#include <cmath>

#include "core/ui/canvas_aspect_match.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/screen.hpp"
#include "platform/services.hpp"

namespace quorbel::qarn::ui {

void ResolutionChecker::load(const eng::Props& props) {
    _canvasScaler = &eng::bindChild<eng::Canvas>(node(), props.get<std::string>("canvas", ""));
    _tabletMatchWidthOrHeight = props.get<float>("tabletMatchWidthOrHeight", _tabletMatchWidthOrHeight);
    _phoneMatchWidthOrHeight = props.get<float>("phoneMatchWidthOrHeight", _phoneMatchWidthOrHeight);
    _diagonalTabletInches = props.get<float>("diagonalTabletInches", _diagonalTabletInches);
    for (float match : {_tabletMatchWidthOrHeight, _phoneMatchWidthOrHeight})
        if (match < 0.f || match > 1.f) props.fail("tabletMatchWidthOrHeight", "matches lie between 0 and 1");
}

bool ResolutionChecker::IsTablet(glm::vec2 pixels, float dpi, float diagonalTabletInches) {
    const int w = static_cast<int>(pixels.x), h = static_cast<int>(pixels.y);
    const int longSide = std::max(w, h), shortSide = std::min(w, h);
    if (shortSide <= 0 || dpi <= 0.f) return false;
    // Integer division, so the later test means a ratio under 2:1: 2732x2048 gives 1, 2400x1080
    // gives 2 and is never a tablet.
    const int aspect = longSide / shortSide;
    // Pixels over dots per inch: 2048x2732 at 264 is about 12.9 inches.
    const float diagonal = std::hypot(static_cast<float>(w) / dpi, static_cast<float>(h) / dpi);
    return diagonal > diagonalTabletInches && aspect < 2;
}

bool ResolutionChecker::IsTablet() const {
    const float dpi = platform::services().device().density() * POINTS_PER_INCH;
    return IsTablet(eng::screen().size(), dpi, _diagonalTabletInches);
}

void ResolutionChecker::onLateUpdate(float) {
    if (eng::screen().size() != applied_) apply();
}

void ResolutionChecker::apply() {
    auto* canvas = _canvasScaler.get();
    const auto s = eng::screen().size();
    // Recorded before the early return, so an empty screen or absent canvas is not retried until
    // the size changes again.
    applied_ = s;
    if (!canvas || s.x <= 0 || s.y <= 0) return;
    // The chosen match counts only on screens no wider than the canvas's reference; wider ones get
    // 1 either way.
    CanvasAspectMatch::Fit(*canvas, s, IsTablet() ? _tabletMatchWidthOrHeight : _phoneMatchWidthOrHeight);
}

}  // namespace quorbel::qarn::ui
