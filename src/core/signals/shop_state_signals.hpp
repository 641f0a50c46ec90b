#pragma once
// What the shop tells the views below it: its blocks changed or ticked, the shop popup went, a
// storehouse place was bought. The shop sends them; the HUD, the board's popups and the task bar
// hear them. They carry only the configuration's and the save's types.

#include <optional>

#include "engine/signals/signal.hpp"
#include "state/config/records.hpp"
#include "state/records/timers.hpp"

namespace quorbel::qarn::signals {

/// A storehouse place was bought: the storehouse gained a cell and its views recount.
struct StorehouseCellAmountUpdatedSignal : eng::Signal<StorehouseCellAmountUpdatedSignal> {};

/// A block's offers changed; none for every block.
struct ShopBlockOffersUpdatedSignal
    : eng::Signal<ShopBlockOffersUpdatedSignal, std::optional<db::propSO::ShopBlock::BlockType>> {};
struct DailyDealsTimerStartedSignal : eng::Signal<DailyDealsTimerStartedSignal> {};
/// The shop popup started hiding; whether anything was bought while it was open.
struct ShopHideSignal : eng::Signal<ShopHideSignal, bool> {};
/// A whole block was rebuilt (none: every block).
struct AllShopOffersInBlockWereRefreshedSignal
    : eng::Signal<AllShopOffersInBlockWereRefreshedSignal, std::optional<db::propSO::ShopBlock::BlockType>> {};
/// A refreshed block's timer ticked; its header counts down.
struct ShopBlockTimerTickSignal
    : eng::Signal<ShopBlockTimerTickSignal, db::orm::QarnTimer, db::propSO::ShopBlock::BlockType> {};

}  // namespace quorbel::qarn::signals
