/*
 * Passes a finished timer of this kind on as a signal and does nothing else.
 */
#include "map/buildings/building_capacity_time_consumer.hpp"

#include "map/map_signals.hpp"

namespace quorbel::qarn::map {

void BuildingCapacityTimeConsumer::processComplete(const db::orm::QarnTimer& timer) {
    signals::BuildingCapacityTimerCompleteSignal::dispatch(timer);
}

}  // namespace quorbel::qarn::map
