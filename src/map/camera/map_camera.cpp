#include "map/camera/map_camera.hpp"

#include <algorithm>
#include <utility>

#include "core/inject_service.hpp"
#include "engine/anim/animator.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/node.hpp"
#include "map/camera/map_camera_controller.hpp"
#include "map/map.hpp"
#include "map/map_config.hpp"

namespace quorbel::qarn::map {

void MapCamera::onCreate() {
    camera_ = node().component<eng::Camera>();
    bindController();
}

void MapCamera::onStart() {
    app::InjectService::Bind<MapCamera>(this);
    bindController();
}

void MapCamera::onDestroy() {
    if (app::InjectService::Get<MapCamera>() == this) app::InjectService::Bind<MapCamera>(nullptr);
}

// A world torn down whole frees its components without their destroy hook.
MapCamera::~MapCamera() {
    if (app::InjectService::Get<MapCamera>() == this) app::InjectService::Bind<MapCamera>(nullptr);
}

void MapCamera::bindController() {
    if (mapCameraController_) return;
    auto* controller = node().component<MapCameraController>();
    if (!controller)
        if (auto* map = app::InjectService::Get<Map>()) controller = map->cameraController();
    if (!controller) return;
    mapCameraController_ = controller;
    moveEnd_ = controller->MoveEndEvent.connect([this] { OnCompleteMove(); });
}

void MapCamera::Init(const MapConfig& mapConfig) {
    if (mapConfig.Elements.empty()) return;
    // Elements stand at a depth of minus their height (the lower, the nearer): the camera's plane
    // lies in front of the nearest of them.
    float highest = mapConfig.Elements.front().Position.y;
    for (const auto& e : mapConfig.Elements) highest = std::max(highest, e.Position.y);
    node().setDepth(-highest - CAMERA_PLANE_BORDER);
}

void MapCamera::MoveTo(glm::vec2 position, bool withAnim, float duration, eng::Ease ease,
                       std::function<void()> callbackComplete) {
    bindController();
    // The replaced completion is dropped only once the new move is under way: dropping a queue
    // step's lease ends that step, which may start the next action at once.
    auto replaced = std::exchange(callbackMoveComplete_, std::move(callbackComplete));
    auto* controller = mapCameraController_.get();
    if (withAnim && controller) {
        controller->ToPosition(position, true, duration, ease);
        return;
    }
    // A jump: not clamped to the border, and no move of the camera is reported.
    if (controller) controller->StopMove();
    node().setPosition(position);
    if (auto done = std::exchange(callbackMoveComplete_, nullptr)) done();
}

void MapCamera::OnCompleteMove() {
    if (auto done = std::exchange(callbackMoveComplete_, nullptr)) done();
}

eng::Animator* MapCamera::animator() {
    if (!animator_)
        if (auto* shake = node().find(SHAKE_NODE)) {
            shake_ = shake;
            animator_ = shake->component<eng::Animator>();
        }
    return animator_.get();
}

void MapCamera::StartShake() {
    if (auto* a = animator(); a && a->hasParameter(SHAKE_TRIGGER)) {
        a->resetTrigger(IDLE_TRIGGER);
        a->setTrigger(SHAKE_TRIGGER);
    }
}

void MapCamera::EndShake() {
    if (auto* a = animator(); a && a->hasParameter(IDLE_TRIGGER)) {
        a->resetTrigger(SHAKE_TRIGGER);
        a->setTrigger(IDLE_TRIGGER);
    }
}

glm::vec2 MapCamera::shakeOffset() const {
    auto* shake = shake_.get();
    return shake && shake->activeInHierarchy() ? shake->position() : glm::vec2(0, 0);
}

void MapCamera::onLateUpdate(float) {
    // The shake moves only the picture: it is put on after every move of the frame and taken off
    // before the next frame's moves (the map does that first thing), so pans, clamps and scripted
    // moves never build on it.
    TakeShakeOff();
    const glm::vec2 offset = shakeOffset();
    if (offset == glm::vec2(0, 0)) return;
    node().setPosition(node().position() + offset);
    appliedShake_ = offset;
}

void MapCamera::TakeShakeOff() {
    if (appliedShake_ == glm::vec2(0, 0)) return;
    node().setPosition(node().position() - appliedShake_);
    appliedShake_ = {0, 0};
}

void MapCamera::onDisable() { TakeShakeOff(); }

}  // namespace quorbel::qarn::map
