#pragma once
// The shop's two popups as the HUD opens them: the shop at a block, and the energy popup with
// the shop's energy block.

#include "state/config/records.hpp"

namespace quorbel::qarn::shop {

class ShopPopups {
public:
    using BlockType = db::propSO::ShopBlock::BlockType;
    /// The shop popup is the visible queued popup.
    static bool IsShopVisible();
    /// Scrolls a visible shop to the block; true when there was one.
    static bool ScrollVisibleShopTo(BlockType block);
    /// Shows the shop popup scrolled to the block.
    static void ShowShopAt(BlockType block, bool fromKickGenerator);
    /// Shows the energy popup for the first available energy block; false when there is none.
    static bool ShowEnergyPopup(bool clickedOnEnergyWidget);
};

}  // namespace quorbel::qarn::shop
