/*
 * Stateless arithmetic for the task tree: place sorts tasks into rows by repeated passes, while
 * cellX and rowYs turn row and cell numbers into coordinates, with y falling below zero down the
 * tree.
 */
#include "devtools/tree/task_tree_layout.hpp"

#include <algorithm>
#include <unordered_set>

namespace quorbel::qarn::devtools {

TaskTreeLayout::Rows TaskTreeLayout::place(const std::vector<const Task*>& tasks) {
    Rows rows;
    std::unordered_set<const Task*> placed;
    for (std::size_t pass = 0; pass < tasks.size(); ++pass) {
        // A pass chooses before it places: a task whose prerequisite lands in this row waits.
        std::vector<const Task*> row;
        for (const auto* t : tasks) {
            if (!t || t->isOrder() || t->IsTimeOrder() || placed.contains(t)) continue;
            if (std::all_of(t->requiredCompletedTasks.begin(), t->requiredCompletedTasks.end(),
                            [&](const Task* r) { return r && placed.contains(r); }))
                row.push_back(t);
        }
        // Nothing new was placed, so another pass would find the same; what is left stays out.
        if (row.empty()) break;
        placed.insert(row.begin(), row.end());
        rows.push_back(std::move(row));
    }
    return rows;
}

// Three cells stand at -500, 0 and 500, two at -250 and 250.
float TaskTreeLayout::cellX(std::size_t k, std::size_t n) {
    return CELL_SPACING * (static_cast<float>(k) - (static_cast<float>(n) - 1) / 2);
}

std::vector<float> TaskTreeLayout::rowYs(std::size_t rowCount, int selectedRow) {
    std::vector<float> ys;
    float y = FIRST_ROW_Y;
    for (std::size_t i = 0; i < rowCount; ++i) {
        ys.push_back(y);
        // Three rows with row 0 selected give -100, -700 and -900.
        y -= static_cast<int>(i) == selectedRow ? DETAILS_SPACING : ROW_SPACING;
    }
    return ys;
}

}  // namespace quorbel::qarn::devtools
