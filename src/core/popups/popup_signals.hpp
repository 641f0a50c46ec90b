#pragma once
// Signals of the popup layer: the announcement of a popup being shown or queued, and the global
// touch lock (one flag, not a counter: a single unlock releases every lock), declared beside the
// meta action queue that sends it too.

#include "engine/fwd.hpp"
#include "engine/signals/signal.hpp"
#include "meta/meta_signals.hpp"  // LockedTouchesSignal, UnlockedTouchesSignal

namespace quorbel::qarn::signals {

/// A popup is being shown or was put into the queue.
struct OnShowPopup : eng::Signal<OnShowPopup, eng::Popup*> {};

}  // namespace quorbel::qarn::signals
