#pragma once
// The chip under the player's finger. Setting its cell view to none detaches it from a chip
// that is about to vanish.

#include <optional>

#include "engine/scene/component.hpp"
#include "state/records/board.hpp"

namespace quorbel::qarn {

class DraggedChipTilePresenter : public eng::Component {
public:
    std::optional<db::orm::FieldCellView> fieldCellView;
    bool dragNow = false;
};

}  // namespace quorbel::qarn
