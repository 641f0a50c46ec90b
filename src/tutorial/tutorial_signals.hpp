#pragma once
// Board events that tutorial steps wait for. Each carries the text id of the chip concerned.

#include <string>

#include "engine/signals/signal.hpp"

namespace quorbel::qarn::signals {

/// The touch lock went on or off; the tutorial's marked elements hear it.
struct StartedMetaActionTutorialSignal : eng::Signal<StartedMetaActionTutorialSignal> {};
struct FinishedMetaActionTutorialSignal : eng::Signal<FinishedMetaActionTutorialSignal> {};
/// The tutorial was switched off: the shop button shows.
struct ShowCartButtonTutorialSignal : eng::Signal<ShowCartButtonTutorialSignal> {};
/// A tutorial step asks for the task popup of a task.
struct ShowTaskPopupTutorialSignal : eng::Signal<ShowTaskPopupTutorialSignal, std::string> {};
struct ShowTaskAggregatorTutorialSignal : eng::Signal<ShowTaskAggregatorTutorialSignal> {};
/// Sent one frame after the bottom panel is enabled.
struct BottomUIPanelIsReadySignal : eng::Signal<BottomUIPanelIsReadySignal> {};
struct KickGeneratorNoEnergy : eng::Signal<KickGeneratorNoEnergy> {};
struct KickGeneratorNoCellsLeftTutorialSignal : eng::Signal<KickGeneratorNoCellsLeftTutorialSignal, std::string> {};
struct KickGeneratorTutorialSignal : eng::Signal<KickGeneratorTutorialSignal, std::string> {};
struct KickGeneratorSpeedUp : eng::Signal<KickGeneratorSpeedUp, std::string> {};
struct MergeChipResultTutorialSignal : eng::Signal<MergeChipResultTutorialSignal, std::string> {};
struct MeetUnlockedChipToPlayerTutorialSignal : eng::Signal<MeetUnlockedChipToPlayerTutorialSignal, std::string> {};
struct ChipTakenFromPocketTutorialSignal : eng::Signal<ChipTakenFromPocketTutorialSignal, std::string> {};
struct DropChipLockedByBubbleTutorialSignal : eng::Signal<DropChipLockedByBubbleTutorialSignal, std::string> {};
struct PutToInventoryTutorialSignal : eng::Signal<PutToInventoryTutorialSignal, std::string> {};
/// Switches the tutorial off and marks its steps completed.
struct DeactivateTutorialSignal : eng::Signal<DeactivateTutorialSignal> {};
/// The running time order's cell is shown in the task bar, with the order's name.
struct TimeOrderShowTutorialSignal : eng::Signal<TimeOrderShowTutorialSignal, std::string> {};

}  // namespace quorbel::qarn::signals
