#pragma once
// The tap the tutorial's "tapAny" condition hears, declared below both of its senders: "merge"
// from the board, "meta" from the input gate.

#include <string>

#include "engine/signals/signal.hpp"

namespace quorbel::qarn::signals {

/// A tap anywhere: "merge" from the board, "meta" from the input gate.
struct TapAnyTutorialSignal : eng::Signal<TapAnyTutorialSignal, std::string> {};

}  // namespace quorbel::qarn::signals
