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
        if (!focused || !lerp_.active()) return;
        killTweeners();
        startFill();
    });
}

void ChipTimerOverlay::bind(std::int32_t chipPropID) {
    // Unbinding drops every overlay of the prop, whatever its kind: a chip drawn again keeps
    // the bindings it has, or its other rings would lose their ticks.
    if (chipPropID != 0 && chipPropID == propID) return;
    reset();
    if (chipPropID != 0) setPropID(chipPropID);
}

bool ChipTimerOverlay::showsNoReboot() const {
    // A generator with charges again (a refill while its reboot ran) is no longer waiting for
    // it; only one that makes its chips by itself keeps counting down with charges left.
    if (visualiser != "RebootGeneratorTimerVisualiser") return false;
    auto* rules = AppInfo::mergeSystem();
    if (!rules || !rules->gameState || propID == 0) return false;
    const auto view = rules->getGeneratorView(propID);
    if (!view || view->capacity <= 0) return false;
    const auto* g = rules->getGenerator(view->textID);
    return !(g && g->autoCreationChip);
}

void ChipTimerOverlay::hideIfNotWaiting() {
    if (isVisible && (CheckAutoInitGenerator() || showsNoReboot())) hide();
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
    // Its chip waits under a lock: the ring comes back with the first tick after the lock goes.
    if (heldByLock_) {
        if (isVisible) hide();
        return;
    }
    // The save hands a freed ID to the next timer: a timer is the same only if it is also of the
    // same chip, started when this one did and runs as long.
    const bool sameTimer = timer.ID == timer_.ID && timer.propID == timer_.propID &&
                           timer.startedAt == timer_.startedAt && timer.durationSecs == timer_.durationSecs;
    timer_ = timer;
    // A ring that has popped for this timer stays gone through the timer's last second.
    if (popped_ && sameTimer) return;
    if (CheckAutoInitGenerator() || showsNoReboot()) {
        if (isVisible) hide();
        return;
    }
    if (!isVisible) show();
    // The fill already running for this timer carries on; a tick only tells the time left.
    if (!ringless && (!lerp_.active() || !sameTimer)) startFill();
    // Once a tick: the info panel prices the speed-up and redraws from it.
    if (reportsProgress)
        signals::OnActiveTimerConsumeSignal::dispatch(timer_, static_cast<float>(timer_.getRemainingSecs()),
                                                      timer_.durationSecs);
}

void ChipTimerOverlay::startFill() {
    // A pop still running for the last timer would hide the ring this one needs.
    killTweeners();
    popped_ = false;
    node().setScale(1.0f);
    if (timer_.durationSecs <= 0) return setFill(0);
    // The tick gives whole seconds; the ring is full one second early, so the last second reads
    // as "done". A timer in its last second fills at once and pops.
    const float remaining = static_cast<float>(timer_.getRemainingSecs());
    setFill(std::clamp(1.0f - remaining / static_cast<float>(timer_.durationSecs), 0.0f, 1.0f));
    auto self = eng::Handle<ChipTimerOverlay>(this);
    lerp_ = eng::tween::value(progress_, 1.0f, std::max(0.0f, remaining - 1.0f),
                              [self](float share) {
                                  if (auto* ring = self.get()) ring->setFill(share);
                              })
                .setEase(eng::Ease::Linear)
                .onComplete(eng::whileAlive(self, &ChipTimerOverlay::popAndVanish))
                .link(*this);
}

void ChipTimerOverlay::setFill(float share) {
    progress_ = share;
    ring_->fill = share;
}

void ChipTimerOverlay::popAndVanish() {
    popped_ = true;
    const float grown = node().scale().x + 0.1f;
    auto self = eng::Handle<ChipTimerOverlay>(this);
    auto seq = eng::tween::sequence();
    seq.append(eng::tween::scale(node(), grown, 0.3f))
        .append(eng::tween::scale(node(), 0.0f, 0.3f))
        .onComplete(eng::whileAlive(self, &ChipTimerOverlay::vanish));
    pop_ = seq.link(*this);
}

void ChipTimerOverlay::vanish() {
    // Unlike hide(), it remembers the pop and the timer it was for, so the ticks of that timer's
    // last second stay quiet (a ring first drawn between two ticks pops before the last one).
    const auto popped = timer_;
    hide();
    timer_ = popped;
    popped_ = true;
}

void ChipTimerOverlay::holdForLock(bool held) {
    heldByLock_ = held && !showsItsLock();
    if (heldByLock_ && isVisible) hide();
}

bool ChipTimerOverlay::showsItsLock() const {
    return visualiser == "BubbleTimerVisualiser" || visualiser == "FallenStarTimerVisualiser";
}

void ChipTimerOverlay::killTweeners() {
    lerp_.reset();
    pop_.reset();
}

void ChipTimerOverlay::SetTimerIconState() {
    if (isVisible) return;
    show();
    timer_ = {};
    setFill(0);
}

void ChipTimerOverlay::show() {
    ATimerVisualiser::show();
    killTweeners();
    popped_ = false;
    node().setScale(1.0f);
    ring_->node().setActive(!ringless);
    back_->node().setActive(!ringless);
}

void ChipTimerOverlay::hide() {
    ATimerVisualiser::hide();
    // Hidden from outside (its timer ended, its chip gone or refilled): the next timer, whatever
    // its ID, starts a ring of its own.
    popped_ = false;
    timer_ = {};
    if (!ring_) return;
    killTweeners();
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
