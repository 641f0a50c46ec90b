#pragma once
// The zoom of the map camera, shared by the pinch and the wheel. Every zoom ends in ChangeOrtho:
// the size stays within the tuning's zoom range and the given world point stays where it was on
// screen; the new zoom factor is reported after each change.

#include <glm/vec2.hpp>

#include <functional>

#include "engine/anim/ease.hpp"
#include "engine/anim/tween.hpp"
#include "map/camera/base_camera_behaviour.hpp"

namespace quorbel::qarn::map {

/// Zoom factor = the camera's first size over its current size; 1 is the map as authored.
class CameraBaseZoomBehaviour : public BaseCameraBehaviour {
public:
    std::function<void(float)> callbackZoomChange;

    void Init(MapCameraController& controller, eng::Camera& camera) override;
    void ChangeOrtho(float size, glm::vec2 centre);
    void ToZoom(float zoom, bool animated, float duration, eng::Ease ease, std::function<void()> callback = nullptr);
    /// Read from the camera, so the pinch and the wheel always agree.
    float GetCurrentZoom() const;
    bool isZooming() const { return zoomTweener_.active(); }

private:
    float startCameraOrthographicSize_ = 9.6f, minOrtho_ = 1, maxOrtho_ = 20, currentZoom_ = 1;
    eng::Tween zoomTweener_;
};

}  // namespace quorbel::qarn::map
