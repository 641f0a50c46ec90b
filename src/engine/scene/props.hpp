#pragma once
// One component's (or node's) properties in a template, with where they came from, so that
// every complaint names the file and the key. Values convert through nlohmann's json
// conversions; eng/json_types.hpp adds glm vectors and colours.

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

namespace eng {

/// A content error: bad or missing data in a named file.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Props {
public:
    Props(const nlohmann::json& values, std::string where) : values_(values), where_(std::move(where)) {}

    bool has(std::string_view key) const { return values_.is_object() && values_.contains(key); }
    const nlohmann::json& json() const { return values_; }
    const std::string& where() const { return where_; }

    template <class T>
    T get(std::string_view key, T fallback) const {
        if (!has(key)) return fallback;
        return convert<T>(key);
    }
    template <class T>
    T require(std::string_view key) const {
        if (!has(key)) fail(key, "is missing");
        return convert<T>(key);
    }
    /// Properties of a nested object, for errors that name the full key.
    Props child(std::string_view key) const;

    [[noreturn]] void fail(std::string_view key, std::string_view problem) const;

private:
    template <class T>
    T convert(std::string_view key) const {
        try {
            return values_.at(key).get<T>();
        } catch (const nlohmann::json::exception& e) {
            fail(key, std::string("has the wrong type (") + e.what() + ")");
        }
    }

    const nlohmann::json& values_;
    std::string where_;
};

}  // namespace eng
