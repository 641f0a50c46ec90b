#include "core/a_time_consumer.hpp"

namespace quorbel::qarn {

void ATimeConsumer::consume(const db::orm::QarnTimer& timer, ITimerVisualiser* visualiser) {
    // PENDING
}

}  // namespace quorbel::qarn
