#pragma once
// A finger that lifts less than the tuning's tap distance from where it went down is a tap,
// reported at that starting point. After a pinch the remaining finger starts afresh.

#include <glm/vec2.hpp>

#include <functional>

#include "map/camera/base_camera_behaviour.hpp"

namespace quorbel::qarn::map {

/// Recognises taps on the map.
class CameraTapBehaviour : public BaseCameraBehaviour {
public:
    std::function<void(glm::vec2)> tapCallback;

    bool IsAvailable() const override { return touchCount() == 1; }
    void TouchBegan() override { startPosition_ = GetTouchPosition(0); }
    void TouchEnded() override;

private:
    glm::vec2 startPosition_{0, 0};
};

}  // namespace quorbel::qarn::map
