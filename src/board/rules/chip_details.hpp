#pragma once
// The description of one board chip, built on demand. It refers to content records and to the
// board view's chip tile at the cell (a weak handle: tiles are pooled and may show another chip
// later), and owns nothing.

#include <cstddef>
#include <optional>
#include <string>

#include "board/rules/chip_tile.hpp"
#include "core/chips_amount_model.hpp"
#include "state/config/records.hpp"
#include "state/records/board.hpp"
#include "state/records/story.hpp"

namespace quorbel::qarn::mergeSystem {

/// Two board cells alike when they hold the same prop; the hash is the prop id. The rules find
/// with it the cells whose prop vanished while the board was away.
struct FCComparer {
    bool operator()(const db::orm::FieldCell& a, const db::orm::FieldCell& b) const { return a.propID == b.propID; }
    std::size_t operator()(const db::orm::FieldCell& cell) const { return static_cast<std::size_t>(cell.propID); }
};

/// Two cell views alike when they show the same kind of chip: the merge hint meets free and
/// half-locked chips with it.
struct FCVComparer {
    bool operator()(const db::orm::FieldCellView& a, const db::orm::FieldCellView& b) const {
        return a.propTypeTextID == b.propTypeTextID;
    }
};

struct ChipDetails {
    db::orm::FieldCellView fcv;
    ChipTileHandle cofp;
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

}  // namespace quorbel::qarn::mergeSystem
