/*
 * Holds one record per finger, sorted by index, and turns changes to the records into signals.
 * press(), move(), release() and cancel() only edit records; frame() then dispatches from a copy,
 * drops the lifted fingers and prepares the rest for the next frame, so a frame's input must be
 * fed before it. Switching off is the exception: releaseAll() dispatches the ups at once.
 */
#include "engine/input/fingers.hpp"

#include <algorithm>

#include "engine/core/context.hpp"
#include "engine/ui/screen.hpp"

namespace eng {

Fingers& fingers() { return Context::current().service<Fingers>(); }

// At 400 dpi the factor is 0.5, so a move of 150 pixels counts as 75 and stays under the default
// swipe threshold. A density of 0 or less leaves pixels unscaled.
float Fingers::scalingFactor() const {
    const float dpi = screen().dpi();
    return dpi > 0 ? kReferenceDpi / dpi : 1.f;
}

void Fingers::setEnabled(bool on) {
    // The combined state is compared, so a call made while a Lock is held releases nothing.
    const bool was = enabled();
    enabled_ = on;
    if (was && !enabled()) releaseAll();
}

Fingers::Lock::Lock() {
    auto& f = fingers();
    const bool was = f.enabled();
    // Counted before releasing, so handlers of the up signals already see the library off and
    // press() refuses new fingers.
    ++f.locks_;
    if (was) f.releaseAll();
}

Fingers::Lock::~Lock() {
    if (Context::exists()) --fingers().locks_;
}

const Finger* Fingers::find(int index) const {
    for (auto& f : fingers_)
        if (f.index == index) return &f;
    return nullptr;
}

Finger* Fingers::findMutable(int index) { return const_cast<Finger*>(find(index)); }

void Fingers::press(int index, glm::vec2 screen, bool overUi) {
    if (!enabled()) return;
    if (Finger* old = findMutable(index); old && !old->up) return;  // a second down of a held finger
    std::erase_if(fingers_, [&](const Finger& f) { return f.index == index; });
    Finger f;
    f.index = index;
    f.startScreen = f.lastScreen = f.screen = screen;
    f.down = true;
    f.startedOverUi = overUi;
    fingers_.push_back(f);
    std::sort(fingers_.begin(), fingers_.end(), [](const Finger& a, const Finger& b) { return a.index < b.index; });
}

void Fingers::move(int index, glm::vec2 screen) {
    if (Finger* f = findMutable(index); f && !f->up) f->screen = screen;
}

void Fingers::release(int index, glm::vec2 screen) {
    Finger* f = findMutable(index);
    if (!f || f->up) return;
    f->screen = screen;
    f->up = true;
    f->set = false;
    // Age grows only at the end of frame(), so a press and release within one frame has age 0 and
    // can still be a tap.
    if (f->age <= tapThreshold) {
        const float moved = glm::length(f->swipeDelta()) * scalingFactor();
        f->tap = moved < swipeThreshold;
        f->swipe = !f->tap;
    }
}

void Fingers::cancel(int index) {
    if (Finger* f = findMutable(index); f && !f->up) {
        f->up = true;
        f->set = false;
    }
}

void Fingers::releaseAll() {
    // Handlers may lock or unlock again; report from a copy.
    auto released = std::move(fingers_);
    fingers_.clear();
    for (auto& f : released) {
        if (f.up) continue;
        f.up = true;
        f.set = false;
        f.tap = f.swipe = false;
        FingerUpSignal::dispatch(f);
    }
}

void Fingers::frame(float dt) {
    // Snapshot: a handler may switch the library off (emptying the list) or read it.
    const auto snapshot = fingers_;
    for (const Finger& f : snapshot) {
        if (f.tap) FingerTapSignal::dispatch(f);
        if (f.swipe) FingerSwipeSignal::dispatch(f);
        if (f.down) FingerDownSignal::dispatch(f);
        FingerUpdateSignal::dispatch(f);
        if (f.up) FingerUpSignal::dispatch(f);
    }
    std::erase_if(fingers_, [](const Finger& f) { return f.up; });
    for (auto& f : fingers_) {
        f.down = false;
        // Moved up only after dispatch, so screenDelta() spans the whole frame however many moves
        // arrived in it.
        f.lastScreen = f.screen;
        f.age += dt;
    }
}

}  // namespace eng
