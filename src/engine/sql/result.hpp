#pragma once
// Materialised query results. A Result owns copies of every value; it stays valid after the
// statement is reset and whatever listeners run afterwards. Columns are found by name
// (case-insensitive, as SQLite names them) or by index.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sql/value.hpp"

namespace eng::sql {

class Row {
public:
    Row(std::shared_ptr<const std::vector<std::string>> columns, std::vector<Value> values)
        : columns_(std::move(columns)), values_(std::move(values)) {}

    std::size_t size() const { return values_.size(); }
    const Value& at(std::size_t index) const;
    /// The column named `name`; throws std::out_of_range naming it when absent.
    const Value& operator[](std::string_view name) const;
    bool has(std::string_view name) const { return find(name) >= 0; }

    std::int32_t getInt(std::string_view name) const { return (*this)[name].asInt(); }
    std::int64_t getInt64(std::string_view name) const { return (*this)[name].asInt64(); }
    bool getBool(std::string_view name) const { return (*this)[name].asBool(); }
    std::string getText(std::string_view name) const { return (*this)[name].asText(); }
    std::optional<std::string> getOptText(std::string_view name) const { return (*this)[name].asOptText(); }
    /// Zero/false/empty when the column is not selected at all.
    std::int32_t intOr0(std::string_view name) const;
    std::string textOrEmpty(std::string_view name) const;

private:
    int find(std::string_view name) const;
    std::shared_ptr<const std::vector<std::string>> columns_;
    std::vector<Value> values_;
};

struct Result {
    std::shared_ptr<const std::vector<std::string>> columns = std::make_shared<std::vector<std::string>>();
    std::vector<Row> rows;

    bool empty() const { return rows.empty(); }
    std::size_t size() const { return rows.size(); }
    const Row& front() const { return rows.front(); }
    auto begin() const { return rows.begin(); }
    auto end() const { return rows.end(); }
    /// First column of the first row; std::out_of_range when there is no row.
    const Value& scalar() const;
};

/// What a write did, read right after the step on the same connection.
struct Changes {
    int changes = 0;
    std::int64_t lastInsertRowid = 0;
};

}  // namespace eng::sql
