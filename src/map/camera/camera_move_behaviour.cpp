/*
 * Moves the camera by a smoothed pan, a glide or a scripted tween, all through setCamera. With one
 * finger down, TouchMoved shifts the target, onUpdate measures the finger's step and onLateUpdate
 * draws the camera towards the target. TouchMoved and onUpdate share prevPosition_, so a step must
 * reach TouchMoved before onUpdate advances that point, or the target does not move. After the
 * lift the last measured step drives the glide.
 */
#include "map/camera/camera_move_behaviour.hpp"

#include <glm/geometric.hpp>

#include <algorithm>

#include "engine/anim/tweens.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/node.hpp"
#include "map/camera/map_camera_controller.hpp"

namespace quorbel::qarn::map {
namespace {

/// Critically damped approach of `current` to `target` (the classic smooth-damp step).
glm::vec2 smoothDamp(glm::vec2 current, glm::vec2 target, glm::vec2& velocity, float smoothTime, float maxSpeed,
                     float dt) {
    // Keeps omega finite when the smooth time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    glm::vec2 change = current - target;
    // Limits the distance left to cover, and so the speed: 10 units a second over 0.1 s allows 1
    // unit.
    const float maxChange = maxSpeed * smoothTime;
    if (glm::length(change) > maxChange) change = glm::normalize(change) * maxChange;
    const glm::vec2 goal = current - change;
    const glm::vec2 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    // From 0 to 1 at rest, with smoothTime 0.1, dt 0.016 and no speed limit reached: omega is 20,
    // x 0.32, exp about 0.726, so the first step ends near 0.04 and velocity near 4.6.
    glm::vec2 out = goal + (change + temp) * exp;
    // A positive product means the step went past the real target; it then lands on it and
    // velocity becomes zero.
    if (glm::dot(target - current, out - target) > 0) {
        out = target;
        velocity = (out - target) / std::max(dt, 1e-6f);
    }
    return out;
}

}  // namespace

void CameraMoveBehaviour::TouchBegan() {
    // Starting from where the camera stands keeps the pan from heading for an old target.
    cameraTargetPosition_ = cameraPosition();
    prevPosition_ = ConvertToWorldPoint(GetTouchPosition(0));
    velocity_ = {0, 0};
    moveDirection_ = {0, 0};
}

void CameraMoveBehaviour::TouchMoved() {
    // Previous minus current: a finger moving 0.5 to the right shifts the target 0.5 to the left,
    // so the map goes with the finger.
    cameraTargetPosition_ += prevPosition_ - ConvertToWorldPoint(GetTouchPosition(0));
}

// Otherwise a glide cut short would resume once the pan is switched on again.
void CameraMoveBehaviour::onDisable() { moveDirection_ = {0, 0}; }

void CameraMoveBehaviour::onUpdate(float) {
    if (!Camera()) return;
    if (touchCount() > 0) {
        // Only a single finger pans; a pinch leaves nothing to glide on.
        if (touchCount() != 1) {
            moveDirection_ = {0, 0};
            return;
        }
        const glm::vec2 current = ConvertToWorldPoint(GetTouchPosition(0));
        // Overwritten each frame, so a finger that rests before lifting leaves zero and no glide.
        moveDirection_ = prevPosition_ - current;
        if (glm::length(moveDirection_) > config().MaxMoveSpeed)
            moveDirection_ = glm::normalize(moveDirection_) * config().MaxMoveSpeed;
        prevPosition_ = current;
    } else if (isGliding()) {
        // With an inertia of 0.5 a last step of 0.1 glides 0.1, 0.05 and 0.025, then ends as
        // 0.0125 is under the threshold in isGliding.
        setCamera(cameraPosition() + moveDirection_);
        moveDirection_ *= config().InertiaKoef;
    }
}

void CameraMoveBehaviour::onLateUpdate(float dt) {
    if (!Camera() || touchCount() != 1) return;
    setCamera(smoothDamp(cameraPosition(), cameraTargetPosition_, velocity_, config().SmoothTime, config().MaxMoveSpeed,
                         std::max(dt, 1e-4f)));
}

bool CameraMoveBehaviour::isGliding() const { return touchCount() == 0 && glm::length(moveDirection_) > 0.02f; }

void CameraMoveBehaviour::setCamera(glm::vec2 position) {
    auto* c = Camera();
    if (!c) return;
    c->node().setPosition(position);
    if (moveCallback) moveCallback(position);
}

void CameraMoveBehaviour::StopMove() {
    moveTweener_.kill();
    moveDirection_ = {0, 0};
}

void CameraMoveBehaviour::ToPosition(glm::vec2 position, bool animated, float duration, eng::Ease ease) {
    if (!Camera()) return;
    // A leftover glide or an older tween would move the camera against the new one.
    StopMove();
    if (!animated) {
        // A jump reports the move but not a move end.
        setCamera(position);
        return;
    }
    if (duration <= 0) duration = config().MoveAnimationDuration;
    eng::Handle<CameraMoveBehaviour> self(this);
    // Tied to the controller, not to this component: the tutorial switches the pan off but its
    // scripted moves still run.
    auto* owner = cameraController_.get();
    moveTweener_ = eng::tween::value(cameraPosition(), position, duration,
                                     [self](glm::vec2 v) {
                                         if (auto* s = self.get()) s->setCamera(v);
                                     })
                       .setEase(ease == eng::Ease::Unset ? eng::Ease::OutQuad : ease)
                       .onComplete([self] {
                           if (auto* s = self.get(); s && s->moveEndCallback) s->moveEndCallback();
                       });
    if (owner) moveTweener_.link(*owner);
}

}  // namespace quorbel::qarn::map
