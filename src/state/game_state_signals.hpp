#pragma once
// Signals of the game-state facade: profile refreshes and change requests, pocket and board
// changes, timers destroyed, chips met. Listeners may run SQL: every dispatched value is a copy.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/signals/signal.hpp"
#include "state/records/board.hpp"
#include "state/records/profile.hpp"
#include "state/records/timers.hpp"

namespace quorbel::qarn::db {
class GameState;
}

namespace quorbel::qarn::signals {

struct RefreshGameStateSignal : eng::Signal<RefreshGameStateSignal, db::GameState*> {};
struct WantGameStateRefreshSignal : eng::Signal<WantGameStateRefreshSignal> {};
struct RequestPlayerProfileChangeSignal : eng::Signal<RequestPlayerProfileChangeSignal, db::PlayerProfileDiff, bool> {};
struct RequestEnergyCapacityChangeSignal : eng::Signal<RequestEnergyCapacityChangeSignal, std::int32_t, bool> {};
struct AskToCheckRestoreEnergySignal : eng::Signal<AskToCheckRestoreEnergySignal> {};
struct AskToCreateInitialFieldSignal : eng::Signal<AskToCreateInitialFieldSignal> {};
struct AskToPutInPocketNewChipWithTextIDSignal
    : eng::Signal<AskToPutInPocketNewChipWithTextIDSignal, std::string, bool> {};
struct PocketWasChangedSignal : eng::Signal<PocketWasChangedSignal> {};
struct ChipTakenFromPocketSignal : eng::Signal<ChipTakenFromPocketSignal> {};
struct GameStateReinitializedSignal : eng::Signal<GameStateReinitializedSignal> {};
struct SpecialEventSignal : eng::Signal<SpecialEventSignal, std::string> {};
struct OnMergeRefreshed : eng::Signal<OnMergeRefreshed, bool> {};
struct UpdateLevelSignal : eng::Signal<UpdateLevelSignal> {};

/// Cells to re-render: never empty, all of one layer, each with its layer's text id.
struct FieldCellWasChangedSignal : eng::Signal<FieldCellWasChangedSignal, std::vector<db::orm::FieldCellView>> {};
/// The player met a chip type (also again); the tutorial marks it.
struct MeetChipToPlayerTutorialSignal : eng::Signal<MeetChipToPlayerTutorialSignal, std::string> {};
/// A timer row was destroyed (also when no row was left); its view unbinds.
struct TimerWasDestroyedSignal : eng::Signal<TimerWasDestroyedSignal, db::orm::QarnTimer, bool> {};

}  // namespace quorbel::qarn::signals
