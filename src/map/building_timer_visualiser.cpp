/*
 * Draws the elapsed share of a timer as a radial fill that starts empty and moves with each render
 * while the node is active.
 */
#include "map/building_timer_visualiser.hpp"

#include <algorithm>

#include "engine/render/radial_fill.hpp"
#include "engine/scene/node.hpp"

namespace quorbel::qarn::map {

void BuildingTimerVisualiser::onCreate() {
    auto* ring = node().component<eng::RadialFill>();
    if (!ring) {
        ring = &node().addComponent<eng::RadialFill>();
        ring->setSprite("sprites/ui/fx/glow");
        ring->setSize({1.5f, 1.5f});
        ring->color = eng::Color{1.0f, 0.78f, 0.2f, 1.0f};
        ring->sortingOrder = 39;
    }
    ring->fill = 0;
    ring_ = ring;
}

void BuildingTimerVisualiser::Bind(std::int32_t buildingPropId) {
    // Going through 0 makes the second call a change of id even when the same building is bound
    // again.
    setPropID(0);
    setPropID(buildingPropId);
}

void BuildingTimerVisualiser::render(const db::orm::QarnTimer& timer, const ATimeConsumer& kind) {
    if (!node().activeInHierarchy()) return;
    ATimerVisualiser::render(timer, kind);
    // With 150 of 600 seconds left the fill is 0.75. A zero duration is skipped, as it can't be
    // divided by.
    if (auto* ring = ring_.get(); ring && timer.durationSecs > 0)
        ring->fill = std::clamp(1.0f - float(timer.getRemainingSecs()) / float(timer.durationSecs), 0.0f, 1.0f);
}

float BuildingTimerVisualiser::fill() const { return ring_ ? ring_->fill : 0; }

void BuildingTimerVisualiser::onDestroy() { reset(); }

}  // namespace quorbel::qarn::map
