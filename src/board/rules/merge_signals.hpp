#pragma once
// Signals of the board rules: player gestures the board view turns into requests, what the
// rules announce, and the completions of the board's timer kinds. Cell views travel by value.

#include <cstdint>
#include <string>

#include "board/rules/chip_details.hpp"
#include "core/ads_placement.hpp"
#include "core/hud/hud_signals.hpp"       // ShowStorehouseSignal
#include "core/popups/popup_signals.hpp"  // HideTextHintMessageSignal
#include "core/signals/app_signals.hpp"  // UndoSellVisualiseSignal, AskToPutLockWithTextIDAtCellSignal, MergeIsActiveSignal
#include "core/signals/board_signals.hpp"  // MergeSignal, OnNewChipOnFieldSignal, the free-energy timer
#include "core/timer_signals.hpp"
#include "engine/signals/signal.hpp"
#include "state/records/board.hpp"
#include "state/records/timers.hpp"

namespace quorbel::qarn {
class StorehouseCellQarn;
}

namespace quorbel::qarn::signals {

using db::orm::FieldCellView;
using db::orm::QarnTimer;

struct SwapSignal : eng::Signal<SwapSignal, FieldCellView, FieldCellView> {};
struct MoveToSignal : eng::Signal<MoveToSignal, FieldCellView, FieldCellView> {};
/// A tap on the selected chip, by prop id.
struct KickChipSignal : eng::Signal<KickChipSignal, std::int32_t> {};
struct OnChipSelectedSignal : eng::Signal<OnChipSelectedSignal, mergeSystem::ChipDetails> {};
struct OnDeselectedSignal : eng::Signal<OnDeselectedSignal> {};
/// A generator's capacity, boost or timer changed.
struct OnGeneratorUpdateSignal : eng::Signal<OnGeneratorUpdateSignal, FieldCellView> {};
struct SpeedUpSignal : eng::Signal<SpeedUpSignal, FieldCellView, std::int32_t> {};
struct StartChestWithTimerSignal : eng::Signal<StartChestWithTimerSignal, FieldCellView> {};
struct FallenStarUnlockSignal : eng::Signal<FallenStarUnlockSignal, FieldCellView, std::int32_t> {};
struct BubbleUnlockSignal : eng::Signal<BubbleUnlockSignal, FieldCellView, std::int32_t> {};
/// An advert for a chip ended: the chip, whether it was shown in full, its placement.
struct ChipAdsSignal : eng::Signal<ChipAdsSignal, mergeSystem::ChipDetails, bool, shop::AdsPlacement> {};
struct DropToFieldFromStorehouse
    : eng::Signal<DropToFieldFromStorehouse, db::orm::ChipInInventoryView, StorehouseCellQarn*> {};
struct OnStorehouseDropCompleteSignal : eng::Signal<OnStorehouseDropCompleteSignal> {};

struct AskToDropChipWithTextIDSignal : eng::Signal<AskToDropChipWithTextIDSignal, std::string> {};

struct RebootGeneratorTimerCompleteSignal : eng::Signal<RebootGeneratorTimerCompleteSignal, QarnTimer> {};
struct AccumulateCapacityTimerCompleteSignal : eng::Signal<AccumulateCapacityTimerCompleteSignal, QarnTimer> {};
struct GeneratorLifeTimerCompleteSignal : eng::Signal<GeneratorLifeTimerCompleteSignal, QarnTimer> {};
struct ChestTimerCompleteSignal : eng::Signal<ChestTimerCompleteSignal, QarnTimer> {};
struct ChipFollowerTimerCompleteSignal : eng::Signal<ChipFollowerTimerCompleteSignal, QarnTimer> {};
struct BubbleTimerCompleteSignal : eng::Signal<BubbleTimerCompleteSignal, QarnTimer> {};
struct RestoreAdsTimeCompleteSignal : eng::Signal<RestoreAdsTimeCompleteSignal, QarnTimer> {};

}  // namespace quorbel::qarn::signals
