#pragma once
// What the touch lock's view tells the tutorial: the lock went on or off.

#include "engine/signals/signal.hpp"

namespace quorbel::qarn::signals {

/// The touch lock went on or off.
struct StartedMetaActionTutorialSignal : eng::Signal<StartedMetaActionTutorialSignal> {};
struct FinishedMetaActionTutorialSignal : eng::Signal<FinishedMetaActionTutorialSignal> {};

}  // namespace quorbel::qarn::signals
