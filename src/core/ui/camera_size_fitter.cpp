#include "core/ui/camera_size_fitter.hpp"

#include "engine/core/context.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/world.hpp"

namespace quorbel::qarn::ui {

namespace {
struct FitOffset {
    float value = 0;
};
}  // namespace

float CameraSizeFitter::offset() { return eng::Context::current().service<FitOffset>().value; }
void CameraSizeFitter::resetOffset() { eng::Context::current().service<FitOffset>().value = 0; }

void CameraSizeFitter::load(const eng::Props& props) {
    fieldWidth = props.get<float>("fieldWidth", fieldWidth);
    widthOffset = props.get<float>("widthOffset", widthOffset);
    cameraName_ = props.get<std::string>("camera", "");
}

void CameraSizeFitter::onStart() {
    if (currentCameraSize != 0) return;
    eng::Node* n = cameraName_.empty() ? &node() : eng::world().root().findTail(cameraName_);
    _camera = n ? n->component<eng::Camera>() : nullptr;
    FitCameraSize();
}

void CameraSizeFitter::FitCameraSize() {
    auto* cam = _camera.get();
    if (!cam) return;
    const auto out = eng::renderer().outputSize();
    const float aspect = out.y > 0 ? static_cast<float>(out.x) / static_cast<float>(out.y) : 1.f;
    if (aspect < screenRatioThreshold) SetCameraSizeByFieldWidth(aspect);
    currentCameraSize = cam->size;
}

void CameraSizeFitter::SetCameraSizeByFieldWidth(float aspect) {
    auto* cam = _camera.get();
    if (!cam || aspect <= 0) return;
    cam->size = (fieldWidth + widthOffset) / (2.f * aspect);
    eng::Context::current().service<FitOffset>().value = targetCameraSize / cam->size;
}

}  // namespace quorbel::qarn::ui
