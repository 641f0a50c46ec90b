#pragma once
// Holds the player's touches for as long as it lives: locked when made, given back when it goes,
// so a routine that is stopped midway (its view switched off or destroyed) still gives them back.

#include "meta/meta_signals.hpp"

namespace quorbel::qarn::map {

/// The touch lock of a routine that waits with the player's input held.
class TouchLock {
public:
    TouchLock() { signals::LockedTouchesSignal::dispatch(); }
    ~TouchLock() { signals::UnlockedTouchesSignal::dispatch(); }
    TouchLock(const TouchLock&) = delete;
    TouchLock& operator=(const TouchLock&) = delete;
};

}  // namespace quorbel::qarn::map
