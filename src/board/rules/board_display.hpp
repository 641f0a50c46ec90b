#pragma once
// What the board rules ask of the board on screen besides effects, messages and flights: the
// chip tiles at the cells, drawing cells anew, the selection and its info panel, and the chip
// under the player's finger. The board view answers while its registration
// (`app::Registration<BoardDisplay>`) lives, from its enable to its disable, so the rules reach
// it without including the view. A caller may rely on this: without a board there is no tile, no
// selection and no chip in the finger, and the rules' result is the same.

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "board/rules/chip_details.hpp"
#include "engine/async/task.hpp"
#include "state/records/board.hpp"

namespace quorbel::qarn::mergeSystem {

class ChipTile;

class BoardDisplay {
public:
    using FCV = db::orm::FieldCellView;
    virtual ~BoardDisplay() = default;

    /// False until the hidden first boot has ended; true for every later enable.
    virtual bool isEnabled() const = 0;

    // ---- tiles
    /// The tile at the cell; with setPosition it is snapped to the cell's centre unless in
    /// flight or dragged. Valid until the next wait.
    virtual ChipTile* chipTileAt(const FCV& cell, bool setPosition) = 0;
    virtual ChipTile* chipTileAt(glm::ivec3 tilePos, bool setPosition) = 0;

    // ---- drawing anew
    virtual void RefreshHandler() = 0;
    virtual void RenderAllTypesOfChips(std::vector<FCV> cells) = 0;
    virtual void renderChipsBySteps(std::vector<FCV> cells) = 0;
    virtual void renderLocksBySteps(const std::vector<FCV>& cells) = 0;

    // ---- selection
    virtual eng::Task<> selectAndShowChipInfo(FCV cell, bool playSound, bool forcedByTutorial) = 0;
    virtual void SetInfoPanel(const ChipDetails& details) = 0;
    virtual void DeselectCursorAndShowMergeItemsLabel() = 0;
    /// The prop whose details the info panel shows, if any.
    virtual std::optional<std::int32_t> infoPanelPropID() const = 0;
    virtual bool infoPanelInFocus() const = 0;

    // ---- the chip under the finger
    /// A chip is being dragged now.
    virtual bool isChipDragged() const = 0;
    /// The cell of the chip the finger holds or last held, while the dragged tile keeps it.
    virtual std::optional<FCV> draggedChip() const = 0;
    /// The dragged tile forgets its chip: a drop of it then changes nothing.
    virtual void detachDraggedChip() = 0;
    /// The same, and the drag ends with it.
    virtual void releaseDraggedChip() = 0;
};

}  // namespace quorbel::qarn::mergeSystem
