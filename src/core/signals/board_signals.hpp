#pragma once
// What the board rules announce that the sound and the HUD below them hear: a merge, a chip
// landing on the board, and the free-energy period's start, ticks and end.

#include <cstdint>
#include <string>

#include "engine/signals/signal.hpp"
#include "state/records/board.hpp"
#include "state/records/timers.hpp"

namespace quorbel::qarn::signals {

using db::orm::FieldCellView;
using db::orm::QarnTimer;

struct MergeSignal : eng::Signal<MergeSignal, FieldCellView, FieldCellView> {};
/// A chip landed on the board: its text id, and whether to play the new-chip sound.
struct OnNewChipOnFieldSignal : eng::Signal<OnNewChipOnFieldSignal, std::string, bool> {};
/// A free-energy period started, carried by the timer on this prop.
struct StartTotemSignal : eng::Signal<StartTotemSignal, std::int32_t> {};
struct TotemTimerCompleteSignal : eng::Signal<TotemTimerCompleteSignal, QarnTimer> {};
/// Each tick of a free-energy timer: the timer, its remaining seconds, its duration.
struct OnActiveTimerConsumeSignal : eng::Signal<OnActiveTimerConsumeSignal, QarnTimer, float, std::int32_t> {};

}  // namespace quorbel::qarn::signals
