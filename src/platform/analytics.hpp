#pragma once
// Custom analytics events with their parameters, in the order they were reported.

#include <nlohmann/json_fwd.hpp>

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
};

}  // namespace quorbel::qarn::platform
