#pragma once
// The words of the stand-ins' sheets in the player's language: a text key of the game's texts,
// with the English words the stand-in falls back to when the key is missing (a bare test with no
// texts loaded) or its translation does not take the same number of `{}` places.

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace quorbel::qarn::platform {

/// The current language's text under `key`, else `english`.
std::string standInText(std::string_view key, std::string_view english);

/// The same, with the `{}` places filled in order.
template <typename... Args>
std::string standInText(std::string_view key, std::string_view english, const Args&... args) {
    const std::string text = standInText(key, english);
    try {
        return fmt::format(fmt::runtime(text), args...);
    } catch (const fmt::format_error&) {
        return fmt::format(fmt::runtime(english), args...);
    }
}

}  // namespace quorbel::qarn::platform
