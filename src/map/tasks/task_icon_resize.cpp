/*
 * Sets the node's scale from the camera's zoom, through a connection that is held only between
 * onEnable and onDisable.
 */
#include "map/tasks/task_icon_resize.hpp"

#include "engine/scene/node.hpp"
#include "map/camera/map_camera_controller.hpp"

namespace quorbel::qarn::map {

void TaskIconResize::Init(eng::Node& scaleTransform, MapCameraController* camera) {
    scaleTransform_ = &scaleTransform;
    mapCameraController_ = camera;
    // A component enabled before it had its camera has connected to nothing, so the connection is
    // made again.
    if (isActiveAndEnabled()) {
        onDisable();
        onEnable();
    }
}

void TaskIconResize::onEnable() {
    auto* camera = mapCameraController_.get();
    if (!camera) return;
    zoom_ = camera->ZoomEvent.connect([this](float zoom) { apply(zoom); });
    apply(camera->GetCurrentZoom());
}

void TaskIconResize::onDisable() { zoom_.reset(); }

void TaskIconResize::apply(float zoom) {
    // Zoom 2 gives scale 0.5; zero or less keeps the last scale.
    if (auto* s = scaleTransform_.get(); s && zoom > 0) s->setScale(1.0f / zoom);
}

}  // namespace quorbel::qarn::map
