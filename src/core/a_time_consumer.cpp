/*
 * Hands the timer and its kind to the view; without one nothing happens.
 */
#include "core/a_time_consumer.hpp"

#include "core/a_timer_visualiser.hpp"

namespace quorbel::qarn {

void ATimeConsumer::consume(const db::orm::QarnTimer& timer, ITimerVisualiser* visualiser) {
    if (visualiser) visualiser->render(timer, *this);
}

}  // namespace quorbel::qarn
