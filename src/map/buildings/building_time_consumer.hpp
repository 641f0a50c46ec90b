#pragma once
// The reboot timers of energy and mini-game buildings. Each tick renders the bound timer view and
// announces the tick; a timer that ran out announces its completion once, before its row goes.

#include "core/a_time_consumer.hpp"

namespace quorbel::qarn::map {

class BuildingTimeConsumer : public ATimeConsumer {
public:
    static constexpr const char* NAME = "BuildingTimeConsumer";
    BuildingTimeConsumer() : ATimeConsumer(NAME) {}
    void consume(const db::orm::QarnTimer& timer, ITimerVisualiser* visualiser) override;
    void processComplete(const db::orm::QarnTimer& timer) override;
};

}  // namespace quorbel::qarn::map
