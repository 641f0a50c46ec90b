/*
 * Moves the board's root so that the tray's position lands on the centre of a screen band.
 * Center() does all the work and is reached three ways: on enable, when the safe area has been
 * applied, and from the late update when the band or camera size differs from the values last
 * recorded. It fits the camera, converts the band's centre to world space and shifts the root by
 * the distance left.
 */
#include "board/view/field_centering.hpp"

#include "core/ui/camera_size_fitter.hpp"
#include "core/ui/safe_area_pinner.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/rect_transform.hpp"

namespace quorbel::qarn {

void FieldCentering::load(const eng::Props& props) {
    rectTransform_ =
        &eng::bindChild<eng::RectTransform>(node(), props.get<std::string>("area", "BoardCanvas/SafeArea/FieldArea"));
    objCentering_ = &eng::bindNode(node(), props.get<std::string>("board", "Field"));
    tray_ = &eng::bindChild<eng::SpriteRenderer>(*objCentering_, props.get<std::string>("tray", "Tray"));
    camera_ = &eng::bindChild<eng::Camera>(node(), props.get<std::string>("camera", "MergeCamera"));
}

void FieldCentering::onEnable() {
    fitter_ = node().component<ui::CameraSizeFitter>();
    // The band lies inside the board's own safe area: the board follows it when the area moves.
    if (auto* pinner = rectTransform_->node().componentInParent<ui::SafeAreaPinner>())
        safeAreaDone_ = pinner->OnApplySafeAreaDone.connect([this] { Center(); });
    Center();
}

void FieldCentering::onDisable() { safeAreaDone_ = {}; }

void FieldCentering::onLateUpdate(float) {
    const auto band = rectTransform_->worldRect();
    // appliedSize_ is empty until a pass gets as far as the camera, and an empty value differs
    // from any size, so until then every frame tries again.
    if (band.min != lastBand_ || band.size() != lastBandSize_ || camera_->size != appliedSize_) Center();
}

void FieldCentering::Center() {
    const auto band = rectTransform_->worldRect();
    lastBand_ = band.min;
    lastBandSize_ = band.size();
    const auto output = eng::renderer().outputSize();
    if (band.size().x <= 1 || band.size().y <= 1 || output.y <= 0) return;
    // The camera is fitted first: where the band's centre lies on the board depends on its size.
    if (auto* fitter = fitter_.get()) fitter->FitCameraSize();
    appliedSize_ = camera_->size;
    const glm::vec2 target = camera_->screenToWorld(band.center());
    // With the target at (2, 5) and the tray at (2, 3) the shift is (0, 2), and the root carries
    // the tray up with it. A second pass with nothing changed finds a shift of zero, so repeating
    // it does not make the board drift.
    const glm::vec2 shift = target - tray_->node().worldPosition();
    objCentering_->setPosition(objCentering_->position() + shift);
}

}  // namespace quorbel::qarn
