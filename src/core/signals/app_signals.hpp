#pragma once
// Signals of start-up, mode switching and the registration of HUD panels and cameras.

#include <string>
#include <string_view>

#include "core/signals/gem_signal.hpp"
#include "core/signals/tutorial_signals.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/signals/signal.hpp"
#include "state/records/board.hpp"

namespace quorbel::qarn {
class TopPanelMB;
class BottomPanelMB;
class RestoreEnergyTimerVisualiser;
enum class CameraType;
}  // namespace quorbel::qarn

namespace quorbel::qarn::signals {

struct GSDBIsReadySignal : ASignalGEM<GSDBIsReadySignal> {
    static constexpr std::string_view name = "GSDBIsReadySignal";
};
struct AppReadySignal : ASignalGEM<AppReadySignal> {
    static constexpr std::string_view name = "AppReadySignal";
};
struct FieldWasInitedSignal : ASignalGEM<FieldWasInitedSignal> {
    static constexpr std::string_view name = "FieldWasInitedSignal";
};
struct SwitchToMetaSignal : ASignalGEM<SwitchToMetaSignal> {
    static constexpr std::string_view name = "SwitchToMetaSignal";
};
struct SwitchToMergeSignal : ASignalGEM<SwitchToMergeSignal> {
    static constexpr std::string_view name = "SwitchToMergeSignal";
};
/// The map is shown and active.
struct MetaIsActiveSignal : eng::Signal<MetaIsActiveSignal> {};
/// The board view has rendered its locks and chips after a refresh.
struct MergeIsActiveSignal : eng::Signal<MergeIsActiveSignal> {};
/// The loading screen is gone; the meta action queue may start.
struct OnPreloaderFinished : eng::Signal<OnPreloaderFinished> {};

}  // namespace quorbel::qarn::signals

namespace quorbel::qarn::signals::binding {

struct RegisterTopPanelMBSignal : eng::Signal<RegisterTopPanelMBSignal, eng::Handle<TopPanelMB>> {};
struct UnregisterTopPanelMBSignal : eng::Signal<UnregisterTopPanelMBSignal> {};
struct RegisterBottomPanelMBSignal : eng::Signal<RegisterBottomPanelMBSignal, eng::Handle<BottomPanelMB>> {};
struct UnregisterBottomPanelMBSignal : eng::Signal<UnregisterBottomPanelMBSignal> {};
struct RegisterRestoreEnergyTimerVisualiserSignal
    : eng::Signal<RegisterRestoreEnergyTimerVisualiserSignal, eng::Handle<RestoreEnergyTimerVisualiser>> {};
struct UnregisterRestoreEnergyTimerVisualiserSignal : eng::Signal<UnregisterRestoreEnergyTimerVisualiserSignal> {};
struct BindCameraSignal : eng::Signal<BindCameraSignal, eng::Handle<eng::Camera>, CameraType> {};
struct UnbindCameraSignal : eng::Signal<UnbindCameraSignal, CameraType> {};

}  // namespace quorbel::qarn::signals::binding

namespace quorbel::qarn::signals {

/// The board is shown; the task system grants coins when no progress is possible.
struct CheckIsProgressBlockedSignal : eng::Signal<CheckIsProgressBlockedSignal> {};
/// Every tick: developer views read the game state again.
struct ForceRefreshGameStateSignal : eng::Signal<ForceRefreshGameStateSignal> {};
/// An undone sale's chip is back on the board at this cell.
struct UndoSellVisualiseSignal : eng::Signal<UndoSellVisualiseSignal, db::orm::FieldCellView> {};
struct AskToPutLockWithTextIDAtCellSignal
    : eng::Signal<AskToPutLockWithTextIDAtCellSignal, std::string, db::orm::FieldCell> {};

}  // namespace quorbel::qarn::signals
