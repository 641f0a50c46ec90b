/*
 * Builds a popup's level line from the digits that end a text id.
 */
#include "map/popups/building_level_text.hpp"

#include <fmt/format.h>

#include <regex>

#include "core/util/util.hpp"

namespace quorbel::qarn::map {

std::string BuildingLevelText(const std::string& textId) {
    static const std::regex digits("\\d+$");
    std::smatch m;
    if (!std::regex_search(textId, m, digits)) return "";
    // The conversion drops leading zeros, so "mill_03" gives the number 3.
    return fmt::format("{} {}", util::localizeOrSrc("label_Level"), std::stoi(m.str()));
}

}  // namespace quorbel::qarn::map
