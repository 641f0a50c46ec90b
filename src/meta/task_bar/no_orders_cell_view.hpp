#pragma once
// The task bar cell shown when there is neither an open order nor a running time order: it
// tells the player to build on the map. It has no behaviour beyond the base cell.

#include "meta/task_bar/task_bar_cell_view.hpp"

namespace quorbel::qarn::mg {

class NoOrdersCellView : public TaskBarCellView {};

}  // namespace quorbel::qarn::mg
