#pragma once
// What the HUD's buttons ask of the screens above it: the shop at a block, the storehouse. The
// storehouse's popup answers on the same signal when it has closed. The board, the map and the
// shop ask the HUD for the shop with a message in the same words.

#include <glm/vec3.hpp>

#include "engine/signals/signal.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::shop {

/// Where the shop's message is shown when it opens on a request.
enum class InfoMessageType { mergeField = 0, shop = 1, storehousePopup = 2, energyPopup = 3, hierarchyPopup = 4 };
using BlockType = db::propSO::ShopBlock::BlockType;

}  // namespace quorbel::qarn::shop

namespace quorbel::qarn::signals {

/// Opens the shop (or the energy popup) at a block.
struct ShowShopSignal : eng::Signal<ShowShopSignal, db::propSO::ShopBlock::BlockType> {};
/// true: show the storehouse; false: its popup has closed.
struct ShowStorehouseSignal : eng::Signal<ShowStorehouseSignal, bool> {};
/// Opens the shop at a block, with its message at a screen position.
struct ShowShopWithMessageSignal
    : eng::Signal<ShowShopWithMessageSignal, db::propSO::ShopBlock::BlockType, glm::vec3, shop::InfoMessageType> {};

}  // namespace quorbel::qarn::signals
