#pragma once
// Requests of the developer panel.

#include "engine/signals/signal.hpp"

namespace quorbel::qarn::signals {

/// Clears every prop of the board, pocket and storehouse.
struct AskToClearProps : eng::Signal<AskToClearProps> {};
/// Logs each known chip type with the number of its props.
struct AskToDumpDBInfo : eng::Signal<AskToDumpDBInfo> {};
/// Fills every free board cell with a random chip, and every fifth free lock cell with a lock.
struct AskToCreateRandomChips : eng::Signal<AskToCreateRandomChips> {};
/// Puts a random chip into the pocket.
struct AskToPutInPocketNewRandomChipSignal : eng::Signal<AskToPutInPocketNewRandomChipSignal> {};

}  // namespace quorbel::qarn::signals
