#pragma once
// Keeps the map camera's view inside the map's border after every move and zoom. A view wider or
// taller than the border is held between the swapped bounds rather than failing.

#include "engine/render/draw_target.hpp"
#include "engine/signals/signal.hpp"
#include "map/camera/base_camera_behaviour.hpp"

namespace quorbel::qarn::map {

/// Clamps the camera to the border; it takes no finger steps.
class CameraBorderBehaviour : public BaseCameraBehaviour {
public:
    bool IsAvailable() const override { return true; }
    void Init(MapCameraController& controller, eng::Camera& camera) override;
    void SetBorder(eng::Rect border) { borderRect_ = border; }
    void Clamp();

private:
    eng::Rect borderRect_{};
    eng::Connection onMove_, onZoom_;
};

}  // namespace quorbel::qarn::map
