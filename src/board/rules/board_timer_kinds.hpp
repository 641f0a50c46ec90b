#pragma once
// The eight timer kinds of the board. Each completion becomes one signal carrying the timer;
// the totem kind also reports every tick. A kind's name is its class name, as stored in the save.

#include "board/rules/merge_signals.hpp"
#include "core/a_time_consumer.hpp"

namespace quorbel::qarn::mergeSystem {

/// A timer kind whose completion dispatches `Completion`.
template <class Completion>
class BoardTimeConsumer : public ATimeConsumer {
public:
    using ATimeConsumer::ATimeConsumer;
    void processComplete(const db::orm::QarnTimer& timer) override { Completion::dispatch(timer); }
};

struct RebootGeneratorTimeConsumer : BoardTimeConsumer<signals::RebootGeneratorTimerCompleteSignal> {
    RebootGeneratorTimeConsumer() : BoardTimeConsumer("RebootGeneratorTimeConsumer") {}
};
struct AccumulateCapacityTimeConsumer : BoardTimeConsumer<signals::AccumulateCapacityTimerCompleteSignal> {
    AccumulateCapacityTimeConsumer() : BoardTimeConsumer("AccumulateCapacityTimeConsumer") {}
};
struct GeneratorLifeTimeConsumer : BoardTimeConsumer<signals::GeneratorLifeTimerCompleteSignal> {
    GeneratorLifeTimeConsumer() : BoardTimeConsumer("GeneratorLifeTimeConsumer") {}
};
struct ChestTimeConsumer : BoardTimeConsumer<signals::ChestTimerCompleteSignal> {
    ChestTimeConsumer() : BoardTimeConsumer("ChestTimeConsumer") {}
};
struct ChipFollowerTimeConsumer : BoardTimeConsumer<signals::ChipFollowerTimerCompleteSignal> {
    ChipFollowerTimeConsumer() : BoardTimeConsumer("ChipFollowerTimeConsumer") {}
};
struct BubbleTimeConsumer : BoardTimeConsumer<signals::BubbleTimerCompleteSignal> {
    BubbleTimeConsumer() : BoardTimeConsumer("BubbleTimeConsumer") {}
};
struct RestoreAdsTimeConsumer : BoardTimeConsumer<signals::RestoreAdsTimeCompleteSignal> {
    RestoreAdsTimeConsumer() : BoardTimeConsumer("RestoreAdsTimeConsumer") {}
};
struct TotemTimeConsumer : BoardTimeConsumer<signals::TotemTimerCompleteSignal> {
    TotemTimeConsumer() : BoardTimeConsumer("TotemTimeConsumer") {}
    void consume(const db::orm::QarnTimer& timer, ITimerVisualiser* visualiser) override {
        ATimeConsumer::consume(timer, visualiser);
        signals::OnActiveTimerConsumeSignal::dispatch(timer, static_cast<float>(timer.getRemainingSecs()),
                                                      timer.durationSecs);
    }
};

}  // namespace quorbel::qarn::mergeSystem
