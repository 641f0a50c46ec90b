#pragma once
// The board's count of special chips, read by the analytics below the board.

namespace quorbel::qarn::mergeSystem {

/// Totems, sundials and mirrors on the board and in the storehouse, for the analytics.
struct ChipsAmountModel {
    int totems = 0;
    int sundials = 0;
    int mirrors = 0;
};

}  // namespace quorbel::qarn::mergeSystem
