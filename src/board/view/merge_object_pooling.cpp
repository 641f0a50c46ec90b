#include "board/view/merge_object_pooling.hpp"

namespace quorbel::qarn {

MergeObjectPooling* MergeObjectPooling::I() {
    return nullptr;  // PENDING
}

void MergeObjectPooling::ReturnToPool(glm::ivec3 tilePos, bool animated) {
    // PENDING
}

}  // namespace quorbel::qarn
