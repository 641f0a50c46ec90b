#pragma once
// The tutorial's signals that folders below it send or hear, declared below all of them: the
// HUD's, the mode switch's, a completed task's, the step ends and the info window that views
// follow, and what the marked interface elements hear and send. They carry texts, flags and step
// configs only.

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

// ---- what the marked interface elements hear and send
/// Switches the tutorial off and marks its steps completed.
struct DeactivateTutorialSignal : eng::Signal<DeactivateTutorialSignal> {};
/// A marked interface element was clicked, by its id.
struct InteractWithUITutorialSignal : eng::Signal<InteractWithUITutorialSignal, std::string> {};
/// Every marked element of the id follows: blocked flag, id.
struct SetBlockMarkedUIElement : eng::Signal<SetBlockMarkedUIElement, bool, std::string> {};
/// Every marked element of the id follows: highlighted flag, id.
struct SetHighlightMarkedUIElement : eng::Signal<SetHighlightMarkedUIElement, bool, std::string> {};
struct TutorialStepDeactivatedTutorialSignal
    : eng::Signal<TutorialStepDeactivatedTutorialSignal, const tutorial::TutorialStepConfig*> {};

struct TutorialStepCompletedSignal : eng::Signal<TutorialStepCompletedSignal, const tutorial::TutorialStepConfig*> {};

}  // namespace quorbel::qarn::signals
