#pragma once
// Where the task tree puts each story task: rows from the top, every task one row below the
// lowest of the tasks it requires. Orders and time orders never enter the tree, nor does a task
// that requires one, a task missing from the list, or itself through a loop. Cells of a row are
// centred on x = 0, CELL_SPACING apart; rows are ROW_SPACING apart, and the row holding the
// selected cell is followed by DETAILS_SPACING to make room for its details.

#include <vector>

#include "state/config/records.hpp"

namespace quorbel::qarn::devtools {

struct TaskTreeLayout {
    static constexpr float CELL_SPACING = 500;
    static constexpr float ROW_SPACING = 200;
    static constexpr float DETAILS_SPACING = 600;
    static constexpr float FIRST_ROW_Y = -100;

    using Task = db::propSO::Task;
    using Rows = std::vector<std::vector<const Task*>>;

    /// The rows, top first; each row keeps the order of `tasks`.
    static Rows place(const std::vector<const Task*>& tasks);
    /// x of the k-th of n cells in a row.
    static float cellX(std::size_t k, std::size_t n);
    /// y of every row, with the details of the row `selectedRow` open (none: -1).
    static std::vector<float> rowYs(std::size_t rowCount, int selectedRow);
};

}  // namespace quorbel::qarn::devtools
