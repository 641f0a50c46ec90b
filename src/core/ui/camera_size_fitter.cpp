#include "core/ui/camera_size_fitter.hpp"

#include <algorithm>

#include "engine/core/context.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/rect_transform.hpp"

namespace quorbel::qarn::ui {

namespace {
struct FitOffset {
    float value = 0;
    bool known = false;  // the last fit measured the laid-out band
    eng::Handle<CameraSizeFitter> fitter;
};
FitOffset& fit() { return eng::Context::current().service<FitOffset>(); }
}  // namespace

float CameraSizeFitter::offset() { return fit().value; }
void CameraSizeFitter::resetOffset() { fit().value = 0; }
bool CameraSizeFitter::fitKnown() { return fit().known; }

std::optional<eng::Rect> CameraSizeFitter::boardOnScreen() {
    auto* fitter = fit().fitter.get();
    if (!fitter || !fitter->node().activeInHierarchy() || !fitter->mergeFieldRect) return std::nullopt;
    auto* cam = fitter->camera();
    const auto bounds = fitter->mergeFieldRect->bounds();
    if (!cam || !bounds) return std::nullopt;
    return eng::Rect{cam->worldToScreen(bounds->min), cam->worldToScreen(bounds->max)};
}

void CameraSizeFitter::load(const eng::Props& props) {
    fieldWidth = props.get<float>("fieldWidth", fieldWidth);
    fieldHeight = props.get<float>("fieldHeight", fieldHeight);
    widthOffset = props.get<float>("widthOffset", widthOffset);
    heightOffset = props.get<float>("heightOffset", heightOffset);
    margin = props.get<float>("margin", margin);
    if (const auto camera = props.get<std::string>("camera", ""); !camera.empty())
        _camera = &eng::bindChild<eng::Camera>(node(), camera);
    if (const auto area = props.get<std::string>("fieldTargetRect", ""); !area.empty())
        fieldTargetRect = &eng::bindChild<eng::RectTransform>(node(), area);
    if (const auto field = props.get<std::string>("mergeFieldRect", ""); !field.empty())
        mergeFieldRect = &eng::bindChild<eng::SpriteRenderer>(node(), field);
}

void CameraSizeFitter::onStart() {
    if (currentCameraSize == 0) FitCameraSize();
}

float CameraSizeFitter::aspect() const {
    const auto out = eng::renderer().outputSize();
    return out.y > 0 ? static_cast<float>(out.x) / static_cast<float>(out.y) : 1.f;
}

glm::vec2 CameraSizeFitter::fieldSize() const {
    const glm::vec2 board = mergeFieldRect ? mergeFieldRect->size() * mergeFieldRect->node().worldScale()
                                           : glm::vec2(fieldWidth, fieldHeight);
    return board + glm::vec2(2 * margin);
}

eng::Camera* CameraSizeFitter::camera() {
    if (!_camera) _camera = node().component<eng::Camera>();
    return _camera.get();
}

void CameraSizeFitter::CalculateFieldOffset() {
    auto* cam = camera();
    if (!cam) return;
    // The base size is the one the fit ratio is measured against, so a board left at it is not
    // taken for one drawn smaller.
    cam->size = targetCameraSize;
    bandMeasured_ = false;
    const auto out = eng::renderer().outputSize();
    if (!fieldTargetRect || out.x <= 0 || out.y <= 0) return;
    const glm::vec2 band = fieldTargetRect->worldRect().size();
    if (band.x <= 1 || band.y <= 1) return;  // not laid out yet: the authored room stands
    bandMeasured_ = true;
    // The band is a share of the screen, so the room around it is a share of what the camera shows.
    const glm::vec2 view{2 * cam->size * aspect(), 2 * cam->size};
    widthOffset = view.x * (1 - band.x / static_cast<float>(out.x));
    heightOffset = view.y * (1 - band.y / static_cast<float>(out.y));
}

float CameraSizeFitter::SetCameraSizeByFieldWidth() const {
    // The room beside the band grows with the camera: at size s the band is 2·s·aspect less
    // widthOffset·s/s0 wide.
    const float perSize = 2 * aspect() - widthOffset / targetCameraSize;
    return perSize > 0 ? fieldSize().x / perSize : targetCameraSize;
}

float CameraSizeFitter::SetCameraSizeByFieldHeight() const {
    const float perSize = 2 - heightOffset / targetCameraSize;
    return perSize > 0 ? fieldSize().y / perSize : targetCameraSize;
}

void CameraSizeFitter::FitCameraSize() {
    auto* cam = camera();
    if (!cam) return;
    CalculateFieldOffset();
    // Taller or wider than the band allows, the board would run under a panel: both fits count,
    // and the base size is the floor.
    cam->size = std::max({targetCameraSize, SetCameraSizeByFieldWidth(), SetCameraSizeByFieldHeight()});
    currentCameraSize = cam->size;
    // A fit made before the band was laid out says nothing of how the board will be drawn: the
    // panels wait for one that measured it.
    auto& known = fit();
    known.fitter = eng::Handle<CameraSizeFitter>(this);
    known.known = bandMeasured_;
    // A window widened past the narrow threshold clears the ratio, or a panel would close up on a
    // board that is no longer drawn smaller.
    if (aspect() < screenRatioThreshold)
        known.value = targetCameraSize / cam->size;
    else
        resetOffset();
}

}  // namespace quorbel::qarn::ui
