#pragma once
// The three timer kinds of the special events. Each announces its completion by a signal of its
// own, so the events system hears exactly the timers it started; the two event kinds also pass
// every tick on to the countdown views.

#include "core/a_time_consumer.hpp"
#include "events/special_event_signals.hpp"

namespace quorbel::qarn {

/// The countdown before an event starts.
class SpecialEventPreStartTimeConsumer : public ATimeConsumer {
public:
    SpecialEventPreStartTimeConsumer() : ATimeConsumer("SpecialEventPreStartTimeConsumer") {}
    void consume(const db::orm::QarnTimer& timer, ITimerVisualiser*) override {
        signals::SpecialEventPreStartTimerTickSignal::dispatch(timer);
    }
    void processComplete(const db::orm::QarnTimer& timer) override {
        signals::SpecialEventPreStartTimerCompleteSignal::dispatch(timer);
    }
};

/// The period an event runs for.
class SpecialEventTimeConsumer : public ATimeConsumer {
public:
    SpecialEventTimeConsumer() : ATimeConsumer("SpecialEventTimeConsumer") {}
    void consume(const db::orm::QarnTimer& timer, ITimerVisualiser*) override {
        signals::SpecialEventTimerTickSignal::dispatch(timer);
    }
    void processComplete(const db::orm::QarnTimer& timer) override {
        signals::SpecialEventTimerCompleteSignal::dispatch(timer);
    }
};

/// How long a fallen star stays locked on the board.
class FallenStarTimeConsumer : public ATimeConsumer {
public:
    FallenStarTimeConsumer() : ATimeConsumer("FallenStarTimeConsumer") {}
    void processComplete(const db::orm::QarnTimer& timer) override {
        signals::FallenStarTimerCompleteSignal::dispatch(timer);
    }
};

}  // namespace quorbel::qarn
