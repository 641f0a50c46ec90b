/*
 * Gives the gestures their readings of the screen, the camera, the tuning and the fingers. Init
 * sets the two handles that the camera, tuning and touch readings go through. Those handles are
 * tested on each use, so without a live controller or camera a gesture gets default tuning, no
 * fingers and position zero.
 */
#include "map/camera/base_camera_behaviour.hpp"

#include <algorithm>
#include <iterator>

#include "engine/render/camera.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/screen.hpp"
#include "map/camera/map_camera_controller.hpp"

namespace quorbel::qarn::map {

void BaseCameraBehaviour::Init(MapCameraController& controller, eng::Camera& camera) {
    cameraController_ = &controller;
    mapCamera_ = &camera;
}

float BaseCameraBehaviour::ScreenKoef() const {
    const glm::vec2 size = eng::screen().size();
    return size.y > 0 ? size.x / size.y : 0.5625f;
}

glm::vec2 BaseCameraBehaviour::ConvertToWorldPoint(glm::vec2 screen) const {
    auto* c = mapCamera_.get();
    const float h = std::max(1.0f, eng::screen().size().y);
    // The size is half the view's height in world units: size 9.6 on a 1920 pixel high screen
    // gives 19.2 / 1920 = 0.01 units per pixel.
    return c ? screen * (2.0f * c->size / h) : screen;
}

glm::vec2 BaseCameraBehaviour::GetTouchPosition(std::size_t index) const {
    const auto& table = touches();
    if (index >= table.size()) return {0, 0};
    // The index counts along the map's key order; it is not a finger's key.
    auto it = table.begin();
    std::advance(it, static_cast<std::ptrdiff_t>(index));
    return it->second;
}

const CameraTuning& BaseCameraBehaviour::config() const {
    static const CameraTuning defaults;
    auto* c = cameraController_.get();
    return c ? c->tuning : defaults;
}

const std::map<int, glm::vec2>& BaseCameraBehaviour::touches() const {
    static const std::map<int, glm::vec2> none;
    auto* c = cameraController_.get();
    return c ? c->touches() : none;
}

glm::vec2 BaseCameraBehaviour::cameraPosition() const {
    auto* c = mapCamera_.get();
    return c ? c->node().position() : glm::vec2(0);
}

}  // namespace quorbel::qarn::map
