#include "board/rules/spiral_order.hpp"

#include <cstdlib>

namespace quorbel::qarn::mergeSystem {

int SpiralOrder::rank(int dc, int dr) {
    const int k = std::max(std::abs(dc), std::abs(dr));
    if (k == 0) return 1;
    // Ring k holds ranks (2k-1)^2 + 1 to (2k+1)^2, walked clockwise from (-(k-1), +k): along the
    // top row, down the right column, back along the bottom row, up the left column.
    const int first = (2 * k - 1) * (2 * k - 1) + 1;
    int along = 0;
    if (dr == k && dc > -k) {
        along = dc + k - 1;
    } else if (dc == k) {
        along = 2 * k + (k - 1 - dr);
    } else if (dr == -k) {
        along = 4 * k + (k - 1 - dc);
    } else {
        along = 6 * k + (dr + k - 1);
    }
    return first + along;
}

}  // namespace quorbel::qarn::mergeSystem
