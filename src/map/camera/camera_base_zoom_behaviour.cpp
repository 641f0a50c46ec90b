/*
 * Turns zoom factors into orthographic sizes and back, relative to the size the camera had at
 * Init. The two run opposite ways: from a first size of 9.6, zoom 2 means size 4.8. ToZoom goes
 * through ChangeOrtho once or at each tween step, and GetCurrentZoom reads the result back from
 * the camera.
 */
#include "map/camera/camera_base_zoom_behaviour.hpp"

#include <algorithm>

#include "engine/anim/tweens.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/node.hpp"
#include "map/camera/map_camera_controller.hpp"

namespace quorbel::qarn::map {

void CameraBaseZoomBehaviour::Init(MapCameraController& controller, eng::Camera& camera) {
    BaseCameraBehaviour::Init(controller, camera);
    currentZoom_ = 1;
    startCameraOrthographicSize_ = camera.size;
    // MaxZoom gives the smallest size and MinZoom the largest: from 9.6, zooms of 0.5 to 2 allow
    // sizes 19.2 down to 4.8. Both must be positive and MinZoom no greater than MaxZoom, or the
    // clamp in ChangeOrtho gets reversed bounds.
    minOrtho_ = startCameraOrthographicSize_ / config().MaxZoom;
    maxOrtho_ = startCameraOrthographicSize_ / config().MinZoom;
}

float CameraBaseZoomBehaviour::GetCurrentZoom() const {
    auto* c = Camera();
    return c && c->size > 0 ? startCameraOrthographicSize_ / c->size : currentZoom_;
}

void CameraBaseZoomBehaviour::ChangeOrtho(float size, glm::vec2 centre) {
    auto* c = Camera();
    if (!c) return;
    const float old = c->size;
    c->size = std::clamp(size, minOrtho_, maxOrtho_);
    const float now = c->size;
    // Worked out from the clamped size, so the callback hears the zoom reached, not the one asked
    // for.
    currentZoom_ = startCameraOrthographicSize_ / now;
    glm::vec2 p = c->node().position();
    p -= (centre - p) * (now - old) / now;
    c->node().setPosition(p);
    if (callbackZoomChange) callbackZoomChange(currentZoom_);
}

void CameraBaseZoomBehaviour::ToZoom(float zoom, bool animated, float duration, eng::Ease ease,
                                     std::function<void()> callback) {
    auto* c = Camera();
    // Zero would divide by zero below. A refused call leaves a running zoom alone and never calls
    // the callback.
    if (!c || zoom <= 0) return;
    // Two live tweens would both write the camera's size.
    zoomTweener_.kill();
    // Scripted zooms keep the controller's own point (the camera's) in place.
    if (!animated) {
        ChangeOrtho(startCameraOrthographicSize_ / zoom, cameraPosition());
        if (callback) callback();
        return;
    }
    if (duration <= 0) duration = config().ZoomAnimationDuration;
    eng::Handle<CameraBaseZoomBehaviour> self(this);
    zoomTweener_ = eng::tween::value(c->size, startCameraOrthographicSize_ / zoom, duration,
                                     [self](float v) {
                                         // The centre is read anew at each step, which makes the
                                         // shift in ChangeOrtho zero even while a scripted move
                                         // carries the camera along.
                                         if (auto* s = self.get()) s->ChangeOrtho(v, s->cameraPosition());
                                     })
                       .setEase(ease == eng::Ease::Unset ? eng::Ease::OutQuad : ease)
                       .link(*this)
                       .onComplete([done = std::move(callback)] {
                           if (done) done();
                       });
}

}  // namespace quorbel::qarn::map
