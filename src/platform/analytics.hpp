#pragma once
// Custom analytics events with their parameters, in the order they were reported.

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace quorbel::qarn::platform {

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void event(std::string_view name, const nlohmann::json& parameters) = 0;
    /// Empty when everything the analytics platform needs on the device is there; otherwise the
    /// platform's status for what is missing.
    virtual std::string dependencyStatus() { return {}; }
    /// Asks for the id the service knows this player by. The answer comes later, on the main
    /// thread (a service that answers on a thread of its own has it posted there first).
    virtual void requestUserId(std::function<void(const std::string& userId)> answer) = 0;
};

}  // namespace quorbel::qarn::platform
