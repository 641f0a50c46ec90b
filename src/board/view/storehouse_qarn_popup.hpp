#pragma once
// The storehouse popup: one cell per storehouse place, the stored chips in them.

#include <vector>

#include "state/records/board.hpp"

namespace quorbel::qarn {

class StorehouseQarnPopup {
public:
    /// Shows the popup, hiding the one shown now; on the application canvas when asked.
    static StorehouseQarnPopup* Show(bool onApplicationCanvas);
    /// The storehouse popup while it is the visible popup of the queue.
    static StorehouseQarnPopup* CurrentVisible();
    void Init(std::vector<db::orm::ChipInInventoryView> chips);
};

/// One cell of the storehouse popup.
class StorehouseCellQarn {
public:
    /// Shrinks the chip image away, then dispatches OnStorehouseDropCompleteSignal.
    void DropAnimation();
};

}  // namespace quorbel::qarn
