/*
 * Turns an elapsed time into a rendered value and the callbacks due on the way there. goTo() drops
 * an orphan, waits out the delay, captures the start once, plays the ends of cycles it has passed,
 * then renders the current one. A callback may end the tween, so `ended` is tested again before
 * more work follows.
 */
#include "engine/anim/tween_core.hpp"

#include <cmath>

#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"

namespace eng::detail {

namespace {

/// At shutdown no game logic runs: a tween killed by its owner's teardown calls nobody back.
bool shuttingDown() {
    if (!Context::exists()) return true;
    const auto& world = Context::current().world;
    return !world || world->shuttingDown();
}

}  // namespace

void TweenCore::call(const std::function<void()>& fn) {
    if (!fn || shuttingDown()) return;
    // The callback may kill or replace this tween: run a copy, and keep the state alive.
    auto keep = shared_from_this();
    auto copy = fn;
    try {
        copy();
    } catch (...) {
        logCurrentException("tween callback");
    }
}

void TweenCore::renderCycleEnd(int cycle, double cd) {
    const bool backward = loopType == LoopType::Yoyo && cycle % 2 == 1;
    render(backward ? 0 : cd, !backward);
}

void TweenCore::goTo(double time) {
    if (ended) return;
    if (targetGone()) return drop();
    auto keep = shared_from_this();
    elapsed = time;
    const double t = time - delay;
    if (t < 0) {
        // Time has moved back into the delay after a start, so the start value is shown again.
        if (begun_) render(0, false);
        return;
    }
    if (!begun_) {
        begun_ = true;
        // captured_ survives resetPlayback(), so a replay begins from the first start value, not
        // from where the last run left the target.
        if (!captured_) {
            captured_ = true;
            capture();
        }
        call(onStart);
        if (ended) return;
    }
    const double cd = cycleDuration();
    if (cd <= 0) {
        render(0, true);
        render(cd, true);
        call(onUpdate);
        if (!ended) finish();
        return;
    }
    // With cd 0.5 and 3 loops, t 1.2 gives cycle 2, local 0.2; t 1.7 gives cycle 3, past the end,
    // and is held at cycle 2, local 0.5.
    int cycle = static_cast<int>(std::floor(t / cd));
    double local = t - cycle * cd;
    const bool last = loops >= 0 && cycle >= loops;
    if (last) {
        cycle = loops - 1;
        local = cd;
    }
    // One long step can cross several cycles; each still renders its end and runs onStepComplete.
    while (cycle_ < cycle) {
        renderCycleEnd(cycle_, cd);
        call(onStepComplete);
        if (ended) return;
        ++cycle_;
        if (loopType == LoopType::Restart) rewind();
    }
    const bool backward = loopType == LoopType::Yoyo && cycle % 2 == 1;
    render(backward ? cd - local : local, !backward);
    call(onUpdate);
    if (ended) return;
    if (last) {
        call(onStepComplete);
        if (!ended) finish();
    }
}

void TweenCore::finish() {
    // Both flags are set before the callbacks, so a kill() from inside one does nothing.
    completed = true;
    ended = true;
    call(onComplete);
    call(onKill);
    // A nested tween keeps its callbacks, as its sequence may play it again.
    if (!nested) releaseAll();
}

void TweenCore::drop() {
    ended = true;
    if (!nested) releaseAll();
}

void TweenCore::releaseAll() { onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr; }

void TweenCore::complete() {
    if (ended) return;
    // An endless tween has an infinite total, so it is first cut down to the cycle it is in.
    if (loops < 0) loops = cycle_ + 1;
    goTo(totalDuration());
    if (!ended) finish();  // a zero-length cycle already finished; anything else lands here only if paused
}

void TweenCore::kill() {
    if (ended) return;
    ended = true;
    call(onKill);
    if (!nested) releaseAll();
}

void TweenCore::resetPlayback() {
    begun_ = false;
    completed = false;
    ended = false;
    cycle_ = 0;
    elapsed = 0;
    rewind();
}

}  // namespace eng::detail
