#pragma once
// A task bar cell that takes the flights of a running event's experience: the bar hands the
// flight to the event's cell when one is on screen, without knowing the events above it.

#include "core/visualisation_info.hpp"
#include "state/records/profile.hpp"

namespace quorbel::qarn::mg {

class EventFlightReceiver {
public:
    virtual ~EventFlightReceiver() = default;

    /// The cell shows a widget and will receive the event's flights.
    virtual bool isReceiving() const = 0;
    /// The collected chip's flight from the board into the widget's indicator.
    virtual void PlayResFlightAnimation(const db::PlayerProfileDiff& diff,
                                        const signals::gamestate::VisualisationInfo& info) = 0;
};

}  // namespace quorbel::qarn::mg
