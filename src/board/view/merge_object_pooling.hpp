#pragma once
// The board's presenter pool; absent before the board exists.

#include <glm/vec3.hpp>

namespace quorbel::qarn {

class MergeObjectPooling {
public:
    static MergeObjectPooling* I();
    /// Returns the presenter at the board position to the pool.
    void ReturnToPool(glm::ivec3 tilePos, bool animated);
};

}  // namespace quorbel::qarn
