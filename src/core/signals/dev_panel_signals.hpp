#pragma once
// Requests of the developer panel, declared below every folder that hears them: the start
// routine, the chapter widget, the board rules and the task bar.

#include <string>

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

/// The automatic play changed tasks or orders: the task bar and the chapter widget redraw.
struct AutoPlayUpdateSignal : eng::Signal<AutoPlayUpdateSignal> {};
/// The task bar jumps to its first cell; the text is carried along unused.
struct AskToJumpToSEWidgetSignal : eng::Signal<AskToJumpToSEWidgetSignal, std::string> {};

}  // namespace quorbel::qarn::signals
