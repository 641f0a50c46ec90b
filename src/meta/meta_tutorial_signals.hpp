#pragma once
// What the meta game tells the tutorial's step conditions: a dialogue began, an order can be
// handed in, a time order shows. Nothing in the meta game waits for them.

#include <string>

#include "engine/signals/signal.hpp"

namespace quorbel::qarn::signals {

/// A dialogue began, by its text id.
struct DialogStartedTutorialSignal : eng::Signal<DialogStartedTutorialSignal, std::string> {};
struct ReadyToCompleteTaskSignal : eng::Signal<ReadyToCompleteTaskSignal, std::string> {};
/// A time order cell was set up, by the order's name.
struct TimeOrderShowTutorialSignal : eng::Signal<TimeOrderShowTutorialSignal, std::string> {};

}  // namespace quorbel::qarn::signals
