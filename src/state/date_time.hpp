#pragma once
// The save's date-time text, "yyyy-MM-dd HH:mm:ss" (the form of SQLite's datetime()), written
// and read the same way whatever the device's regional settings. Texts are UTC unless a caller
// applies the zone offset itself.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/clock.hpp"

namespace quorbel::qarn::db {

std::string formatDateTime(eng::Clock::WallTime t);
/// None when the text is not in that form.
std::optional<eng::Clock::WallTime> parseDateTime(std::string_view text);

}  // namespace quorbel::qarn::db
