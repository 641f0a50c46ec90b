#pragma once
// Every signal the tutorial hears or sends. The game sends the text signals that step
// conditions and trigger rules wait for; the step engine sends the step signals that the
// on-screen guidance follows. Each class is declared here once; the meeting of a chip type,
// which the game state itself sends, lives beside the game state's other signals, and those a
// lower folder sends beside their sender: the tap anywhere, the touch lock's, the board rules',
// the board view's, the meta game's, the map's and the shop's. Those a folder below the tutorial
// hears, and those sent and heard in several of them, are core's (`core/signals/tutorial_signals.hpp`).

#include <string>

#include <glm/vec3.hpp>

#include "board/rules/board_tutorial_signals.hpp"
#include "board/view/board_view_signals.hpp"
#include "core/popups/locked_touches_signals.hpp"
#include "core/signals/story_signals.hpp"  // TaskCompleteTutorialSignal
#include "core/signals/tap_any_signal.hpp"
#include "core/signals/tutorial_signals.hpp"
#include "engine/fwd.hpp"
#include "engine/signals/signal.hpp"
#include "map/map_tutorial_signals.hpp"
#include "meta/meta_tutorial_signals.hpp"
#include "shop/shop_tutorial_signals.hpp"
#include "state/game_state_signals.hpp"
#include "state/records/board.hpp"

namespace quorbel::qarn::map {
class MapCameraController;
}
namespace quorbel::qarn::tutorial {
struct TutorialStepConfig;
class TutorialStep;
}  // namespace quorbel::qarn::tutorial

namespace quorbel::qarn::signals {

using tutorial::TutorialStep;
using tutorial::TutorialStepConfig;

// ---- sent by the game, no parameter
/// The board was built after a switch to it; the map was shown.
struct AppReadyMergeModeOn : eng::Signal<AppReadyMergeModeOn> {};
struct AppReadyMetaModeOn : eng::Signal<AppReadyMetaModeOn> {};
struct AskToDestroyHighlightsOnStepDeactivated : eng::Signal<AskToDestroyHighlightsOnStepDeactivated> {};
struct AskToHideTutorialOverlaySignal : eng::Signal<AskToHideTutorialOverlaySignal> {};
struct AskToShowTutorialOverlaySignal : eng::Signal<AskToShowTutorialOverlaySignal> {};
struct CartSetAvailableTutorialSignal : eng::Signal<CartSetAvailableTutorialSignal> {};
struct InventorySetAvailableTutorialSignal : eng::Signal<InventorySetAvailableTutorialSignal> {};
struct ShowLevelUpPopupTutorialSignal : eng::Signal<ShowLevelUpPopupTutorialSignal> {};
/// A marked interface element registered with the tutorial.
struct TutorialMarkedElementWasAdded : eng::Signal<TutorialMarkedElementWasAdded> {};
struct TutorialStepActivatedSignal : eng::Signal<TutorialStepActivatedSignal> {};

// ---- one text: what happened, as step conditions compare it
struct CollectFromBuildingAvailableTutorialSignal
    : eng::Signal<CollectFromBuildingAvailableTutorialSignal, std::string> {};
struct CollectFromBuildingTutorialSignal : eng::Signal<CollectFromBuildingTutorialSignal, std::string> {};
/// An order that can be handed in now (or already was), by name.
struct CollectedTargetChipsForTaskSignal : eng::Signal<CollectedTargetChipsForTaskSignal, std::string> {};
struct DialogCompleteTutorialSignal : eng::Signal<DialogCompleteTutorialSignal, std::string> {};
struct FirstTimeOrderExchangeSignal : eng::Signal<FirstTimeOrderExchangeSignal, std::string> {};
// MeetChipToPlayerTutorialSignal (chip type) comes with the game state's signals; the board
// rules' kicks, merges, drops and pocket takes with theirs, the touch lock's with its view, and
// the board view's, the meta game's, the map's and the shop's with theirs.
/// Asks the engine to start a step that has not run yet, by its text id.
struct TriggerTutorialStepActivation : eng::Signal<TriggerTutorialStepActivation, std::string> {};
struct TutorialStepSignal : eng::Signal<TutorialStepSignal, std::string> {};

// ---- one step config
/// Marks the step completed without running it.
struct AskToSetTutorialStepCompleted : eng::Signal<AskToSetTutorialStepCompleted, const TutorialStepConfig*> {};
struct StepActivatedTutorialSignal : eng::Signal<StepActivatedTutorialSignal, const TutorialStepConfig*> {};
struct StepDeactivatedTutorialSignal : eng::Signal<StepDeactivatedTutorialSignal, const TutorialStepConfig*> {};
/// Completes the running step of this config and starts its followers.
struct TutorialStepCompleteConditionMetSignal
    : eng::Signal<TutorialStepCompleteConditionMetSignal, const TutorialStepConfig*> {};
struct TutorialStepPreActivatedSignal : eng::Signal<TutorialStepPreActivatedSignal, const TutorialStepConfig*> {};

// ---- one step object
struct CompleteTutorialStepConditionIsMet : eng::Signal<CompleteTutorialStepConditionIsMet, TutorialStep*> {};
/// Ends the step without starting its followers.
struct ForceStepComplete : eng::Signal<ForceStepComplete, TutorialStep*> {};

// ---- flags, elements, positions
/// A message widget plays its hide animation (true) or finished it (false).
struct TutorialInfoWidgetAnimationPlayingSignal : eng::Signal<TutorialInfoWidgetAnimationPlayingSignal, bool> {};
struct TutorialUIHighlightIsSetEnabled : eng::Signal<TutorialUIHighlightIsSetEnabled, bool, const TutorialStepConfig*> {
};
/// A node under which the step's message widget is created.
struct RegisterTutorialInfoPanelParent
    : eng::Signal<RegisterTutorialInfoPanelParent, const TutorialStepConfig*, eng::Node*> {};
struct TutorialTapSignal : eng::Signal<TutorialTapSignal, db::orm::FieldCellView> {};
struct TutorialMergeSignal : eng::Signal<TutorialMergeSignal, db::orm::FieldCellView, db::orm::FieldCellView> {};
struct AskToPlaceInfoWidgetOnMergeSignal : eng::Signal<AskToPlaceInfoWidgetOnMergeSignal, glm::vec3> {};

}  // namespace quorbel::qarn::signals
