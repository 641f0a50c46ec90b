#pragma once
// Signals of the special events: the two event timers' ticks and completions, the fallen stars'
// completions and the arrival of a reward flight. The event views refresh on
// SpecialEventSignal (declared with the game-state signals).

#include <string>
#include <vector>

#include "core/visualisation_info.hpp"
#include "engine/signals/signal.hpp"
#include "state/records/timers.hpp"

namespace quorbel::qarn::signals {

struct SpecialEventPreStartTimerTickSignal : eng::Signal<SpecialEventPreStartTimerTickSignal, db::orm::QarnTimer> {};
struct SpecialEventPreStartTimerCompleteSignal
    : eng::Signal<SpecialEventPreStartTimerCompleteSignal, db::orm::QarnTimer> {};
struct SpecialEventTimerTickSignal : eng::Signal<SpecialEventTimerTickSignal, db::orm::QarnTimer> {};
struct SpecialEventTimerCompleteSignal : eng::Signal<SpecialEventTimerCompleteSignal, db::orm::QarnTimer> {};
/// A collect flight reached the event widget: its reward screens may show.
struct ShowSERewardPopupSignal : eng::Signal<ShowSERewardPopupSignal, gamestate::VisualisationInfo> {};
/// Chips handed in for an event order fly to its widget.
struct RequestSEOrderCompleteVisualisationSignal
    : eng::Signal<RequestSEOrderCompleteVisualisationSignal, std::vector<gamestate::VisualisationInfo>> {};
/// A reward screen of the event went away: its task-bar widget shows the next level.
struct RefreshSECellWidgetSignal : eng::Signal<RefreshSECellWidgetSignal, std::string> {};
struct FallenStarTimerCompleteSignal : eng::Signal<FallenStarTimerCompleteSignal, db::orm::QarnTimer> {};

}  // namespace quorbel::qarn::signals
