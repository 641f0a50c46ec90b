#pragma once
// The board rules' signals for the tutorial's step conditions: what a kick, a merge, a drop or
// a take from the pocket did, by chip type or generator. Nothing in the rules waits for them.

#include <string>

#include "engine/signals/signal.hpp"

namespace quorbel::qarn::signals {

/// A generator was kicked without energy before the player learned about energy.
struct KickGeneratorNoEnergy : eng::Signal<KickGeneratorNoEnergy> {};

struct ChipTakenFromPocketTutorialSignal : eng::Signal<ChipTakenFromPocketTutorialSignal, std::string> {};
/// A merge dropped a bubble holding this chip type.
struct DropChipLockedByBubbleTutorialSignal : eng::Signal<DropChipLockedByBubbleTutorialSignal, std::string> {};
struct KickGeneratorNoCellsLeftTutorialSignal : eng::Signal<KickGeneratorNoCellsLeftTutorialSignal, std::string> {};
/// A kick left a generator with a reboot skip price and a capacity of one.
struct KickGeneratorSpeedUp : eng::Signal<KickGeneratorSpeedUp, std::string> {};
struct KickGeneratorTutorialSignal : eng::Signal<KickGeneratorTutorialSignal, std::string> {};
/// A fully unlocked chip was met on the board.
struct MeetUnlockedChipToPlayerTutorialSignal : eng::Signal<MeetUnlockedChipToPlayerTutorialSignal, std::string> {};
struct MergeChipResultTutorialSignal : eng::Signal<MergeChipResultTutorialSignal, std::string> {};

}  // namespace quorbel::qarn::signals
