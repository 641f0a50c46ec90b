#pragma once

// One optional field of a content record read into its value. A field that is absent leaves the
// value as it was (its default); a field of the wrong type is bad content, raised as ConfigError
// naming where it stands.

#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "state/config/config_store.hpp"

namespace quorbel::qarn::db {

/// Reads `object[key]` into `into` when it is there. `where` names the record and ends with the
/// separator the message puts before the key ("file: " or "record.").
template <class T>
void readOptionalField(const nlohmann::json& object, const char* key, T& into, std::string_view where) {
    if (!object.contains(key)) return;
    try {
        object.at(key).get_to(into);
    } catch (const nlohmann::json::exception&) {
        throw ConfigError(fmt::format("{}{}: wrong type", where, key));
    }
}

}  // namespace quorbel::qarn::db
