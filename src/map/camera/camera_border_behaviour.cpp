/*
 * Corrects the camera in answer to the controller's move and zoom events, writing the node
 * directly so that the correction reports no move of its own.
 */
#include "map/camera/camera_border_behaviour.hpp"

#include <algorithm>

#include "engine/render/camera.hpp"
#include "engine/scene/node.hpp"
#include "map/camera/map_camera_controller.hpp"

namespace quorbel::qarn::map {

void CameraBorderBehaviour::Init(MapCameraController& controller, eng::Camera& camera) {
    BaseCameraBehaviour::Init(controller, camera);
    // Connected before anyone else, so every later listener hears of a camera already inside.
    onMove_ = controller.MoveEvent.connect([this](glm::vec2) { Clamp(); });
    onZoom_ = controller.ZoomEvent.connect([this](float) { Clamp(); });
}

void CameraBorderBehaviour::Clamp() {
    auto* c = Camera();
    if (!c) return;
    const float h = c->size, w = c->size * ScreenKoef();
    // The bounds are for the camera's centre, half a view inside the border. A border from -5 to 5
    // with w = 6 gives 1 and -1; put in order they hold the centre within -1 to 1, while
    // std::clamp with reversed bounds is undefined.
    auto clamp = [](float v, float a, float b) { return std::clamp(v, std::min(a, b), std::max(a, b)); };
    glm::vec2 p = c->node().position();
    p.x = clamp(p.x, borderRect_.min.x + w, borderRect_.max.x - w);
    p.y = clamp(p.y, borderRect_.min.y + h, borderRect_.max.y - h);
    c->node().setPosition(p);
}

}  // namespace quorbel::qarn::map
