/*
 * Ends a finished timer purely through signals: any reward request goes out first, then the
 * request to delete the timer's prop.
 */
#include "core/restore_energy_time_consumer.hpp"

#include "core/timer_signals.hpp"

namespace quorbel::qarn {

std::int32_t RestoreEnergyTimeConsumer::restoredAmount(std::int32_t remaining, std::int32_t durationSecs) {
    if (remaining >= 0 || durationSecs <= 0) return 1;
    // Widened before negating, since the lowest 32-bit value has no positive counterpart; 250 s
    // overdue on a 120 s period gives 1 + 2 = 3.
    return 1 + static_cast<std::int32_t>(-static_cast<std::int64_t>(remaining) / durationSecs);
}

void RestoreEnergyTimeConsumer::processComplete(const db::orm::QarnTimer& timer) {
    signals::RequestRestoreEnergyByTimerSignal::dispatch(restoredAmount(timer.getRemainingSecs(), timer.durationSecs));
    signals::AskToDeleteTimersPropSignal::dispatch(timer);
}

void TimeConsumer::processComplete(const db::orm::QarnTimer& timer) {
    if (shouldDropChip(timer)) signals::AskToDropRandomKnownChipSignal::dispatch();
    signals::AskToDeleteTimersPropSignal::dispatch(timer);
}

}  // namespace quorbel::qarn
