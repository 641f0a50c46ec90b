#pragma once
// The one-finger pan of the map camera: the map follows the finger, smoothed, and glides on after
// a fast lift, slowing by the tuning's inertia each frame. Switched off, it neither smooths nor
// glides; scripted moves (ToPosition) run whatever its state.

#include <glm/vec2.hpp>

#include <functional>

#include "engine/anim/ease.hpp"
#include "engine/anim/tween.hpp"
#include "map/camera/base_camera_behaviour.hpp"

namespace quorbel::qarn::map {

/// Pans the camera with one finger and performs the controller's scripted moves.
class CameraMoveBehaviour : public BaseCameraBehaviour {
public:
    std::function<void(glm::vec2)> moveCallback;
    std::function<void()> moveEndCallback;

    bool IsAvailable() const override { return touchCount() == 1; }
    void TouchBegan() override;
    void TouchMoved() override;

    /// At once: sets the camera and reports the move. Animated: a tween that reports every step
    /// and, when it ends unkilled, the move's end.
    void ToPosition(glm::vec2 position, bool animated, float duration, eng::Ease ease);
    /// Stops a scripted move where it stands; its end is never reported.
    void StopMove();
    bool isGliding() const;

protected:
    void onDisable() override;
    void onUpdate(float dt) override;
    void onLateUpdate(float dt) override;

private:
    void setCamera(glm::vec2 position);

    glm::vec2 prevPosition_{0, 0}, moveDirection_{0, 0}, cameraTargetPosition_{0, 0}, velocity_{0, 0};
    eng::Tween moveTweener_;
};

}  // namespace quorbel::qarn::map
