#pragma once
// Places its children in a grid of equal cells, row by row from the top left, with padding,
// spacing and a child alignment for the whole block. The number of columns is fixed, follows
// from a fixed number of rows, or is as many as fit the width.

#include <glm/vec2.hpp>

#include "engine/ui/layout_group.hpp"

namespace eng {

class GridLayout : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumns, FixedRows };

    glm::vec2 cellSize{100, 100};
    glm::vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int count = 1;

    /// Columns for `children` cells in a rectangle `width` wide.
    int columnsFor(int children, float width) const;
    glm::vec2 preferredSize() const override;
    void load(const eng::Props& props) override;

protected:
    void arrange(RectTransform& self) override;

private:
    glm::vec2 blockSize(int columns, int rows) const;
};

}  // namespace eng
