#pragma once
// One gesture of the map camera. The controller hands every available behaviour the steps of the
// fingers in its touch table; a behaviour reads that table and moves the camera through it.

#include <glm/vec2.hpp>

#include <cstddef>
#include <map>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::map {

class MapCameraController;
struct CameraTuning;

/// Shared ground of the camera's gestures: the controller, its tuning, the camera and the
/// fingers that are down. A behaviour answers IsAvailable for the fingers down right now.
class BaseCameraBehaviour : public eng::Component {
public:
    virtual bool IsAvailable() const { return false; }
    virtual void TouchBegan() {}
    virtual void TouchMoved() {}
    virtual void TouchEnded() {}
    virtual void Init(MapCameraController& controller, eng::Camera& camera);
    virtual void Clear() {}

    eng::Camera* Camera() const { return mapCamera_.get(); }
    /// Screen width over height.
    float ScreenKoef() const;
    /// Screen pixels to world units at the camera's scale, without offset.
    glm::vec2 ConvertToWorldPoint(glm::vec2 screen) const;
    /// The screen position of the index-th finger down, or zero past the last.
    glm::vec2 GetTouchPosition(std::size_t index) const;

protected:
    const CameraTuning& config() const;
    const std::map<int, glm::vec2>& touches() const;
    std::size_t touchCount() const { return touches().size(); }
    glm::vec2 cameraPosition() const;

    eng::Handle<MapCameraController> cameraController_;
    eng::Handle<eng::Camera> mapCamera_;
};

}  // namespace quorbel::qarn::map
