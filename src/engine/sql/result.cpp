/*
 * Reads cells out of rows that a query has already copied. Lookups by name share one linear search
 * over the column names; the callers differ only in whether a missing column throws or gives a
 * default.
 */
#include "engine/sql/result.hpp"

#include <strings.h>
#include <stdexcept>

#include <fmt/format.h>

namespace eng::sql {

const Value& Row::at(std::size_t index) const {
    if (index >= values_.size()) throw std::out_of_range(fmt::format("no result column {}", index));
    return values_[index];
}

// Sizes are compared first because strncasecmp alone would take a prefix for a match: "id" equals
// "identity" over two characters. If two columns share a name, the leftmost wins.
int Row::find(std::string_view name) const {
    for (std::size_t i = 0; i < columns_->size(); ++i) {
        const auto& c = (*columns_)[i];
        if (c.size() == name.size() && strncasecmp(c.data(), name.data(), name.size()) == 0) return static_cast<int>(i);
    }
    return -1;
}

const Value& Row::operator[](std::string_view name) const {
    const int i = find(name);
    if (i < 0) throw std::out_of_range(fmt::format("no result column named '{}'", name));
    return values_[static_cast<std::size_t>(i)];
}

std::int32_t Row::intOr0(std::string_view name) const {
    const int i = find(name);
    return i < 0 ? 0 : values_[static_cast<std::size_t>(i)].asInt();
}

std::string Row::textOrEmpty(std::string_view name) const {
    const int i = find(name);
    return i < 0 ? std::string() : values_[static_cast<std::size_t>(i)].asText();
}

const Value& Result::scalar() const {
    if (rows.empty()) throw std::out_of_range("query returned no row");
    return rows.front().at(0);
}

}  // namespace eng::sql
