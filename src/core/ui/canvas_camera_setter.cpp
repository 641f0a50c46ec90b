/*
 * Turns two template strings into a canvas mode and a camera kind in load, then applies both to
 * the canvas on the same node once, in onStart.
 */
#include "core/ui/canvas_camera_setter.hpp"

#include "core/app_info.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"

namespace quorbel::qarn::ui {

void CanvasCameraSetter::load(const eng::Props& props) {
    // A missing renderMode means camera; an unknown word goes to props.fail.
    const auto mode = props.get<std::string>("renderMode", "camera");
    if (mode == "overlay")
        _renderMode = eng::Canvas::Mode::Overlay;
    else if (mode == "world")
        _renderMode = eng::Canvas::Mode::World;
    else if (mode == "camera")
        _renderMode = eng::Canvas::Mode::Camera;
    else
        props.fail("renderMode", "is none of overlay, camera, world");
    const auto type = props.get<std::string>("cameraType", "UI");
    if (type == "META")
        _cameraType = CameraType::META;
    else if (type == "MERGE")
        _cameraType = CameraType::MERGE;
    else if (type == "UI")
        _cameraType = CameraType::UI;
    else
        props.fail("cameraType", "is none of META, MERGE, UI");
}

void CanvasCameraSetter::onStart() {
    auto* canvas = node().component<eng::Canvas>();
    if (!canvas) return;
    canvas->mode = _renderMode;
    // Leaves before the camera lookup, so an overlay canvas keeps whatever cameraName it already
    // had.
    if (_renderMode == eng::Canvas::Mode::Overlay) return;
    eng::Camera* camera = _cameraType == CameraType::META    ? AppInfo::cameraMeta()
                          : _cameraType == CameraType::MERGE ? AppInfo::cameraMerge()
                                                             : AppInfo::cameraUI();
    // The link is the name of the camera's node, read once here. With no such camera at start,
    // cameraName stays unchanged and this component does not try again.
    if (camera) canvas->cameraName = camera->node().name();
}

}  // namespace quorbel::qarn::ui
