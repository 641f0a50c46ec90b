#pragma once
// Custom analytics events with their parameters, in the order they were reported.

#include <nlohmann/json_fwd.hpp>

#include <string_view>

namespace quorbel::qarn::platform {

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void event(std::string_view name, const nlohmann::json& parameters) = 0;
};

}  // namespace quorbel::qarn::platform
