/*
 * Compares the finger's start with its place at the lift, so TouchEnded needs that finger still in
 * the touch table.
 */
#include "map/camera/camera_tap_behaviour.hpp"

#include <glm/geometric.hpp>

#include "map/camera/map_camera_controller.hpp"

namespace quorbel::qarn::map {

void CameraTapBehaviour::TouchEnded() {
    if (glm::distance(startPosition_, GetTouchPosition(0)) < config().ScreenMoveErrorForTap && tapCallback)
        tapCallback(startPosition_);
}

}  // namespace quorbel::qarn::map
