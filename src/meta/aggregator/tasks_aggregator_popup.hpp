#pragma once
// The list of every open story task, one row each in the task model's order, with the running
// special event's progress above it. Rows come from a pool of the popup and return to it on each
// refresh, so refreshing twice shows each task once.

#include <memory>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::ui {
class ObjectsPool;
}

namespace quorbel::qarn::mg {

class MetaSystem;

namespace ui {
class TaskCellView;
}

class TasksAggregatorPopup : public eng::Component {
public:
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
    eng::Handle<eng::Button> _closeBtn;
    eng::Connection close_;
    std::unique_ptr<qarn::ui::ObjectsPool> _pool;
    std::vector<eng::Handle<ui::TaskCellView>> _cells;
};

}  // namespace quorbel::qarn::mg
