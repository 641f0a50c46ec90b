/*
 * Forwards calls on a Tween to the state it shares with its copies and with the service. The
 * chained setters go through one helper that skips an empty or ended tween, so late calls change
 * nothing. Plain setters only store values for the core to use later; kill() and complete() act at
 * once and may run callbacks before they return.
 */
#include "engine/anim/tween.hpp"

#include "engine/anim/property_tween.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/core/handle.hpp"

namespace eng {

template <class F>
Tween& Tween::with(F&& f) {
    if (auto& c = core_; c && !c->ended) f(*c);
    return *this;
}

Tween& Tween::setEase(Ease e) {
    return with([&](auto& c) { c.ease = e; });
}
Tween& Tween::setDelay(float seconds) {
    return with([&](auto& c) { c.delay = seconds > 0 ? seconds : 0; });
}
Tween& Tween::setLoops(int count, LoopType type) {
    return with([&](auto& c) {
        // Any negative count becomes -1 (endless) and 0 becomes 1, so at least one cycle is asked
        // for.
        c.loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        c.loopType = type;
    });
}
Tween& Tween::setUnscaled(bool unscaled) {
    return with([&](auto& c) { c.unscaled = unscaled; });
}
Tween& Tween::setSpeed(float factor) {
    // At 0 the tween stands still yet stays active, and unlike a paused one it is still advanced,
    // by nothing, each tick.
    return with([&](auto& c) { c.speed = factor > 0 ? factor : 0; });
}
Tween& Tween::setRelative(bool relative) {
    return with([&](auto& c) {
        // On a core of another kind the cast gives null and the call has no effect.
        if (auto* p = dynamic_cast<detail::PropertyTweenBase*>(&c)) p->relative = relative;
    });
}
Tween& Tween::link(const Trackable& owner) {
    return with([&](auto& c) {
        c.life = owner.lifetime();
        // An unset weak_ptr also reads as expired, so this flag tells an orphaned tween from one
        // that never had an owner.
        c.linked = true;
    });
}
Tween& Tween::exclusive() {
    return with([](auto& c) { tweens().killOthers(c); });
}

Tween& Tween::onStart(std::function<void()> fn) {
    return with([&](auto& c) { c.onStart = std::move(fn); });
}
Tween& Tween::onUpdate(std::function<void()> fn) {
    return with([&](auto& c) { c.onUpdate = std::move(fn); });
}
Tween& Tween::onStepComplete(std::function<void()> fn) {
    return with([&](auto& c) { c.onStepComplete = std::move(fn); });
}
Tween& Tween::onComplete(std::function<void()> fn) {
    return with([&](auto& c) { c.onComplete = std::move(fn); });
}
Tween& Tween::onKill(std::function<void()> fn) {
    return with([&](auto& c) { c.onKill = std::move(fn); });
}

bool Tween::active() const {
    auto& c = core_;
    return c && !c->ended;
}
bool Tween::completed() const {
    auto& c = core_;
    return c && c->completed;
}
float Tween::elapsed() const {
    auto& c = core_;
    return c ? static_cast<float>(c->elapsed) : 0.f;
}
float Tween::duration() const {
    auto& c = core_;
    return c ? static_cast<float>(c->totalDuration()) : 0.f;
}
void Tween::pause() {
    with([](auto& c) { c.paused = true; });
}
void Tween::play() {
    with([](auto& c) { c.paused = false; });
}
void Tween::kill() {
    if (core_) core_->kill();
}
void Tween::complete() {
    if (core_) core_->complete();
}

detail::TweenAwaiter Tween::finished() const {
    detail::TweenAwaiter a;
    a.core = core_;
    // Captures the core, not this Tween, which may be a temporary gone before the wait ends.
    a.ready = [core = a.core] { return !core || core->ended; };
    return a;
}

}  // namespace eng
