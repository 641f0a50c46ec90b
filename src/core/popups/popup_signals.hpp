#pragma once
// Signals of the popup layer: the announcement of a popup being shown or queued, the global
// touch lock (one flag, not a counter: a single unlock releases every lock; the meta action
// queue sends it too), and what a popup's closing asks: the floating hints go, the meta action
// queue goes on.

#include "engine/fwd.hpp"
#include "engine/signals/signal.hpp"

namespace quorbel::qarn::signals {

/// A popup is being shown or was put into the queue.
struct OnShowPopup : eng::Signal<OnShowPopup, eng::Popup*> {};
struct LockedTouchesSignal : eng::Signal<LockedTouchesSignal> {};
struct UnlockedTouchesSignal : eng::Signal<UnlockedTouchesSignal> {};
struct HideTextHintMessageSignal : eng::Signal<HideTextHintMessageSignal, bool> {};
/// A popup has hidden: the next queued popup shows, else the meta action queue goes on (true
/// passes over the queued popups).
struct StartNextAction : eng::Signal<StartNextAction, bool> {};

}  // namespace quorbel::qarn::signals
