#pragma once
// The list of every open story task, one row each in the task model's order, with the running
// special event's progress above it. Rows come from a pool of the popup and return to it on each
// refresh, so refreshing twice shows each task once. It closes as every popup does.

#include <memory>
#include <vector>

#include "core/popups/base_popup.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"

namespace quorbel::qarn::ui {
class ObjectsPool;
}

namespace quorbel::qarn::mg {

class MetaSystem;

namespace ui {
class TaskCellView;
}

class TasksAggregatorPopup : public qarn::ui::BasePopup<TasksAggregatorPopup> {
public:
    static constexpr std::string_view className = "TasksAggregatorPopup";
    static constexpr const char* ROW_TEMPLATE = "meta/task_cell";

    TasksAggregatorPopup();
    ~TasksAggregatorPopup() override;
    void load(const eng::Props& props) override;

    void Init(MetaSystem* metaSystem);
    void Refresh();
    void Clear();
    /// The rows in display order.
    std::vector<ui::TaskCellView*> cells() const;

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    MetaSystem* _metaSystem = nullptr;
    eng::Handle<eng::Label> _titleText;
    eng::Handle<eng::Node> _cellsParent, _empty;
    std::unique_ptr<qarn::ui::ObjectsPool> _pool;
    std::vector<eng::Handle<ui::TaskCellView>> _cells;
};

}  // namespace quorbel::qarn::mg
