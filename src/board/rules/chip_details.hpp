#pragma once
// The description of one board chip, built on demand. It refers to content records and to the
// board view's presenter at the cell (a weak handle: presenters are pooled and may show another
// chip later), and owns nothing.

#include <optional>
#include <string>

#include "engine/core/handle.hpp"
#include "state/config/records.hpp"
#include "state/records/board.hpp"
#include "state/records/story.hpp"

namespace quorbel::qarn {
class ChipOnFieldPresenter;
}

namespace quorbel::qarn::mergeSystem {

struct ChipDetails {
    db::orm::FieldCellView fcv;
    eng::Handle<ChipOnFieldPresenter> cofp;
    std::optional<db::orm::GeneratorView> generatorView;
    const db::propSO::Generator* generator = nullptr;
    const db::Chip* chip = nullptr;
    bool isGenerator = false;
    bool isTotem = false;
    bool isLocked = false;
    bool isLockedByBubble = false;
    bool isLockedFallenStar = false;
    bool isSellAble = false;
    bool isRemovable = false;
    bool isSpeedUpAble = false;
    bool isLastInHierarchy = false;
    bool isChestWithTimer = false;
    bool isChestWithTimerInited = false;
    bool isUnlockable = false;
    bool isThereChipFollower = false;
    bool adsAbleForBubble = false;
    bool adsBoostable = false;
    int chipLevel = 0;
    std::string SE_Text_ID;
};

/// Totems, sundials and mirrors on the board and in the storehouse, for the analytics.
struct ChipsAmountModel {
    int totems = 0;
    int sundials = 0;
    int mirrors = 0;
};

}  // namespace quorbel::qarn::mergeSystem
