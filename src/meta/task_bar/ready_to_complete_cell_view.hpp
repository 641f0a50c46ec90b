#pragma once
// The task bar cell shown while at least one open story task can be bought with the coins at
// hand: it names the dearest of them and its price, and a tap opens that task's popup, where the
// player buys it and is taken to the map to watch it built.

#include <vector>

#include "meta/task_bar/task_bar_cell_view.hpp"

namespace eng {
class Button;
class Label;
class Node;
}  // namespace eng

namespace quorbel::qarn::mg {

class MetaSystem;

class ReadyToCompleteCellView : public TaskBarCellView {
public:
    void load(const eng::Props& props) override;
    void SetData(TaskBarCellDataPtr data, TaskBarScrollController* bar) override;
    void ButtonClickHandler();
    const db::propSO::Task* taskToComplete() const { return taskToComplete_; }

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    eng::Node* indicatorGO = nullptr;
    eng::Button* button = nullptr;
    eng::Label* title_ = nullptr;
    eng::Label* price_ = nullptr;
    std::vector<const db::propSO::Task*> readyTaskList;
    const db::propSO::Task* taskToComplete_ = nullptr;
    MetaSystem* _metaSystem = nullptr;
    eng::Connection click_;
};

}  // namespace quorbel::qarn::mg
