#pragma once
// The mouse wheel's zoom: the point under the pointer stays in place, rolling away from the user
// zooms out. It never takes finger steps.

#include <glm/vec2.hpp>

#include "map/camera/camera_base_zoom_behaviour.hpp"

namespace quorbel::qarn::map {

/// Zooms the map camera with the wheel.
class ZoomDesktopBehaviour : public CameraBaseZoomBehaviour {
public:
    void wheel(glm::vec2 screen, float delta);

protected:
    void onEnable() override;
};

}  // namespace quorbel::qarn::map
