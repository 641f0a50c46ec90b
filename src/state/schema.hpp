#pragma once
// The save file's format: 23 tables and 5 indexes, created in the schema "gsDB" by statements
// that make only what is missing, so running them on any file changes nothing that exists.

#include <string_view>
#include <vector>

namespace quorbel::qarn::db {

struct Schema {
    static constexpr int VERSION = 18;
    /// The creation statements in file order; each index right after its table.
    static const std::vector<std::string_view>& statements();
    /// The table names, in creation order (23).
    static const std::vector<std::string_view>& tables();
    static const std::vector<std::string_view>& indexes();
};

}  // namespace quorbel::qarn::db
