/*
 * Announces the node's camera through signals: load picks the kind from the template, enabling
 * sends it with a camera handle, and disabling withdraws that same kind.
 */
#include "core/camera_binder.hpp"

#include "core/signals/app_signals.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"

namespace quorbel::qarn {

// A missing property counts as UI, while matching is exact, so "ui" is rejected.
void CameraBinder::load(const eng::Props& props) {
    const auto t = props.get<std::string>("cameraType", "UI");
    if (t == "META")
        cameraType = CameraType::META;
    else if (t == "MERGE")
        cameraType = CameraType::MERGE;
    else if (t == "UI")
        cameraType = CameraType::UI;
    else
        props.fail("cameraType", "must be META, MERGE or UI");
}

void CameraBinder::onEnable() {
    signals::binding::BindCameraSignal::dispatch(eng::Handle<eng::Camera>(node().component<eng::Camera>()), cameraType);
}

// Unbinding names only the kind, not the camera.
void CameraBinder::onDisable() { signals::binding::UnbindCameraSignal::dispatch(cameraType); }

}  // namespace quorbel::qarn
