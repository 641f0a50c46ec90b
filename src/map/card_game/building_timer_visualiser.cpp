#include "map/card_game/building_timer_visualiser.hpp"

#include <algorithm>
#include <utility>

#include "core/util/util.hpp"
#include "engine/anim/animation_library.hpp"
#include "engine/anim/animator.hpp"
#include "engine/render/radial_fill.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/label.hpp"
#include "map/world_label_plate.hpp"

namespace quorbel::qarn::map {

void BuildingTimerVisualiser::Build() {
    if (!_timerImage) {
        auto& ring = node().createChild("TimerRing");
        ring.setDepth(0.01f);
        auto& fill = ring.addComponent<eng::RadialFill>();
        fill.setSprite("sprites/ui/fx/glow");
        fill.setSize({1.5f, 1.5f});
        fill.color = eng::Color{1.0f, 0.78f, 0.2f, 1.0f};
        fill.sortingOrder = 39;
        fill.fill = 0;
        _timerImage = &fill;
    }
    if (!_timerText) _timerText = &addWorldLabelPlate(node(), "Time", {0, -0.72f}, {120, 46}, 42, 30);
    if (!animator()) {
        auto& a = node().addComponent<eng::Animator>();
        // The building's enabling may ask for the pop before the timer's own enabling: the ask
        // must not be lost to a restart of the animator.
        a.keepStateOnDisable = true;
        a.setController(eng::animations().controller(ANIMATOR));
    }
}

eng::Animator* BuildingTimerVisualiser::animator() const { return node().component<eng::Animator>(); }

void BuildingTimerVisualiser::Bind(std::int32_t buildingPropId) {
    setPropID(0);
    setPropID(buildingPropId);
}

void BuildingTimerVisualiser::show() {
    const bool wasVisible = isVisible && node().activeSelf();
    isVisible = true;
    if (!node().activeSelf()) node().setActive(true);
    auto* a = animator();
    if (!a) return;
    if (auto* ring = _timerImage.get()) ring->fill = 0;
    // Shown again on its way out: it stays, and what waited for it to go waits no more.
    _onComplete = nullptr;
    // Shown already: it stays as it stands rather than popping in again.
    if (wasVisible && !a->isInState("hide")) return;
    a->resetTriggers();
    a->setTrigger("show");
    a->advance(0);
}

void BuildingTimerVisualiser::render(const db::orm::QarnTimer& timer, const ATimeConsumer& kind) {
    if (!node().activeInHierarchy()) return;
    ATimerVisualiser::render(timer, kind);
    Draw(timer);
}

void BuildingTimerVisualiser::Draw(const db::orm::QarnTimer& timer) {
    const int remaining = std::max(timer.getRemainingSecs(), 0);
    if (auto* text = _timerText.get()) text->setText(util::fmtTimeInSeconds(remaining));
    if (auto* ring = _timerImage.get(); ring && timer.durationSecs > 0)
        ring->fill = std::clamp(1.0f - float(remaining) / float(timer.durationSecs), 0.0f, 1.0f);
}

void BuildingTimerVisualiser::Hide(std::function<void()> onComplete) {
    auto* a = animator();
    if (!a) return;
    _onComplete = std::move(onComplete);
    // A clip never plays off screen: the timer leaves at once there.
    if (!node().activeInHierarchy()) return EndAnimationHide();
    a->resetTriggers();
    a->setTrigger("hide");
    a->advance(0);
}

void BuildingTimerVisualiser::onAnimationEvent(std::string_view name) {
    if (name == "EndAnimationHide") EndAnimationHide();
}

void BuildingTimerVisualiser::EndAnimationHide() {
    if (!animator()) return;
    isVisible = false;
    auto done = std::exchange(_onComplete, nullptr);
    if (node().activeSelf()) node().setActive(false);
    if (done) done();
}

void BuildingTimerVisualiser::onDisable() {
    // The timer binding stays; only a pop-out cut short ends here, so what waits for it still comes.
    if (_onComplete) EndAnimationHide();
}

float BuildingTimerVisualiser::fill() const { return _timerImage ? _timerImage->fill : 0; }

void BuildingTimerVisualiser::onDestroy() {
    _onComplete = nullptr;
    reset();
}

}  // namespace quorbel::qarn::map
