#pragma once
// The board's clockwise spiral around a cell: the order in which "the nearest free cell" is
// chosen. Ranks are 1 at the centre, then up, up-right, right, down-right, down, down-left,
// left, up-left, then ring by ring; they never tie and do not depend on the board's size.

#include <algorithm>
#include <optional>
#include <vector>

namespace quorbel::qarn::mergeSystem {

/// Ranks of board offsets by the spiral, computed for any offset, so a board wider than it is
/// tall ranks every cell too.
class SpiralOrder {
public:
    /// Rank of the offset (column offset, row offset) from the centre; "up" is row + 1.
    static int rank(int columnOffset, int rowOffset);

    /// Rank of the cell (column, row) seen from the cell (centreColumn, centreRow).
    static int rankAround(int centreColumn, int centreRow, int column, int row) {
        return rank(column - centreColumn, row - centreRow);
    }

    /// The cells sorted by their rank around the centre, nearest first. `Cell` has
    /// `colNumber` and `rowNumber`.
    template <class Cell>
    static std::vector<Cell> sortedAround(int centreColumn, int centreRow, std::vector<Cell> cells) {
        std::stable_sort(cells.begin(), cells.end(), [&](const Cell& a, const Cell& b) {
            return rankAround(centreColumn, centreRow, a.colNumber, a.rowNumber) <
                   rankAround(centreColumn, centreRow, b.colNumber, b.rowNumber);
        });
        return cells;
    }

    /// The nearest of the cells to the centre, none for an empty list.
    template <class Cell>
    static std::optional<Cell> nearest(int centreColumn, int centreRow, const std::vector<Cell>& cells) {
        const Cell* best = nullptr;
        int bestRank = 0;
        for (const auto& c : cells) {
            const int r = rankAround(centreColumn, centreRow, c.colNumber, c.rowNumber);
            if (!best || r < bestRank) {
                best = &c;
                bestRank = r;
            }
        }
        if (!best) return std::nullopt;
        return *best;
    }
};

}  // namespace quorbel::qarn::mergeSystem
