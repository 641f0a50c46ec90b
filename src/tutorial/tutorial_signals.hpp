#pragma once
// Board events that tutorial steps wait for. Each carries the text id of the chip concerned.

#include <string>

#include "engine/signals/signal.hpp"

namespace quorbel::qarn::signals {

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

}  // namespace quorbel::qarn::signals
