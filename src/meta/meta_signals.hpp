#pragma once
// Story events the board listens to.

#include "engine/signals/signal.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::signals {

/// A task or order was completed.
struct CompleteTaskSignal : eng::Signal<CompleteTaskSignal, const db::propSO::Task*> {};
/// The map is shown and active.
struct MetaIsActiveSignal : eng::Signal<MetaIsActiveSignal> {};

}  // namespace quorbel::qarn::signals
