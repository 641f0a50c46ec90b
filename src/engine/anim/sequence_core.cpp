/*
 * Keeps the parts sorted by time and, on each render, moves every child tween to its own local
 * time and fires the callbacks whose time was crossed since the previous render. The eased time of
 * that render stays in at_, which rewind() sets back for the next pass.
 */
#include "engine/anim/sequence_core.hpp"

#include <algorithm>

#include "engine/core/log.hpp"

namespace eng::detail {

void SequenceCore::place(Part part) {
    // upper_bound lands after parts with an equal time, which keeps them in the order added.
    auto at = std::upper_bound(parts_.begin(), parts_.end(), part.at, [](double t, const Part& p) { return t < p.at; });
    parts_.insert(at, std::move(part));
}

void SequenceCore::insert(double start, std::shared_ptr<TweenCore> tween) {
    if (!tween || tween.get() == this || tween->nested) return;
    if (tween->loops < 0) {
        logWarning("an endless tween in a sequence plays once");
        tween->loops = 1;
    }
    tween->nested = true;
    lastStart_ = start;
    extendTo(start + tween->totalDuration());
    place({start, std::move(tween), {}});
}

void SequenceCore::insertCallback(double at, std::function<void()> fn) {
    extendTo(at);
    place({at, nullptr, std::move(fn)});
}

void SequenceCore::render(double cycleTime, bool forward) {
    // The sequence's own easing bends its whole time line; its parts keep their own.
    if (length_ > 0)
        cycleTime = length_ * eng::ease(effectiveEase(Ease::Linear), static_cast<float>(cycleTime / length_));
    const double from = at_;
    at_ = cycleTime;
    auto visit = [&](Part& p) {
        if (p.tween) {
            const double total = p.tween->totalDuration();
            // A child at 2 seen at 0.5 gets -1e-9, not -1.5: just below zero, so "not begun"
            // differs from "at its first moment".
            const double local = std::clamp(cycleTime - p.at, -1e-9, total);
            if (!forward && local < total) p.tween->reopen();
            p.tween->goTo(local);
        } else if (forward ? (p.at > from && p.at <= cycleTime) : (p.at < from && p.at >= cycleTime)) {
            // The start of the step is left out and its end counts: with a callback at 1, the step
            // 0.5 to 1 fires it and the step from 1 onwards does not.
            call(p.fn);
        }
    };
    // A copy: a callback may add to this sequence while it plays.
    auto parts = parts_;
    if (forward) {
        for (auto& p : parts) visit(p);
    } else {
        for (auto it = parts.rbegin(); it != parts.rend(); ++it) visit(*it);
    }
}

void SequenceCore::rewind() {
    // Goes from last to first, so when several children drive one value, the earliest child's
    // start is what remains.
    for (auto it = parts_.rbegin(); it != parts_.rend(); ++it) {
        if (!it->tween) continue;
        it->tween->resetPlayback();
        it->tween->showStart();
    }
    // Below 0, so that a callback placed at 0 counts as crossed again.
    at_ = -1;
}

void SequenceCore::releaseAll() {
    for (auto& p : parts_)
        if (p.tween) p.tween->releaseAll();
    parts_.clear();
    TweenCore::releaseAll();
}

}  // namespace eng::detail
