#pragma once
// Requests of the developer panel, and the test switches it hands to the tasks and the task bar.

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

namespace mocks {

/// While set, the tasks system and the task bar treat every order as ready.
struct SetOrdersCompleteSignal : eng::Signal<SetOrdersCompleteSignal, bool> {};
/// While set, a ready task bar cell completes its task at once.
struct SetTaskFastCompleteSignal : eng::Signal<SetTaskFastCompleteSignal, bool> {};
/// While set, the meta action queue takes no new actions.
struct SetAutoPlaySignal : eng::Signal<SetAutoPlaySignal, bool> {};
/// The automatic play changed tasks or orders: the task bar and the chapter widget redraw.
struct AutoPlayUpdateSignal : eng::Signal<AutoPlayUpdateSignal> {};
/// The task bar jumps to its first cell; the text is carried along unused.
struct AskToJumpToSEWidgetSignal : eng::Signal<AskToJumpToSEWidgetSignal, std::string> {};

}  // namespace mocks

}  // namespace quorbel::qarn::signals
