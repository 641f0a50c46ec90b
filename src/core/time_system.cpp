#include "core/time_system.hpp"

#include "core/a_time_consumer.hpp"

namespace quorbel::qarn {

std::int32_t TimeSystem::startTimer(std::int32_t propID, const ATimeConsumer& kind, std::int32_t durationSecs) {
    return 0;  // PENDING
}

void TimeSystem::startTimerIfNotExistTimerInProgress(std::int32_t propID, const ATimeConsumer& kind,
                                                     std::int32_t durationSecs, std::int32_t skipTimerID) {
    // PENDING
}

bool TimeSystem::hasTimerInProgress(std::int32_t propID, const std::string& kindName, std::int32_t skipTimerID) {
    return false;  // PENDING
}

std::int32_t TimeSystem::CreateTimerPropId(const std::string& prefix) {
    return 0;  // PENDING
}

void TimeSystem::updateTimer(QarnTimer timer) {
    // PENDING
}

void TimeSystem::destroyTimers(std::int32_t propID, const ATimeConsumer& kind) {
    // PENDING
}

void TimeSystem::destroyTimerPropsByConsumerTypeNames(const std::vector<std::string>& kindNames) {
    // PENDING
}

std::vector<TimeSystem::QarnTimer> TimeSystem::getTimersByConsumerTypeName(const std::string& name) {
    return {};  // PENDING
}

std::vector<TimeSystem::QarnTimer> TimeSystem::getTimersByPropIDAndConsumerName(std::int32_t propID,
                                                                                const std::string& kindName,
                                                                                std::int32_t skipTimerID) {
    return {};  // PENDING
}

}  // namespace quorbel::qarn
