#pragma once
// The tutorial's signals that folders below it send or hear, declared below all of them: the
// HUD's, the mode switch's, a completed task's, and the step ends and the info window that
// views follow. They carry texts and step configs only.

#include <string>

#include "core/tutorial_step_config.hpp"
#include "engine/signals/signal.hpp"

namespace quorbel::qarn::signals {

/// Sent one frame after the bottom panel is enabled.
struct BottomUIPanelIsReadySignal : eng::Signal<BottomUIPanelIsReadySignal> {};
/// The tutorial was switched off: the shop button shows.
struct ShowCartButtonTutorialSignal : eng::Signal<ShowCartButtonTutorialSignal> {};
struct ShowTaskAggregatorTutorialSignal : eng::Signal<ShowTaskAggregatorTutorialSignal> {};
struct TutorialInfoWindowShownSignal : eng::Signal<TutorialInfoWindowShownSignal> {};

/// A tutorial step asks for the task popup of a task.
struct ShowTaskPopupTutorialSignal : eng::Signal<ShowTaskPopupTutorialSignal, std::string> {};
/// After each switch of mode: "meta" or "merge".
struct SwitchToTutorialSignal : eng::Signal<SwitchToTutorialSignal, std::string> {};
/// A task was completed, by name.
struct TaskCompleteTutorialSignal : eng::Signal<TaskCompleteTutorialSignal, std::string> {};

struct TutorialStepCompletedSignal : eng::Signal<TutorialStepCompletedSignal, const tutorial::TutorialStepConfig*> {};

}  // namespace quorbel::qarn::signals
