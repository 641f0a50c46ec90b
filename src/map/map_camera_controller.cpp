/*
 * Turns finger, wheel and scripted input into movement and zoom of one camera, kept within a
 * border. Signals heard while enabled fill a table of tracked fingers. One finger shifts a target
 * that the late update eases the camera towards, two fingers change the camera's size directly,
 * and a released drag carries on as a decaying glide. Scripted moves and zooms go through the same
 * clamped setters, at once or as tweens. `Init` must come first, since the border and zoom limits
 * are taken from it and most methods do nothing without a camera.
 */
#include "map/map_camera_controller.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "core/app_info.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/input/fingers.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/screen.hpp"
#include "map/map.hpp"
#include "meta/meta_signals.hpp"
#include "tutorial/tutorial_signals.hpp"

namespace quorbel::qarn::map {
namespace {

/// Critically damped approach of `current` to `target` (the classic smooth-damp step).
glm::vec2 smoothDamp(glm::vec2 current, glm::vec2 target, glm::vec2& velocity, float smoothTime, float maxSpeed,
                     float dt) {
    // The floor keeps `omega` finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    glm::vec2 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    // Only the distance is capped here. `goal` then lies on the way to the target, so a far target
    // pulls no harder than one at `maxChange`.
    if (glm::length(change) > maxChange) change = glm::normalize(change) * maxChange;
    const glm::vec2 goal = current - change;
    const glm::vec2 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    glm::vec2 out = goal + (change + temp) * exp;
    // A positive dot product means the step has passed the real target. It then lands exactly on
    // it, and the velocity becomes zero because `out` was just set to `target`.
    if (glm::dot(target - current, out - target) > 0) {
        out = target;
        velocity = (out - target) / std::max(dt, 1e-6f);
    }
    return out;
}

}  // namespace

void MapCameraController::Init(eng::Camera& camera, eng::Rect border) {
    camera_ = &camera;
    border_ = border;
    startSize_ = camera.size;
    // Zoom is the start size divided by the current size, so the largest zoom gives the smallest
    // size. A start size of 10 and a `MaxZoom` of 2 allow sizes down to 5.
    minOrtho_ = startSize_ / tuning.MaxZoom;
    maxOrtho_ = startSize_ / tuning.MinZoom;
    currentZoom_ = 1;
    target_ = position();
}

void MapCameraController::setMap(Map& map) { map_ = &map; }

void MapCameraController::ToCenter(const std::string& textId, bool animated, float duration, eng::Ease ease) {
    auto* map = map_.get();
    if (!map) return;
    // A standing element's actual place wins over its layout record. With neither, the camera
    // stays where it is.
    if (auto* element = map->GetMapElement(textId)) {
        ToPosition(element->worldPosition(), animated, duration, ease);
        return;
    }
    if (const auto* record = map->MapConfig().find(textId)) ToPosition(record->Position, animated, duration, ease);
}

glm::vec2 MapCameraController::position() const {
    auto* c = camera_.get();
    return c ? c->node().position() : glm::vec2(0);
}

void MapCameraController::onEnable() {
    signals::MapCameraControllerSetSignal::dispatch(this);
    // A finger that starts over the UI never enters `touches_`, so the `contains` checks below
    // also ignore its moves and its release.
    listen<eng::FingerDownSignal>([this](const eng::Finger& f) {
        if (!f.startedOverUi) pointerDown(f.index, f.screen);
    });
    listen<eng::FingerUpdateSignal>([this](const eng::Finger& f) {
        if (!f.down && !f.up && touches_.contains(f.index)) pointerMove(f.index, f.screen);
    });
    listen<eng::FingerUpSignal>([this](const eng::Finger& f) {
        if (touches_.contains(f.index)) pointerUp(f.index, f.screen);
    });
    listen<eng::WheelSignal>([this](const glm::vec2& at, const float& delta) { wheel(at, delta); });
    listen<signals::MapCameraToElementSignal>(
        [this](const std::string& textId) { ToCenter(textId, true, 0, eng::Ease::Linear); });
    // Each return to the map starts at zoom 1, unless a zoom tween is already running.
    if (camera_ && !zoomTween_.active()) ToZoom(1, false, 0, eng::Ease::Linear);
}

// A finger still held now is forgotten, so its later updates are ignored until it goes down again.
void MapCameraController::onDisable() {
    touches_.clear();
    moveDirection_ = {0, 0};
}

// ---- fingers

glm::vec2 MapCameraController::toWorldScale(glm::vec2 screen) const {
    // Scales lengths without adding the camera's place, so a drag measured this way is not
    // disturbed by the camera moving under it. With size 10 and a screen 2000 high, 100 pixels
    // make 1 world unit.
    auto* c = camera_.get();
    const float h = std::max(1.0f, eng::screen().size().y);
    return c ? screen * (2.0f * c->size / h) : screen;
}

glm::vec2 MapCameraController::toWorld(glm::vec2 screen) const {
    auto* c = camera_.get();
    return c ? c->screenToWorld(screen) : screen;
}

glm::vec2 MapCameraController::touch(std::size_t index) const {
    if (index >= touches_.size()) return {0, 0};
    auto it = touches_.begin();
    std::advance(it, static_cast<std::ptrdiff_t>(index));
    return it->second;
}

void MapCameraController::pointerDown(int finger, glm::vec2 screen) {
    touches_[finger] = screen;
    touchBegan();
}

void MapCameraController::pointerMove(int finger, glm::vec2 screen) {
    if (auto it = touches_.find(finger); it != touches_.end()) it->second = screen;
    touchMoved();
}

void MapCameraController::pointerUp(int finger, glm::vec2 screen) {
    if (auto it = touches_.find(finger); it != touches_.end()) it->second = screen;
    touchEnded();
    // The finger is erased only after `touchEnded`, which needs to count it. The second
    // `touchBegan` restarts the pan from the finger that is left, so going from two fingers to one
    // causes no jump; with none left it does nothing, and the glide direction survives.
    if (touches_.erase(finger)) touchBegan();
}

void MapCameraController::touchBegan() {
    const auto n = touches_.size();
    if (n == 1) {
        // pan and tap
        target_ = position();
        prev_ = toWorldScale(touch(0));
        velocity_ = {0, 0};
        moveDirection_ = {0, 0};
        tapStart_ = touch(0);
    } else if (n == 2 && !AppInfo::GetIsCameraMoveAndZoomBlockedByTutorial()) {
        const glm::vec2 a = toWorld(touch(0)), b = toWorld(touch(1));
        distance_ = glm::distance(a, b);
        centre_ = (a + b) * 0.5f;
    }
}

void MapCameraController::touchMoved() {
    const auto n = touches_.size();
    if (n == 1) {
        // The camera goes against the finger, so the map follows it. `prev_` is advanced in
        // `onUpdate`, not here.
        target_ += prev_ - toWorldScale(touch(0));
    } else if (n == 2 && !AppInfo::GetIsCameraMoveAndZoomBlockedByTutorial()) {
        auto* c = camera_.get();
        if (!c) return;
        const glm::vec2 a = toWorld(touch(0)), b = toWorld(touch(1));
        const float d = glm::distance(a, b);
        const glm::vec2 centre = (a + b) * 0.5f;
        // Spreading the fingers shrinks the size, which zooms in: from 4 to 5 units apart, a size
        // of 10 becomes 9.
        changeOrtho(c->size + (distance_ - d), centre);
        // Keep the point between the fingers under them.
        c->node().setPosition(c->node().position() + (centre_ - centre));
        clampToBorder();
        // The camera has just changed size and place, so the same screen points now map to other
        // world points. The next move must be compared with these, not with `a` and `b`.
        const glm::vec2 a2 = toWorld(touch(0)), b2 = toWorld(touch(1));
        distance_ = glm::distance(a2, b2);
        centre_ = (a2 + b2) * 0.5f;
    }
}

void MapCameraController::touchEnded() {
    if (touches_.size() != 1) return;
    // Only the distance between start and end counts, in screen units, and the tap is reported
    // where the finger went down.
    if (glm::distance(tapStart_, touch(0)) < tuning.ScreenMoveErrorForTap) TapEvent.dispatch(tapStart_);
}

void MapCameraController::wheel(glm::vec2 screen, float delta) {
    auto* c = camera_.get();
    if (!c || delta == 0 || !isActiveAndEnabled()) return;
    // A positive delta enlarges the view, so it zooms out.
    changeOrtho(c->size + delta, toWorld(screen));
}

// ---- per frame

void MapCameraController::onUpdate(float) {
    if (!moveEnabled_ || !camera_) return;
    if (!touches_.empty()) {
        if (touches_.size() != 1) {
            moveDirection_ = {0, 0};
            return;
        }
        const glm::vec2 current = toWorldScale(touch(0));
        // This only records the last step for the glide; `onLateUpdate` moves the camera during a
        // drag. A finger held still for an update before release records zero and leaves no glide.
        moveDirection_ = prev_ - current;
        if (glm::length(moveDirection_) > tuning.MaxMoveSpeed)
            moveDirection_ = glm::normalize(moveDirection_) * tuning.MaxMoveSpeed;
        prev_ = current;
    } else if (glm::length(moveDirection_) > 0.02f) {
        // The glide works per update and ignores the frame time. With an `InertiaKoef` of 0.5, a
        // step of 0.1 is followed by 0.05 and 0.025, then stops at 0.0125, below the threshold.
        setCamera(position() + moveDirection_, true);
        moveDirection_ *= tuning.InertiaKoef;
    }
}

void MapCameraController::onLateUpdate(float dt) {
    if (!moveEnabled_ || !camera_ || touches_.size() != 1) return;
    setCamera(smoothDamp(position(), target_, velocity_, tuning.SmoothTime, tuning.MaxMoveSpeed, std::max(dt, 1e-4f)),
              true);
}

// Uses the same threshold as `onUpdate`; the two must change together.
bool MapCameraController::isGliding() const { return touches_.empty() && glm::length(moveDirection_) > 0.02f; }

// ---- moves and zooms

void MapCameraController::setCamera(glm::vec2 p, bool raiseMove) {
    auto* c = camera_.get();
    if (!c) return;
    c->node().setPosition(p);
    if (raiseMove) {
        // Clamping comes before the event, so listeners get the place the camera really took.
        clampToBorder();
        MoveEvent.dispatch(position());
    }
}

void MapCameraController::clampToBorder() {
    auto* c = camera_.get();
    if (!c) return;
    const glm::vec2 screen = eng::screen().size();
    // The camera's size is half the visible height, so `w` is half the visible width. The fixed
    // ratio serves only when the screen has no height.
    const float h = c->size, w = c->size * (screen.y > 0 ? screen.x / screen.y : 0.5625f);
    // When the view is larger than the border, the two limits swap places, and `std::clamp`
    // requires them in order. With a border from 0 to 10 and a half width of 6, they are 6 and 4,
    // and x is kept between 4 and 6.
    auto clamp = [](float v, float a, float b) { return std::clamp(v, std::min(a, b), std::max(a, b)); };
    glm::vec2 p = c->node().position();
    p.x = clamp(p.x, border_.min.x + w, border_.max.x - w);
    p.y = clamp(p.y, border_.min.y + h, border_.max.y - h);
    c->node().setPosition(p);
}

void MapCameraController::changeOrtho(float size, glm::vec2 centre) {
    auto* c = camera_.get();
    if (!c) return;
    const float old = c->size;
    c->size = std::clamp(size, minOrtho_, maxOrtho_);
    const float now = c->size;
    // Taken from the clamped size, so `ZoomEvent` reports the zoom reached rather than the one
    // asked for. Any shift of the camera here raises no `MoveEvent`.
    currentZoom_ = startSize_ / now;
    glm::vec2 p = c->node().position();
    p -= (centre - p) * (now - old) / now;
    c->node().setPosition(p);
    clampToBorder();
    ZoomEvent.dispatch(currentZoom_);
}

void MapCameraController::ToPosition(glm::vec2 p, bool animated, float duration, eng::Ease ease,
                                     std::function<void()> moveComplete) {
    auto* c = camera_.get();
    if (!c) return;
    moveTween_.kill();
    // Otherwise a leftover glide would keep pushing the camera during the scripted move.
    moveDirection_ = {0, 0};
    if (!animated) {
        // An immediate move runs the callback but raises no `MoveEndEvent`; only a finished tween
        // does.
        setCamera(p, true);
        if (moveComplete) moveComplete();
        return;
    }
    // Zero or less asks for the tuned default, as `MapCameraToElementSignal` does through
    // `ToCenter`.
    if (duration <= 0) duration = tuning.MoveAnimationDuration;
    eng::Handle<MapCameraController> self(this);
    moveTween_ = eng::tween::value(position(), p, duration,
                                   [self](glm::vec2 v) {
                                       if (auto* s = self.get()) s->setCamera(v, true);
                                   })
                     .setEase(ease == eng::Ease::Unset ? eng::Ease::OutQuad : ease)
                     .link(*this)
                     .onComplete([self, done = std::move(moveComplete)] {
                         if (auto* s = self.get()) s->MoveEndEvent.dispatch();
                         if (done) done();
                     });
}

void MapCameraController::ToZoom(float zoom, bool animated, float duration, eng::Ease ease,
                                 std::function<void()> zoomComplete) {
    auto* c = camera_.get();
    // A zoom of zero or less would give no valid size. The call ends here without running the
    // callback.
    if (!c || zoom <= 0) return;
    zoomTween_.kill();
    const glm::vec2 centre = c->node().position();
    if (!animated) {
        changeOrtho(startSize_ / zoom, centre);
        if (zoomComplete) zoomComplete();
        return;
    }
    if (duration <= 0) duration = tuning.ZoomAnimationDuration;
    eng::Handle<MapCameraController> self(this);
    // The size is tweened, not the zoom. From zoom 1 to 2 with a start size of 10 it runs from 10
    // to 5, so the midpoint 7.5 is a zoom of about 1.33.
    zoomTween_ = eng::tween::value(c->size, startSize_ / zoom, duration,
                                   [self](float v) {
                                       auto* s = self.get();
                                       // The position is read afresh at each step, so a move
                                       // running at the same time is not undone. As the centre
                                       // equals the camera's own place, the zoom itself adds no
                                       // shift beyond the border clamp.
                                       if (s && s->camera_) s->changeOrtho(v, s->position());
                                   })
                     .setEase(ease == eng::Ease::Unset ? eng::Ease::OutQuad : ease)
                     .link(*this)
                     .onComplete([done = std::move(zoomComplete)] {
                         if (done) done();
                     });
}

}  // namespace quorbel::qarn::map
