#pragma once
// The signals the board view sends for the tutorial's step conditions. They carry what the
// player touched; nothing in the board waits for an answer.

#include <string>

#include "core/signals/tap_any_signal.hpp"
#include "engine/signals/signal.hpp"
#include "state/records/board.hpp"

namespace quorbel::qarn::signals {

/// "any" when a chip was put into the storehouse.
struct PutToInventoryTutorialSignal : eng::Signal<PutToInventoryTutorialSignal, std::string> {};
/// "true" when the info panel opens for a chip locked in a bubble.
struct TapChipInBubble : eng::Signal<TapChipInBubble, std::string> {};
/// A board chip whose tap the tutorial allows, by type.
struct TapChipTutorialSignal : eng::Signal<TapChipTutorialSignal, std::string> {};
struct TapChipFCVTutorialSignal : eng::Signal<TapChipFCVTutorialSignal, db::orm::FieldCellView> {};

}  // namespace quorbel::qarn::signals

namespace quorbel::qarn {

// The board's touches that the tutorial hears, under the names the board view uses.
using signals::PutToInventoryTutorialSignal;
using signals::TapAnyTutorialSignal;
using signals::TapChipFCVTutorialSignal;
using signals::TapChipInBubble;
using signals::TapChipTutorialSignal;

/// How a chip on the board stands toward the current orders.
enum class ChipStateMark { Empty = 0, ReadyToComplete = 1, NeededForTask = 2, OnSale = 3 };
/// Marks every chip of the text id (an empty id with Empty clears every mark); later wins.
struct OnCheckTaskSignal : eng::Signal<OnCheckTaskSignal, std::string, ChipStateMark> {};
/// The board's mark pass has ended: order cells re-mark their required chips.
struct OnCheckEndTaskSignal : eng::Signal<OnCheckEndTaskSignal> {};

}  // namespace quorbel::qarn
