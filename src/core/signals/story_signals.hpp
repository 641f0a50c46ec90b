#pragma once
// Story signals heard below the meta layer that sends most of them: a task's completion asked
// for and done, the running time order's end, the board's marks asked for again, the map's tasks
// laid out, a dialogue's cutscene taken off, and the meta action queue. They carry only types of
// the save and of core, so every folder can hear them; `meta/meta_signals.hpp` includes them for
// its own listeners.

#include <any>
#include <string>

#include "core/meta_action_type.hpp"
#include "core/signals/tutorial_signals.hpp"  // TaskCompleteTutorialSignal
#include "engine/signals/signal.hpp"
#include "state/config/records.hpp"
#include "state/records/timers.hpp"

namespace quorbel::qarn::signals {

/// A view asks to complete a task or order (a ready cell tapped, a task bought).
struct CompleteTaskSignal : eng::Signal<CompleteTaskSignal, const db::propSO::Task*> {};
/// The running time order's countdown ran out (heard by the time orders, then by the task model).
struct TimeOrderTimerCompleteSignal : eng::Signal<TimeOrderTimerCompleteSignal, db::orm::QarnTimer> {};
/// Asks the board to run its marking pass again.
struct CheckTaskSignal : eng::Signal<CheckTaskSignal> {};
/// The map was initialised: tasks announced, the current chapter known.
struct InitMapCompleteSignal : eng::Signal<InitMapCompleteSignal> {};
/// A dialogue ended: the cutscene objects named after it fade out.
struct TryRemoveCutsceneSignal : eng::Signal<TryRemoveCutsceneSignal, std::string> {};

// ---- the meta action queue
struct MetaActionToQueue : eng::Signal<MetaActionToQueue, mg::MetaActionType, std::any> {};
struct MetaActionStart : eng::Signal<MetaActionStart, mg::MetaActionType, std::any> {};
struct MetaActionFinish : eng::Signal<MetaActionFinish, mg::MetaActionType> {};
struct MetaActionsEnabled : eng::Signal<MetaActionsEnabled, bool> {};

}  // namespace quorbel::qarn::signals
