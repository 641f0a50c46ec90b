#include "board/view/chip_timer_overlay.hpp"

#include <algorithm>

#include "board/rules/merge_signals.hpp"
#include "board/rules/merge_system.hpp"
#include "core/app_info.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/app/app_signals.hpp"
#include "engine/render/radial_fill.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"

namespace quorbel::qarn {

void ChipTimerOverlay::load(const eng::Props& props) {
    visualiser = props.require<std::string>("visualiser");
    reportsProgress = props.get("reportsProgress", reportsProgress);
    ringless = props.get("ringless", ringless);
    ring_ = &eng::bindChild<eng::RadialFill>(node(), "Fill");
    back_ = &eng::bindChild<eng::SpriteRenderer>(node(), "Ring");
    hide();
}

void ChipTimerOverlay::onEnable() {
    // Back from the background the ring takes the timer's own time left, not the frames it missed.
    listen<eng::ApplicationFocusSignal>([this](bool focused) {
        if (focused && isVisible) {
            remaining_ = static_cast<float>(timer_.getRemainingSecs());
            anchored_ = false;
            draw();
        }
    });
}

void ChipTimerOverlay::bind(std::int32_t chipPropID) {
    // Unbinding drops every overlay of the prop, whatever its kind: a chip drawn again keeps
    // the bindings it has, or its other rings would lose their ticks.
    if (chipPropID != 0 && chipPropID == propID) return;
    reset();
    if (chipPropID != 0) setPropID(chipPropID);
}

bool ChipTimerOverlay::CheckAutoInitGenerator() const {
    // An automatic generator refills while it still has charges: that clock is no countdown to
    // show (nor to price); only an empty one shows its ring.
    if (visualiser != "RebootGeneratorTimerVisualiser" && visualiser != "ChestTimerVisualiser") return false;
    auto* rules = AppInfo::mergeSystem();
    if (!rules || !rules->gameState || propID == 0) return false;
    const auto view = rules->getGeneratorView(propID);
    if (!view) return false;
    const auto* g = rules->getGenerator(view->textID);
    return g && g->autoInit && view->capacity > 0;
}

void ChipTimerOverlay::render(const db::orm::QarnTimer& timer, const ATimeConsumer&) {
    UpdateTimerVisualisation(timer);
}

void ChipTimerOverlay::UpdateTimerVisualisation(const db::orm::QarnTimer& timer) {
    // Not yet serving a chip: nothing to draw for.
    if (propID == 0) return;
    // A ring that has popped for this timer stays gone through the timer's last second.
    const bool popped = popped_ && timer.ID == timer_.ID;
    timer_ = timer;
    // The tick gives whole seconds; between ticks the ring runs on by the frame time.
    remaining_ = static_cast<float>(timer.getRemainingSecs());
    if (popped) return;
    if (CheckAutoInitGenerator()) {
        if (isVisible) hide();
        return;
    }
    if (!isVisible) show();
    draw();
    // Once a tick: the info panel prices the speed-up and redraws from it.
    if (reportsProgress) signals::OnActiveTimerConsumeSignal::dispatch(timer_, remaining_, timer_.durationSecs);
}

void ChipTimerOverlay::onUpdate(float dt) {
    if (!isVisible || timer_.durationSecs <= 0) return;
    remaining_ = std::max(0.0f, remaining_ - dt);
    sinceAnchor_ += dt;
    draw();
}

void ChipTimerOverlay::draw() {
    if (timer_.durationSecs <= 0) {
        ring_->fill = 0;
        return;
    }
    // The ring starts at the share of the time already run and fills steadily to full one
    // second early, so the last second reads as "done"; then it pops and vanishes.
    if (!anchored_) {
        anchored_ = true;
        anchorRemaining_ = remaining_;
        anchorProgress_ = std::clamp(1.0f - remaining_ / static_cast<float>(timer_.durationSecs), 0.0f, 1.0f);
        sinceAnchor_ = 0;
    }
    const float span = anchorRemaining_ - 1.0f;
    const float run = span > 0 ? std::min(1.0f, sinceAnchor_ / span) : 1.0f;
    progress_ = anchorProgress_ + (1.0f - anchorProgress_) * run;
    ring_->fill = progress_;
    if (progress_ >= 1.0f && !popped_) {
        popped_ = true;
        const float grown = node().scale().x + 0.1f;
        auto self = eng::Handle<ChipTimerOverlay>(this);
        auto seq = eng::tween::sequence();
        seq.append(eng::tween::scale(node(), grown, 0.3f))
            .append(eng::tween::scale(node(), 0.0f, 0.3f))
            .onComplete(eng::whileAlive(self, &ChipTimerOverlay::hide));
        pop_ = seq.link(*this);
    }
}

void ChipTimerOverlay::SetTimerIconState() {
    if (isVisible) return;
    show();
    timer_ = {};
    remaining_ = 0;
    progress_ = 0;
    ring_->fill = 0;
}

void ChipTimerOverlay::show() {
    ATimerVisualiser::show();
    popped_ = false;
    anchored_ = false;
    node().setScale(1.0f);
    ring_->node().setActive(!ringless);
    back_->node().setActive(!ringless);
}

void ChipTimerOverlay::hide() {
    ATimerVisualiser::hide();
    if (!ring_) return;
    pop_.reset();
    ring_->node().setActive(false);
    back_->node().setActive(false);
}

int ChipTimerOverlay::timerIconSortOrder(bool dragged) const {
    if (!dragged) return DEFAULT_TIMER_ICON_SORT_ORDER;
    const bool lifeRing = visualiser == "GeneratorLifeTimerVisualiser" || visualiser == "TotemTimerVisualiser";
    return lifeRing ? ON_DRAG_LIFE_TIMER_ICON_SORT_ORDER : ON_DRAG_TIMER_ICON_SORT_ORDER;
}

void ChipTimerOverlay::OnDrag(bool dragged) {
    if (!ring_) return;
    ring_->sortingOrder = timerIconSortOrder(dragged);
    back_->sortingOrder = ring_->sortingOrder - 1;
}

}  // namespace quorbel::qarn
