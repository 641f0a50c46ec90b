#pragma once
// The task bar cell that holds the board's pocket: the newest pocket chip with its count, and a
// tap takes it out onto the board. The bar shows it only while the pocket holds a chip; each bind
// redraws the pocket, and the cell pops in with its add animation when the pocket has just filled.

#include "meta/task_bar/task_bar_cell_view.hpp"

namespace quorbel::qarn {
class PocketMB;
}

namespace quorbel::qarn::mg {

class PocketCellView : public TaskBarCellView {
public:
    /// Template child "PocketButton" carries the pocket.
    void load(const eng::Props& props) override;
    void SetData(TaskBarCellDataPtr data, TaskBarScrollController* bar) override;
    PocketMB* pocketView() const { return pocket; }

protected:
    void onEnable() override;

private:
    PocketMB* pocket = nullptr;
};

}  // namespace quorbel::qarn::mg
