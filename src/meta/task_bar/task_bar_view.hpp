#pragma once
// The bar of current work above the board: the story task first, then the orders, ready ones
// before the rest. It rebuilds its list from the task model whenever tasks, the board or the meta
// queue change, and after the save was replaced, so it never shows records of an old save.

#include <vector>

#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "meta/task_bar/task_bar_cell_view.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::mg {

class TaskBarView : public eng::Component {
public:
    void load(const eng::Props& props) override;
    void onEnable() override;

    /// Rebuilds the cells from the current tasks.
    void LoadData();
    /// Re-marks the cells on screen after the board's marking pass.
    void RefreshCells();
    /// Scrolls at once to the start, where the special-event cell sits.
    void JumpToSpecialEventWidget();

    /// Set when the bar should open on the event cell the next time it is enabled.
    static inline bool shouldJumpToSeWidget = false;
    /// An event order's chips are flying in: board checks wait until they have landed.
    static inline bool isPlayingOrderCompleteAnimation = false;
    int cellCount() const { return static_cast<int>(data_.size()); }

private:
    struct Cell {
        TaskBarCellType type = TaskBarCellType::Order;
        const db::propSO::Task* task = nullptr;
    };
    std::vector<Cell> data_;
    eng::RecyclingList* list_ = nullptr;
};

}  // namespace quorbel::qarn::mg
