/*
 * Sends a chip's picture from its board cell to this widget's indicator. The start is worked out
 * in screen coordinates by the rule AIndicatorWidget uses, then turned into the root canvas's
 * coordinates, where the flight node is placed. The target indicator is handed to the flight, and
 * the subclass supplies the sound.
 */
#include "core/hud/a_flying_target_widget.hpp"

#include "core/app_info.hpp"
#include "core/hud/a_indicator_widget.hpp"
#include "core/hud/indicator_get_resource_animation.hpp"
#include "core/hud/resource_flight_animation.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/canvas.hpp"

namespace quorbel::qarn::ui {

void AFlyingTargetWidget::load(const eng::Props& props) {
    flyingParticles = props.get<std::string>("flyingParticles", "");
    // An empty name is allowed and means no flight; a wrong one fails at load instead of at the
    // first flight.
    if (!flyingParticles.empty() && !eng::templates().has(flyingParticles))
        props.fail("flyingParticles", "names no template " + flyingParticles);
    targetIndicator =
        &eng::bindChild<Animations::IndicatorGetResourceAnimation>(node(), props.get<std::string>("target", ""));
}

void AFlyingTargetWidget::onEnable() {
    if (auto* target = targetIndicator.get()) flightAnimationTargetTransform = &target->node();
}

eng::Camera* AFlyingTargetWidget::mergeCamera() { return AppInfo::cameraMerge(); }
eng::Camera* AFlyingTargetWidget::uiCamera() { return AppInfo::cameraUI(); }

// With no board to start from, the flight begins at this widget's own screen point, or at (0, 0)
// outside a canvas.
std::pair<glm::vec2, int> AFlyingTargetWidget::GetVisualizationValues(const Info& info) const {
    glm::vec2 here{0, 0};
    if (auto* canvas = node().componentInParent<eng::Canvas>())
        here = canvas->rootCanvas().worldToScreen(node().worldPosition());
    return AIndicatorWidget::BoardStartAndLevel(info, here);
}

Animations::ResourceFlightAnimation* AFlyingTargetWidget::PlaySinglePropFlight(const Info& info) {
    auto* target = targetIndicator.get();
    auto* canvas = node().componentInParent<eng::Canvas>();
    if (flyingParticles.empty() || !target || !canvas) return nullptr;
    const auto& root = canvas->rootCanvas();
    auto& made = eng::templates().instantiate(flyingParticles, root.node());
    made.setWorldPosition(root.screenToWorld(GetVisualizationValues(info).first));
    auto* flight = made.component<Animations::ResourceFlightAnimation>();
    // A template without the flight component gives null here, yet the sound still plays.
    if (flight) flight->PlaySinglePropAnimation(info.propTypeTextID, *target, info.shouldBlockInputDuringVis);
    PlaySfx();
    return flight;
}

}  // namespace quorbel::qarn::ui
