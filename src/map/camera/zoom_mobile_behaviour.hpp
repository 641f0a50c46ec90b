#pragma once
// The two-finger pinch: spreading the fingers zooms in about the point between them, which stays
// under the fingers. Not available while the tutorial holds the camera.

#include <glm/vec2.hpp>

#include "map/camera/camera_base_zoom_behaviour.hpp"

namespace quorbel::qarn::map {

/// Zooms the map camera with two fingers.
class ZoomMobileBehaviour : public CameraBaseZoomBehaviour {
public:
    bool IsAvailable() const override;
    void TouchBegan() override;
    void TouchMoved() override;

private:
    void measure();

    float distance_ = 0;
    glm::vec2 center_{0, 0};
};

}  // namespace quorbel::qarn::map
