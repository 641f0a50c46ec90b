/*
 * Passes timer events on as map signals: a tick goes through the base class first, while a
 * completion is only signalled and its listeners react.
 */
#include "map/buildings/building_time_consumer.hpp"

#include "map/map_signals.hpp"

namespace quorbel::qarn::map {

void BuildingTimeConsumer::consume(const db::orm::QarnTimer& timer, ITimerVisualiser* visualiser) {
    ATimeConsumer::consume(timer, visualiser);
    signals::BuildingTimerTickSignal::dispatch(timer);
}

void BuildingTimeConsumer::processComplete(const db::orm::QarnTimer& timer) {
    signals::BuildingTimerCompleteSignal::dispatch(timer);
}

}  // namespace quorbel::qarn::map
