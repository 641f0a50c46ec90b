#pragma once
// The pool of chip tiles behind the board view, which the rules give a tile back to when they
// take its chip off the board. The pool answers while its registration
// (`app::Registration<ChipTilePool>`) lives, from its creation to its destruction, whether the
// board is shown or not. A caller may rely on this: without a pool nothing is given back and the
// rules' result is the same.

#include <glm/vec3.hpp>

namespace quorbel::qarn::mergeSystem {

class ChipTilePool {
public:
    virtual ~ChipTilePool() = default;

    /// Gives the cell's tile back, leaving it active when `setActive` (an effect plays out).
    virtual void ReturnToPool(glm::ivec3 tilePos, bool setActive) = 0;
};

}  // namespace quorbel::qarn::mergeSystem
