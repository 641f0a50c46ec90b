#pragma once
// What the App asks the board's rules to do: sell a chip and undo that sale, and the developer
// panel's new chips. The merge system answers while it lives (`app::Registration<BoardCommands>`);
// with nothing registered there is no board to change.

#include <optional>
#include <string>

#include "engine/async/task.hpp"
#include "state/records/board.hpp"

namespace quorbel::qarn {

class BoardCommands {
public:
    virtual ~BoardCommands() = default;

    /// Takes the chip off the board for a sale; false when it is no longer there to sell.
    virtual eng::Task<bool> sellChipOnField(db::orm::FieldCellView fcv) = 0;
    /// Puts the last sold chip back; none when it could not be.
    virtual eng::Task<std::optional<db::orm::FieldCellView>> undoSellOnField() = 0;
    /// The rules still hold a sale that can be undone.
    virtual bool hasUndoSell() const = 0;
    /// Drops a new chip of this content name at a free cell.
    virtual eng::Task<> dropNewChipAtFreeCell(std::string textID) = 0;
};

}  // namespace quorbel::qarn
