/*
 * Weakens, removes and replaces the locks that lie over chips. A merge calls kickLocksAroundOf,
 * which passes its cell and the four neighbours to kickLockAt; a lock with a next level is
 * exchanged for it through putLockAtCell.
 */
#include "board/rules/board_effects.hpp"
#include "board/rules/merge_system.hpp"
#include "state/config/field.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::mergeSystem {

// The merge cell is forced, its neighbours are not, and diagonals are left alone. A merge at (3,3)
// forces (3,3) and tries (3,4), (4,3), (3,2) and (2,3).
void MergeSystem::kickLocksAroundOf(glm::ivec3 pos) {
    kickLockAt(pos, true);
    for (const glm::ivec3 step : {glm::ivec3(0, 1, 0), glm::ivec3(1, 0, 0), glm::ivec3(0, -1, 0), glm::ivec3(-1, 0, 0)})
        kickLockAt(pos + step, false);
}

// A lock with a next level steps on to it, forced or not. A lock without one is removed when
// forced and stays when the merge was only beside it.
void MergeSystem::kickLockAt(glm::ivec3 pos, bool force) {
    if (!field_.contains(pos)) return;
    auto view = getFieldCellView(locksLayer(), pos.x, pos.y);
    if (!view || view->isEmpty()) return;
    const auto* lock = getLock(view->propTypeTextID);
    const bool hasNext = lock && lock->hasNextLevel();
    if (force || hasNext) {
        gs().deleteLockOnField(*view, false);
        if (lock && lock->isSand())
            if (auto* effects = boardEffects()) effects->ActivateSandEffectAnimation(*view);
    }
    if (hasNext)
        putLockAtCell(lock->nextLevelLock->name, *view, true);
    else
        dispatchCellChanged(withLayer(*view, locksLayer()));
    // The chip below is redrawn too, because its look depends on the lock above it.
    if (auto chip = getFieldCellView(chipsLayer(), pos.x, pos.y)) dispatchCellChanged(*chip);
}

// An unknown lock name returns before the existing lock is touched. A created prop ID of 0 means
// that no lock was made, so nothing is put on the field.
void MergeSystem::putLockAtCell(const std::string& lockTextID, const FieldCell& cell, bool dispatch) {
    if (!isLock(lockTextID)) return;
    // A lock already there is replaced, not left behind without a cell.
    if (auto old = getFieldCellView(locksLayer(), cell.colNumber, cell.rowNumber); old && !old->isEmpty())
        gs().deleteProp(old->propID);
    const auto propID = gs().createLock(lockTextID);
    if (propID == 0) return;
    gs().putPropToField(cell.rowNumber, cell.colNumber, locksLayer(), propID, dispatch);
}

}  // namespace quorbel::qarn::mergeSystem
