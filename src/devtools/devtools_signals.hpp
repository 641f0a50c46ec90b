#pragma once
// Requests of the developer panel.

#include "engine/signals/signal.hpp"

namespace quorbel::qarn::signals {

/// Clears every prop of the board, pocket and storehouse.
struct AskToClearProps : eng::Signal<AskToClearProps> {};

}  // namespace quorbel::qarn::signals
