#pragma once
// Where the shown board puts its cells, for the widgets below the board that start a flight
// from a cell. The board view answers from its enable to its disable, the time it is
// registered with the field; with nothing registered there is no board to start from.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace quorbel::qarn {

class BoardViewQueries {
public:
    virtual ~BoardViewQueries() = default;

    /// The cell's origin corner in the world.
    virtual glm::vec2 getChipTileWorldPos(glm::ivec3 tilePos) const = 0;
};

}  // namespace quorbel::qarn
