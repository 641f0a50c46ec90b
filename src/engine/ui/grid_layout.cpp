/*
 * Turns a child count and a width into a grid: the columns are settled first, the rows follow by
 * rounding up, and the block is measured with gaps only between cells. Measuring and arranging
 * share these steps, so both agree for the same width.
 */
#include "engine/ui/grid_layout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/json_types.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {

int GridLayout::columnsFor(int children, float width) const {
    const int n = std::max(1, children);
    switch (constraint) {
        case Constraint::FixedColumns:
            return std::max(1, count);
        case Constraint::FixedRows:
            // Rounds up: 7 children in 3 rows need 3 columns. Cells still fill row by row, so 5
            // children with a count of 4 give 2 columns and only 3 rows.
            return std::max(1, (n + std::max(1, count) - 1) / std::max(1, count));
        case Constraint::Flexible:
            break;
    }
    const float inner = width - padding.left - padding.right;
    // A row has one gap fewer than cells, hence the extra spacing: 320 inside with cells of 100
    // and gaps of 10 gives 330 / 110 = 3. The small term keeps an exact fit from rounding down.
    const int fit = static_cast<int>(std::floor((inner + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
    return std::clamp(fit, 1, n);
}

glm::vec2 GridLayout::blockSize(int columns, int rows) const {
    return {columns * cellSize.x + std::max(0, columns - 1) * spacing.x,
            rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

glm::vec2 GridLayout::preferredSize() const {
    const int n = static_cast<int>(layoutChildren().size());
    const float width = node().component<RectTransform>() ? node().component<RectTransform>()->size().x : 0;
    const int columns = columnsFor(n, width);
    const int rows = n == 0 ? 0 : (n + columns - 1) / columns;
    return blockSize(std::min(columns, std::max(n, 1)), rows) +
           glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
}

void GridLayout::arrange(RectTransform& self) {
    const auto children = layoutChildren();
    if (children.empty()) return;
    const int n = static_cast<int>(children.size());
    const int columns = columnsFor(n, self.size().x);
    const int rows = (n + columns - 1) / columns;
    const glm::vec2 inner = self.size() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
    const glm::vec2 block = blockSize(std::min(columns, n), rows);
    // The alignment is the share of spare room put before the block: 0.5 centres it.
    const glm::vec2 origin = glm::vec2(padding.left, padding.top) + (inner - block) * childAlignment;
    for (int i = 0; i < n; ++i) {
        const int row = i / columns;
        const glm::vec2 cell{static_cast<float>(i % columns), static_cast<float>(row)};
        place(*children[i], self, origin + cell * (cellSize + spacing), cellSize);
    }
}

void GridLayout::load(const eng::Props& props) {
    LayoutGroup::load(props);
    cellSize = props.get("cellSize", cellSize);
    spacing = props.get("spacing", spacing);
    count = props.get("count", count);
    // Unlike the other properties, an absent constraint resets to flexible.
    const auto c = props.get<std::string>("constraint", "flexible");
    if (c == "flexible")
        constraint = Constraint::Flexible;
    else if (c == "columns")
        constraint = Constraint::FixedColumns;
    else if (c == "rows")
        constraint = Constraint::FixedRows;
    else
        props.fail("constraint", "must be flexible, columns or rows");
}

}  // namespace eng
