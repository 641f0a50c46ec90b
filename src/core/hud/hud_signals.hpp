#pragma once
// What the HUD's buttons ask of the screens above it: the shop at a block, the storehouse. The
// storehouse's popup answers on the same signal when it has closed.

#include "engine/signals/signal.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::signals {

/// Opens the shop (or the energy popup) at a block.
struct ShowShopSignal : eng::Signal<ShowShopSignal, db::propSO::ShopBlock::BlockType> {};
/// true: show the storehouse; false: its popup has closed.
struct ShowStorehouseSignal : eng::Signal<ShowStorehouseSignal, bool> {};

}  // namespace quorbel::qarn::signals
