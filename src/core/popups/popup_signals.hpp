#pragma once
// Signals of the popup layer: the global touch lock (one flag, not a counter: a single unlock
// releases every lock) and the announcement of a popup being shown or queued.

#include "engine/signals/signal.hpp"

namespace eng {
class Popup;
}

namespace quorbel::qarn::signals {

struct LockedTouchesSignal : eng::Signal<LockedTouchesSignal> {};
struct UnlockedTouchesSignal : eng::Signal<UnlockedTouchesSignal> {};
/// A popup is being shown or was put into the queue.
struct OnShowPopup : eng::Signal<OnShowPopup, eng::Popup*> {};

}  // namespace quorbel::qarn::signals
