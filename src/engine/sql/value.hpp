#pragma once
// Plain values that go into and come out of statements. A Value is NULL, an integer, a real
// or a text; reads convert NULL to 0, false or an empty optional, never to an error.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace eng::sql {

struct Null {
    bool operator==(const Null&) const = default;
};
inline constexpr Null null{};

class Value {
public:
    Value() = default;
    Value(Null) {}
    Value(std::nullopt_t) {}
    Value(bool b) : v_(std::int64_t{b ? 1 : 0}) {}
    Value(int i) : v_(std::int64_t{i}) {}
    Value(unsigned i) : v_(std::int64_t{i}) {}
    Value(long i) : v_(std::int64_t{i}) {}
    Value(long long i) : v_(std::int64_t{i}) {}
    Value(double d) : v_(d) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(const char* s) : v_(std::string(s)) {}
    template <class T>
    Value(const std::optional<T>& o) {
        if (o) *this = Value(*o);
    }

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isInt() const { return std::holds_alternative<std::int64_t>(v_); }
    bool isReal() const { return std::holds_alternative<double>(v_); }
    bool isText() const { return std::holds_alternative<std::string>(v_); }

    /// Integer view: NULL is 0, a real is truncated, a text is parsed like SQLite does (0 if not a number).
    std::int64_t asInt64() const;
    /// 32-bit view, saturated at the int32 limits.
    std::int32_t asInt() const;
    double asReal() const;
    bool asBool() const { return asInt64() != 0; }
    /// Text view: NULL is empty; numbers in their decimal form.
    std::string asText() const;
    /// NULL is none; anything else its text form.
    std::optional<std::string> asOptText() const;

    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, std::int64_t, double, std::string> v_;
};

}  // namespace eng::sql
