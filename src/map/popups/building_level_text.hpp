#pragma once
// The level line of a building's popups: "Level" and the number its text id ends in; a building
// whose id ends in no number (a wreck) has no level line.

#include <string>

namespace quorbel::qarn::map {

std::string BuildingLevelText(const std::string& textId);

}  // namespace quorbel::qarn::map
