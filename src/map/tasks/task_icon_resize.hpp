#pragma once
// Keeps a marker the same size on screen whatever the map's zoom: each zoom z scales the marker by
// 1/z. While enabled it follows the camera's zoom reports and applies the current zoom at once.

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"

namespace quorbel::qarn::map {

class MapCameraController;

/// Scales a marker back against the camera's zoom.
class TaskIconResize : public eng::Component {
public:
    void Init(eng::Node& scaleTransform, MapCameraController* camera);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void apply(float zoom);

    eng::Handle<eng::Node> scaleTransform_;
    eng::Handle<MapCameraController> mapCameraController_;
    eng::Connection zoom_;
};

}  // namespace quorbel::qarn::map
