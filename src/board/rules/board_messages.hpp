#pragma once
// The floating messages the board rules ask the board view to show: a merge's level, a generator
// done, recharging or without room, a full board for the pocket or the storehouse. The board view
// answers while its registration (`app::Registration<BoardMessages>`) lives, from its enable to
// its disable, so the rules show them without including the view. A caller may rely on this:
// without a board nothing is shown and the rules' result is the same.

#include <cstdint>

#include <glm/vec3.hpp>

namespace quorbel::qarn {
class StorehouseCellQarn;
}  // namespace quorbel::qarn

namespace quorbel::qarn::mergeSystem {

class BoardMessages {
public:
    virtual ~BoardMessages() = default;

    virtual void ShowMergeMessage(glm::ivec3 tilePos, int level) = 0;
    virtual void ShowDoneMessage(std::int32_t propID) = 0;
    virtual void ShowRechargingMessage(std::int32_t propID) = 0;
    virtual void ShowFullBoardFromPocket() = 0;
    virtual void ShowFullBoardMessageFromStoreHouse(StorehouseCellQarn* cell) = 0;
    virtual void ShowFullBoardMessageOnKickGenerator(glm::ivec3 tilePos) = 0;
    virtual void ShowMessageOnKickGenerator(glm::ivec3 tilePos, int level) = 0;
};

}  // namespace quorbel::qarn::mergeSystem
