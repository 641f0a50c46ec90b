#include "board/view/field_centering.hpp"

#include <cmath>

#include "core/hud/bottom_panel_mb.hpp"
#include "core/ui/camera_size_fitter.hpp"
#include "core/ui/safe_area_pinner.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace quorbel::qarn {

namespace {
// A bar bounds the band only when it stands beside it, in the same parent.
eng::RectTransform* barBeside(eng::Node& root, const std::string& path, const eng::RectTransform& band) {
    auto* n = path.empty() ? nullptr : root.find(path);
    return n && n->parent() == band.node().parent() ? n->component<eng::RectTransform>() : nullptr;
}
bool near(glm::vec2 a, glm::vec2 b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; }
}  // namespace

void FieldCentering::load(const eng::Props& props) {
    rectTransform_ =
        &eng::bindChild<eng::RectTransform>(node(), props.get<std::string>("area", "BoardCanvas/SafeArea/FieldArea"));
    objCentering_ = &eng::bindNode(node(), props.get<std::string>("board", "Field"));
    tray_ = &eng::bindChild<eng::SpriteRenderer>(*objCentering_, props.get<std::string>("tray", "Tray"));
    camera_ = &eng::bindChild<eng::Camera>(node(), props.get<std::string>("camera", "MergeCamera"));
    taskBar_ = barBeside(node(), props.get<std::string>("taskBar", ""), *rectTransform_);
    bottomPanel_ = barBeside(node(), props.get<std::string>("bottomPanel", ""), *rectTransform_);
    bottomBackdrop_ =
        bottomPanel_ ? bottomPanel_->node().find(props.get<std::string>("backdrop", "Backdrop")) : nullptr;
    barGap_ = props.get<float>("barGap", barGap_);
    panelGap_ = props.get<float>("panelGap", panelGap_);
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
    const bool barsMoved = followBars();
    const auto band = rectTransform_->worldRect();
    if (barsMoved || band.min != lastBand_ || band.size() != lastBandSize_ || camera_->size != appliedSize_) Center();
}

bool FieldCentering::followBars() {
    if (!rectTransform_->resolvedOnce()) return false;
    const auto& parent = rectTransform_->parentRect();
    glm::vec2 min = rectTransform_->offsetMin(), max = rectTransform_->offsetMax();
    if (taskBar_ && taskBar_->resolvedOnce())
        max.y = taskBar_->node().position().y + taskBar_->rect().min.y - barGap_ - parent.max.y;
    if (bottomPanel_ && bottomPanel_->resolvedOnce())
        min.y = bottomPanel_->node().position().y + bottomPanel_->rect().max.y + panelGap_ - parent.min.y;
    if (near(min, rectTransform_->offsetMin()) && near(max, rectTransform_->offsetMax())) return false;
    rectTransform_->setOffsets(min, max);
    return true;
}

void FieldCentering::snapBottomPanelOnce() {
    if (panelSnapped_ || !bottomPanel_ || !bottomPanel_->resolvedOnce() || !ui::CameraSizeFitter::fitKnown()) return;
    panelSnapped_ = true;
    BottomPanelMB::SnapPanel(bottomPanel_->node(), bottomBackdrop_);
    followBars();
}

void FieldCentering::Center() {
    // Built hidden at start, the board is fitted before its canvas has ever laid out; laying it
    // out now lets the panels learn how far the board is drawn in before they are first shown.
    if (!rectTransform_->resolvedOnce())
        if (auto* canvas = rectTransform_->node().componentInParent<eng::Canvas>()) canvas->layout();
    followBars();
    if (auto* fitter = fitter_.get(); fitter && !panelSnapped_) {
        fitter->FitCameraSize();
        snapBottomPanelOnce();
    }
    const auto band = rectTransform_->worldRect();
    lastBand_ = band.min;
    lastBandSize_ = band.size();
    const auto output = eng::renderer().outputSize();
    if (band.size().x <= 1 || band.size().y <= 1 || output.y <= 0) return;
    // The camera is fitted first: where the band's centre lies on the board depends on its size.
    if (auto* fitter = fitter_.get()) fitter->FitCameraSize();
    appliedSize_ = camera_->size;
    const glm::vec2 target = camera_->screenToWorld(band.center());
    const glm::vec2 shift = target - tray_->node().worldPosition();
    objCentering_->setPosition(objCentering_->position() + shift);
}

}  // namespace quorbel::qarn
