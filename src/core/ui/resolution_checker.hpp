#pragma once
// Fits the interface's scaling to the device: a tablet takes its own width-or-height match, a
// phone another; a screen wider than the layout's reference always scales with the height, so
// the layout never runs past the screen (CanvasAspectMatch). Applied when it starts and again
// when the screen's size changes.

#include <glm/vec2.hpp>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::ui {

class ResolutionChecker : public eng::Component {
public:
    /// Reference points per inch: the device's density counts pixels per such point.
    static constexpr float POINTS_PER_INCH = 160.f;

    float _tabletMatchWidthOrHeight = 1.f;
    float _phoneMatchWidthOrHeight = 0.f;
    float _diagonalTabletInches = 7.f;

    void load(const eng::Props& props) override;
    /// A diagonal above `diagonalTabletInches` on a screen whose long side is less than twice
    /// its short side (whole multiples).
    static bool IsTablet(glm::vec2 pixels, float dpi, float diagonalTabletInches);
    bool IsTablet() const;

protected:
    void onStart() override { apply(); }
    void onLateUpdate(float) override;

private:
    void apply();
    eng::Handle<eng::Canvas> _canvasScaler;
    glm::vec2 applied_{0, 0};
};

}  // namespace quorbel::qarn::ui
