#pragma once
// The storehouse window the board rules open and fill: shown from the board or from the map, so it
// answers for the whole game, not only while the board is shown. The game binds it
// (`app::InjectService::Bind<StorehouseWindow>`) when it makes the rules. A caller may rely on
// this: the chips are read only for a window that is there to show them; without a window nothing
// is shown and the rules' result is the same.

#include <functional>
#include <vector>

#include "state/records/board.hpp"

namespace quorbel::qarn {
class StorehouseCellQarn;
}  // namespace quorbel::qarn

namespace quorbel::qarn::mergeSystem {

class StorehouseWindow {
public:
    using Chips = std::vector<db::orm::ChipInInventoryView>;
    virtual ~StorehouseWindow() = default;

    /// Shows the window, hiding the one shown now (on the application canvas when asked), and
    /// fills it with the chips read then.
    virtual void Show(bool onApplicationCanvas, const std::function<Chips()>& chips) = 0;
    /// Fills the window afresh while it is the visible popup.
    virtual void refreshShown(const std::function<Chips()>& chips) = 0;
    /// The chip of the cell the player took out shrinks away.
    virtual void DropAnimation(StorehouseCellQarn& cell) = 0;
};

}  // namespace quorbel::qarn::mergeSystem
