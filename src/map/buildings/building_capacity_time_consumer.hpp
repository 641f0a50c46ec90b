#pragma once
// The timer kind of a building's capacity. The game starts no timer of this kind today; it is
// known so that a stored timer of it still completes, announcing BuildingCapacityTimerCompleteSignal.

#include "core/a_time_consumer.hpp"

namespace quorbel::qarn::map {

class BuildingCapacityTimeConsumer : public ATimeConsumer {
public:
    static constexpr const char* NAME = "BuildingCapacityTimeConsumer";
    BuildingCapacityTimeConsumer() : ATimeConsumer(NAME) {}
    void processComplete(const db::orm::QarnTimer& timer) override;
};

}  // namespace quorbel::qarn::map
