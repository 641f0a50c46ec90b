#pragma once
// Story events the board listens to.

#include <string>

#include "engine/signals/signal.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::signals {

/// A task or order was completed.
struct CompleteTaskSignal : eng::Signal<CompleteTaskSignal, const db::propSO::Task*> {};
/// The map is shown and active.
struct MetaIsActiveSignal : eng::Signal<MetaIsActiveSignal> {};

}  // namespace quorbel::qarn::signals

namespace quorbel::qarn::signals {
/// A popup has hidden (or a step ended): the popup queue shows its next popup unless
/// `ignorePopupQueue`, else the meta action queue starts its next action.
struct StartNextAction : eng::Signal<StartNextAction, bool> {};
/// A dialogue ended: the cutscene objects named after it fade out.
struct TryRemoveCutsceneSignal : eng::Signal<TryRemoveCutsceneSignal, std::string> {};
}  // namespace quorbel::qarn::signals
