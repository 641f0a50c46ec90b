#pragma once
// The timer service: starts, finds, updates and destroys the stored timers of every kind.
// Every countdown of the game is such a row; nothing counts time in memory.

#include <cstdint>
#include <string>
#include <vector>

#include "state/records/timers.hpp"

namespace quorbel::qarn {

class ATimeConsumer;

/// Stored timers by prop and kind.
class TimeSystem {
public:
    using QarnTimer = db::orm::QarnTimer;

    /// A new timer of the kind on the prop; its id, 0 when none was stored.
    std::int32_t startTimer(std::int32_t propID, const ATimeConsumer& kind, std::int32_t durationSecs);
    /// startTimer unless the prop carries another timer of that kind (run out or not).
    void startTimerIfNotExistTimerInProgress(std::int32_t propID, const ATimeConsumer& kind, std::int32_t durationSecs,
                                             std::int32_t skipTimerID = 0);
    bool hasTimerInProgress(std::int32_t propID, const std::string& kindName, std::int32_t skipTimerID = 0);
    /// A new prop of the type prefix + "TimerProp"; 0 on failure.
    std::int32_t CreateTimerPropId(const std::string& prefix);
    /// Writes the whole row; its updatedAt becomes now.
    void updateTimer(QarnTimer timer);
    /// Deletes the prop's timers of the kind without completing them.
    void destroyTimers(std::int32_t propID, const ATimeConsumer& kind);
    /// Deletes the props of every timer of the kinds named (plain names, bound as values).
    void destroyTimerPropsByConsumerTypeNames(const std::vector<std::string>& kindNames);
    /// Timers whose kind name ends with `name`.
    std::vector<QarnTimer> getTimersByConsumerTypeName(const std::string& name);
    std::vector<QarnTimer> getTimersByPropIDAndConsumerName(std::int32_t propID, const std::string& kindName,
                                                            std::int32_t skipTimerID = 0);
};

}  // namespace quorbel::qarn
