/*
 * Fills the board of a fresh save and answers requests to add single chips or locks by text ID.
 * The initial field is built in a fixed order: old props are cleared, chips are placed from the
 * configured grid, then locks are laid over them. The other handlers check their input and pass it
 * on to the shared placing methods.
 */
#include "board/rules/action_scope.hpp"
#include "board/rules/merge_system.hpp"
#include "engine/core/random.hpp"
#include "state/config/field.hpp"
#include "state/game_state.hpp"

namespace quorbel::qarn::mergeSystem {

void MergeSystem::AskToCreateInitialFieldSignalHandler() {
    // One transaction: a quit half-way must not leave a partial, lockless board that no longer
    // counts as a fresh save; and the first render sees the chips already under their locks.
    const auto* content = field_.initialFieldContent;
    ActionScope work(gs());
    gs().clearProps();
    // Without configured content the props are still cleared, which leaves an empty board.
    if (content) {
        for (std::size_t r = 0; r < content->chips.size(); ++r) {
            const auto& cols = content->chips[r].cols;
            for (std::size_t c = 0; c < cols.size(); ++c) {
                // An empty name leaves its cell free, and rows may differ in length. The entry
                // chips[2].cols[4] belongs to row 2, column 4 and is tested as position {4, 2, 0};
                // entries outside the field are skipped.
                if (cols[c].empty()) continue;
                FieldCell cell;
                cell.rowNumber = static_cast<std::int32_t>(r);
                cell.colNumber = static_cast<std::int32_t>(c);
                if (field_.contains({cell.colNumber, cell.rowNumber, 0})) placeNewChip(cols[c], cell, true, true);
            }
        }
        for (std::size_t r = 0; r < content->locks.size(); ++r) {
            const auto& cols = content->locks[r].cols;
            for (std::size_t c = 0; c < cols.size(); ++c) {
                if (cols[c].empty()) continue;
                FieldCell cell;
                cell.rowNumber = static_cast<std::int32_t>(r);
                cell.colNumber = static_cast<std::int32_t>(c);
                if (field_.contains({cell.colNumber, cell.rowNumber, 0})) putLockAtCell(cols[c], cell, true);
            }
        }
    }
}

void MergeSystem::AskToDropChipWithTextIDSignalHandler(const std::string& textID) {
    eng::spawn(dropNewChipAtFreeCell(textID));
}

void MergeSystem::AskToPutLockWithTextIDAtCellSignalHandler(const std::string& lockTextID, FieldCell cell) {
    if (!field_.contains({cell.colNumber, cell.rowNumber, 0})) return;
    ActionScope work(gs());
    putLockAtCell(lockTextID, cell, true);
}

void MergeSystem::AskToDropRandomKnownChipSignalHandler() {
    std::vector<std::string> known;
    for (const auto& t : gs().getAppKnownPropTypes())
        if (canCreateChip(t.textID)) known.push_back(t.textID);
    // This must come before the pick: with an empty list the range would run from 0 to -1. With
    // three names the index runs from 0 to 2.
    if (known.empty()) return;
    const auto pick = known[static_cast<std::size_t>(eng::random().range(0, static_cast<int>(known.size()) - 1))];
    eng::spawn(dropNewChipAtFreeCell(pick));
}

}  // namespace quorbel::qarn::mergeSystem
