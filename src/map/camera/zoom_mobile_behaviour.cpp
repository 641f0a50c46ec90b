/*
 * Turns the world distance and midpoint of two fingers into a camera size and position, measuring
 * afresh after each step so that the next one counts only its own change.
 */
#include "map/camera/zoom_mobile_behaviour.hpp"

#include <glm/geometric.hpp>

#include "core/app_info.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/node.hpp"
#include "map/camera/camera_border_behaviour.hpp"
#include "map/camera/map_camera_controller.hpp"

namespace quorbel::qarn::map {

bool ZoomMobileBehaviour::IsAvailable() const {
    return touchCount() == 2 && !AppInfo::GetIsCameraMoveAndZoomBlockedByTutorial();
}

void ZoomMobileBehaviour::measure() {
    auto* c = Camera();
    if (!c) return;
    const glm::vec2 a = c->screenToWorld(GetTouchPosition(0)), b = c->screenToWorld(GetTouchPosition(1));
    distance_ = glm::distance(a, b);
    center_ = (a + b) * 0.5f;
}

void ZoomMobileBehaviour::TouchBegan() { measure(); }

void ZoomMobileBehaviour::TouchMoved() {
    auto* c = Camera();
    if (!c) return;
    const glm::vec2 a = c->screenToWorld(GetTouchPosition(0)), b = c->screenToWorld(GetTouchPosition(1));
    const glm::vec2 centre = (a + b) * 0.5f;
    // With size 5 and a distance grown from 3 to 4, this asks for 5 + (3 - 4) = 4, a closer view.
    ChangeOrtho(c->size + (distance_ - glm::distance(a, b)), centre);
    // Keep the point between the fingers under them, still inside the border.
    c->node().setPosition(c->node().position() + (center_ - centre));
    if (auto* controller = cameraController_.get(); controller && controller->border()) controller->border()->Clamp();
    // The camera has moved under the fingers, so their world points differ now; the old values
    // would count this step again.
    measure();
}

}  // namespace quorbel::qarn::map
