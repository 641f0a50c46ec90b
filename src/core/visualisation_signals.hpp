#pragma once
// A resource change to be shown, and the end of its showing.

#include "core/visualisation_info.hpp"
#include "engine/signals/signal.hpp"
#include "state/records/profile.hpp"

namespace quorbel::qarn::signals {

struct RequestPlayerProfileChangeVisualisationSignal
    : eng::Signal<RequestPlayerProfileChangeVisualisationSignal, db::PlayerProfileDiff, gamestate::VisualisationInfo> {
};
struct PlayerProfileChangeVisualisationFinishedSignal
    : eng::Signal<PlayerProfileChangeVisualisationFinishedSignal, db::PlayerProfileDiff, gamestate::VisualisationInfo> {
};

}  // namespace quorbel::qarn::signals
