#pragma once
// One chip as the board view shows it, as far as the rules look at it: how it is shown now (in
// flight, in a bubble, under a fallen star, hidden by its lock) and the effects the rules start on
// it. The board view's pooled chip presenter is one; the rules reach it through
// `BoardDisplay::chipTileAt`. A caller may rely on this: a tile is valid until the next wait, and
// the effects change nothing of the save.

#include <memory>
#include <utility>

#include "state/records/board.hpp"

namespace quorbel::qarn::mergeSystem {

class ChipTile;

/// Refers to a chip tile without owning it; empty once the tile's presenter is destroyed. Tiles
/// are pooled: a live handle may show another chip later.
class ChipTileHandle {
public:
    ChipTileHandle() = default;
    ChipTileHandle(ChipTile* tile, std::weak_ptr<void> life) : tile_(tile), life_(std::move(life)) {}

    ChipTile* get() const { return life_.expired() ? nullptr : tile_; }
    ChipTile* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    ChipTile* tile_ = nullptr;
    std::weak_ptr<void> life_;
};

class ChipTile {
public:
    virtual ~ChipTile() = default;

    /// The cell this tile shows now.
    virtual const db::orm::FieldCellView& shownCell() const = 0;
    virtual bool inFlight() const = 0;
    virtual bool inBubble() const = 0;
    virtual bool underFallenStar() const = 0;
    virtual bool hiddenUnderLock() const = 0;
    /// A weak handle on this tile, as the chip's details carry it.
    virtual ChipTileHandle tileHandle() = 0;

    /// Shows the chip as free of its bubble or star.
    virtual void Unblock() = 0;
    /// Hides the extra marks (capacity, timers) until the appearance effect brings them back.
    virtual void hideExtraVisualisations() = 0;
    virtual void activateAppearance() = 0;
    virtual void activatePlopEffect() = 0;
    virtual void activateFollowerChipEffect() = 0;
    virtual void activateSundialSelfEffect() = 0;
    virtual void ActivateSundialEffect() = 0;
    virtual void ActivateAfterStorehouseDropEffect() = 0;
    virtual void activateSelect() = 0;
};

}  // namespace quorbel::qarn::mergeSystem
