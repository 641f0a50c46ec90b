#pragma once
// How a resource change is shown: what produced it, where it starts and which kind of flight.
// A zero-initialised record is valid (kind emptyType, no flag).

#include <string>

#include <glm/vec3.hpp>

namespace quorbel::qarn::signals::gamestate {

enum class VisInfoType {
    emptyType = 0,
    collectResource = 1,
    sellChip = 2,
    removeChip = 3,
    undoSellChip = 4,
    shopAnimation = 5,
    popupAnimation = 6,
    orderCompleteCoinsAnimation = 7,
    orderCompletePropAnimation = 8,
    orderLastAnimatedItem = 9,
    totemFlightAnimation = 10,
    chapterProgress = 11,
    seLevelComplete = 12,
    collectBuildingResource = 13
};

struct VisualisationInfo {
    std::string propTypeTextID;
    std::string seTextId;
    glm::ivec3 tilePos{0};
    glm::vec3 worldPos{0.0f};
    VisInfoType type = VisInfoType::emptyType;
    bool shouldBlockInputDuringVis = false;
};

}  // namespace quorbel::qarn::signals::gamestate
