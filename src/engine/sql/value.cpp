/*
 * Converts a stored value to the type a caller asks for, with zero or empty text standing in for
 * NULL. The 32-bit view is built on the 64-bit one, so both parse and truncate alike.
 */
#include "engine/sql/value.hpp"

#include <cmath>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>

namespace eng::sql {

std::int64_t Value::asInt64() const {
    if (auto* i = std::get_if<std::int64_t>(&v_)) return *i;
    if (auto* d = std::get_if<double>(&v_)) {
        if (std::isnan(*d)) return 0;
        // Casting a double outside the int64 range is undefined, so values are cut off just inside
        // it, 2^63 being about 9.223e18.
        if (*d >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
        if (*d <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
        return static_cast<std::int64_t>(*d);
    }
    // Reads leading digits only: "12abc" gives 12, "3.9" gives 3 and "1e3" gives 1.
    if (auto* s = std::get_if<std::string>(&v_)) return std::strtoll(s->c_str(), nullptr, 10);
    return 0;
}

std::int32_t Value::asInt() const {
    const auto v = asInt64();
    if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

double Value::asReal() const {
    if (auto* i = std::get_if<std::int64_t>(&v_)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&v_)) return *d;
    if (auto* s = std::get_if<std::string>(&v_)) return std::strtod(s->c_str(), nullptr);
    return 0;
}

std::string Value::asText() const {
    if (auto* s = std::get_if<std::string>(&v_)) return *s;
    if (auto* i = std::get_if<std::int64_t>(&v_)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&v_)) return fmt::format("{}", *d);
    return {};
}

std::optional<std::string> Value::asOptText() const {
    if (isNull()) return std::nullopt;
    return asText();
}

}  // namespace eng::sql
