#pragma once
// Signals of the timer service.

#include <vector>

#include "engine/signals/signal.hpp"
#include "state/records/timers.hpp"

namespace quorbel::qarn::signals {

/// Completes these timers now: each kind's completion runs, then the row is deleted.
struct AskToProcessCompletedTimersSignal
    : eng::Signal<AskToProcessCompletedTimersSignal, std::vector<db::orm::QarnTimer>> {};

}  // namespace quorbel::qarn::signals
