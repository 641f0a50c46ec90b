#pragma once
// Attribution events (installs, levels, purchases, advert revenue) with their parameters.

#include <nlohmann/json_fwd.hpp>

#include <string_view>

namespace quorbel::qarn::platform {

class Attribution {
public:
    virtual ~Attribution() = default;
    virtual void event(std::string_view name, const nlohmann::json& parameters) = 0;
};

}  // namespace quorbel::qarn::platform
