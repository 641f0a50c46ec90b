#pragma once
// The bar's cell kind for a current story task. The bar's controller keeps these records, but
// the bar lists story tasks only through its ready-to-complete cell, so this view keeps its
// record's task and shows nothing of its own. A record of another kind leaves it without one.

#include "meta/task_bar/task_bar_cell_view.hpp"

namespace quorbel::qarn::mg {

class TaskBarTaskCellView : public TaskBarCellView {
public:
    void SetData(TaskBarCellDataPtr data, TaskBarScrollController* bar) override {
        TaskBarCellView::SetData(data, bar);
        const auto* record = dynamic_cast<const TaskCellData*>(data.get());
        task_ = record ? record->taskSO : nullptr;
    }
    const db::propSO::Task* task() const { return task_; }

private:
    const db::propSO::Task* task_ = nullptr;
};

}  // namespace quorbel::qarn::mg
