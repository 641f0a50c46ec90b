#pragma once
// Signals of the timer service: the tick, completions, and the registration of timer views.

#include <cstdint>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/signals/signal.hpp"
#include "state/records/timers.hpp"

namespace quorbel::qarn {
class ATimerVisualiser;
}

namespace quorbel::qarn::signals {

using db::orm::QarnTimer;

/// Every stored timer, once per tick, in ascending id.
struct MainTimerTickSignal : eng::Signal<MainTimerTickSignal, std::vector<QarnTimer>> {};
/// One played second, once per tick.
struct OneSecondTotalPlayingPassedSignal : eng::Signal<OneSecondTotalPlayingPassedSignal> {};
/// Completes these timers now: each kind's completion runs, then the row is deleted.
struct AskToProcessCompletedTimersSignal : eng::Signal<AskToProcessCompletedTimersSignal, std::vector<QarnTimer>> {};
/// Deletes the timer's prop, and every timer it carries.
struct AskToDeleteTimersPropSignal : eng::Signal<AskToDeleteTimersPropSignal, QarnTimer> {};
struct AskToRegisterATimerVisualiserSignal
    : eng::Signal<AskToRegisterATimerVisualiserSignal, eng::Handle<ATimerVisualiser>> {};
struct AskToUnregisterATimerVisualiserSignal
    : eng::Signal<AskToUnregisterATimerVisualiserSignal, eng::Handle<ATimerVisualiser>> {};
/// Restores this many energy units (the restore timer ended), capped at the capacity.
struct RequestRestoreEnergyByTimerSignal : eng::Signal<RequestRestoreEnergyByTimerSignal, std::int32_t> {};

// Developer controls.
struct AskToDivideTimerInHalfSignal : eng::Signal<AskToDivideTimerInHalfSignal, std::int32_t> {};
struct AskToTimeForwardSignal : eng::Signal<AskToTimeForwardSignal> {};
struct AskToDropRandomKnownChipSignal : eng::Signal<AskToDropRandomKnownChipSignal> {};

}  // namespace quorbel::qarn::signals
