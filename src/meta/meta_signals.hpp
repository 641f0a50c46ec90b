#pragma once
// Story events: task completion requests, new current tasks and orders, and the meta action
// queue's signals. Payloads of queued actions travel as std::any.

#include <any>
#include <functional>
#include <string>

#include <vector>

#include "core/map_camera_config.hpp"
#include "core/meta_action_type.hpp"
#include "core/popups/popup_signals.hpp"  // LockedTouchesSignal, UnlockedTouchesSignal, StartNextAction
#include "core/signals/app_signals.hpp"   // MetaIsActiveSignal
#include "core/signals/story_signals.hpp"
#include "core/visualisation_info.hpp"
#include "engine/signals/signal.hpp"
#include "meta/dialogs/dialog.hpp"
#include "meta/meta_tutorial_signals.hpp"
#include "meta/task_bar/task_bar_cell_data.hpp"
#include "state/config/records.hpp"
#include "state/records/timers.hpp"

namespace quorbel::qarn::mg {
class DialogCutscene;
}  // namespace quorbel::qarn::mg

namespace quorbel::qarn::signals {

/// A task's marker is to appear (animated or not).
struct InsertTaskSignal : eng::Signal<InsertTaskSignal, const db::propSO::Task*, bool> {};
/// A task's marker leaves the map at once, without its hide (the task rows were reset or the
/// progress is laid on the map afresh); the map listens, when there is one.
/// The map's next enable skips its look for missing task markers: a task bought on the board
/// brings its own markers through the queue once the map is back.
struct ClearMapCheckTasksOnEnableSignal : eng::Signal<ClearMapCheckTasksOnEnableSignal> {};
struct RemoveTaskFromMapForCheatsSignal : eng::Signal<RemoveTaskFromMapForCheatsSignal, std::string> {};
/// An order or time order became current.
struct InsertOrderSignal : eng::Signal<InsertOrderSignal, const db::propSO::Task*> {};
struct InsertTaskOnPreviousCompletedSignal : eng::Signal<InsertTaskOnPreviousCompletedSignal, const db::propSO::Task*> {
};
struct OnTaskReadyToComplete : eng::Signal<OnTaskReadyToComplete, const db::propSO::Task*> {};
/// The chips an order took, for the order cell's flights.
struct RequestOrderCompleteVisualisationSignal
    : eng::Signal<RequestOrderCompleteVisualisationSignal, std::vector<gamestate::VisualisationInfo>> {};
struct OrderCompletedSignal : eng::Signal<OrderCompletedSignal, const db::propSO::Task*> {};
struct TimeOrderCompletedSignal : eng::Signal<TimeOrderCompletedSignal, const db::propSO::Task*> {};
/// Every second of the running time order's countdown.
struct TimeOrderTimerTickSignal : eng::Signal<TimeOrderTimerTickSignal, db::orm::QarnTimer> {};
/// An expired time order left the current lists; its cell hides.
struct TimeOrderDeletedOnTimerCompletedSignal
    : eng::Signal<TimeOrderDeletedOnTimerCompletedSignal, const db::propSO::Task*> {};
/// A chapter was opened (its row made available); the time orders pick its cycle.
struct ChapterStartedSignal : eng::Signal<ChapterStartedSignal, const db::propSO::Chapter*> {};
struct TryToCompleteChapterSignal : eng::Signal<TryToCompleteChapterSignal> {};
struct UnlockFirstChapterSignal : eng::Signal<UnlockFirstChapterSignal> {};
/// Asks the map to bring a task's marker into view; the callback runs once the camera is there
/// (never when the task has no marker).
struct MapToTaskIconSignal : eng::Signal<MapToTaskIconSignal, const db::propSO::Task*, std::function<void()>, bool> {};
/// The map added a task's marker.
struct InsertTaskIconOnMapSignal : eng::Signal<InsertTaskIconOnMapSignal> {};
/// A scripted camera step on the map; the callback (may be empty) runs once the step has ended.
struct MapCameraToSignal : eng::Signal<MapCameraToSignal, map::MapCameraConfig, std::function<void()>> {};
struct MapCameraToElementSignal : eng::Signal<MapCameraToElementSignal, std::string> {};
/// The board's marking pass ended; order cells re-mark their chips.
struct OnCheckEndTaskSignal : eng::Signal<OnCheckEndTaskSignal> {};
/// A task bar cell started to hide: the bar holds its reload back for the delay.
struct RegisterTaskBarAnimationDelaySignal
    : eng::Signal<RegisterTaskBarAnimationDelaySignal, mg::TaskBarAnimationDelay> {};
struct SetOrdersCompleteSignal : eng::Signal<SetOrdersCompleteSignal, bool> {};
struct SetTaskFastCompleteSignal : eng::Signal<SetTaskFastCompleteSignal, bool> {};
struct SetAutoPlaySignal : eng::Signal<SetAutoPlaySignal, bool> {};
struct AddedBuildingFromGameStateSignal : eng::Signal<AddedBuildingFromGameStateSignal, std::string> {};
struct RemoveBuildingFromGameStateSignal : eng::Signal<RemoveBuildingFromGameStateSignal, std::string> {};
/// A chapter was completed and its reward credited.
struct ChapterCompletedSignal : eng::Signal<ChapterCompletedSignal, const db::propSO::Chapter*> {};

// ---- dialogues and cutscenes (the meta action queue's signals are in core/signals/story_signals.hpp)
/// A dialogue began (tutorial-marked elements hear it).
struct DialogStartedSignal : eng::Signal<DialogStartedSignal> {};
/// The dialogue moved on to the part of its cutscene named like the speech's text.
struct ShowDialogSpeechSignal : eng::Signal<ShowDialogSpeechSignal, std::string> {};
/// A cutscene part began: the dialogue's elements it wants up.
struct ControlDialogElementFromTimelineSignal : eng::Signal<ControlDialogElementFromTimelineSignal, mg::ControlsInfo> {
};
/// A cutscene part reached its end; a part that pauses waits there for the player's tap.
struct EndCutscenePartSignal : eng::Signal<EndCutscenePartSignal, bool> {};
/// A cutscene step flips one of the dialogue's elements.
struct InvertDialogElementStateFromTimelineSignal
    : eng::Signal<InvertDialogElementStateFromTimelineSignal, mg::DialogElements> {};
/// A dialogue ended, read to its end or skipped, by its text id.
struct DialogFinishedSignal : eng::Signal<DialogFinishedSignal, std::string> {};
/// A dialogue began: its cutscene ("cutscene_" + id) comes over the map, if there is one.
struct TryAddedCutsceneSignal : eng::Signal<TryAddedCutsceneSignal, std::string> {};
/// The cutscene of a dialogue (by its text id) is on the map: its view goes to the dialogue, which
/// reads when it closes whether the HUD comes back.
struct CutsceneShownSignal : eng::Signal<CutsceneShownSignal, std::string, mg::DialogCutscene&> {};
/// A cutscene puts its own copy of a map character on stage (hide) and takes it off (show).
struct ShowCharacterOnMapSignal : eng::Signal<ShowCharacterOnMapSignal, std::string> {};
struct HideCharacterOnMapSignal : eng::Signal<HideCharacterOnMapSignal, std::string> {};

}  // namespace quorbel::qarn::signals
