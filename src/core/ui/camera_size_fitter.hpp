#pragma once
// Fits the board camera to the board on narrow screens: at an aspect of 0.59 or wider the camera
// keeps its authored size; narrower, it widens so the board and its margins fit the width, and
// offset() tells the panels how much (7.11 over the new size; 0 until the fit has run).

#include <string>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::ui {

class CameraSizeFitter : public eng::Component {
public:
    static constexpr float targetCameraSize = 7.11f;
    static constexpr float screenRatioThreshold = 0.59f;
    static float offset();
    static void resetOffset();

    /// The board's width in world units (the board rectangle) and the margin beside it.
    float fieldWidth = 7.f;
    float widthOffset = 0.6f;
    float currentCameraSize = 0;

    void load(const eng::Props& props) override;
    void FitCameraSize();
    void SetCameraSizeByFieldWidth(float aspect);

protected:
    void onStart() override;

private:
    std::string cameraName_;
    eng::Handle<eng::Camera> _camera;
};

}  // namespace quorbel::qarn::ui
