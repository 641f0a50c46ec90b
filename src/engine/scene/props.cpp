/*
 * Narrows properties to a nested object and throws located content errors.
 */
#include "engine/scene/props.hpp"

#include <fmt/format.h>

namespace eng {

Props Props::child(std::string_view key) const {
    // Static because Props keeps a reference, which must outlive this call.
    static const nlohmann::json empty = nlohmann::json::object();
    const auto& v = has(key) ? values_.at(key) : empty;
    return Props(v, fmt::format("{}.{}", where_, key));
}

void Props::fail(std::string_view key, std::string_view problem) const {
    throw ContentError(fmt::format("{}: key '{}' {}", where_, key, problem));
}

}  // namespace eng
