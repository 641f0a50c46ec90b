#pragma once
// The task bar's lists of records: the running special events, the open orders (those that can
// be handed in first), the running time order and the current story tasks. Each rebuild reports whether what the bar
// shows changed, so a board change reloads the bar only when the orders moved. The lists are
// rebuilt from the task model whenever tasks change and when another save took over.

#include <vector>

#include "engine/scene/component.hpp"
#include "meta/task_bar/task_bar_cell_data.hpp"

namespace quorbel::qarn::mg {

class TaskBarScrollController;
class TasksSystem;

class TaskBarController : public eng::Component {
public:
    /// The started events that are not finished, in the events system's order; true when their
    /// number changed (or the current event is over).
    bool SetSEData();
    bool SetOrdersData();
    bool SetTimeOrdersData();
    void SetTasksData();
    /// Negative when a goes first: what can be handed in now, then more wanted chips first.
    static int CompareOrders(const db::propSO::Task* a, const db::propSO::Task* b);

    const std::vector<TaskBarCellDataPtr>& currentSeData() const { return seData; }
    const std::vector<TaskBarCellDataPtr>& orders() const { return ordersData; }
    const std::vector<TaskBarCellDataPtr>& timeOrders() const { return timeOrdersData; }
    const std::vector<TaskBarCellDataPtr>& tasks() const { return tasksData; }
    const std::vector<const db::propSO::Task*>& ActiveOrders() const { return activeOrders; }

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    void TasksUpdatedSignalHandler();
    void SpecialEventsChanged();
    void rebuildAll();
    bool GetOrdersWereReordered() const;
    TaskBarScrollController* bar() const;

    std::vector<TaskBarCellDataPtr> tasksData, ordersData, seData, timeOrdersData;
    std::vector<const db::propSO::Task*> activeOrders, prevActiveOrders;
    bool isDataSetOnAwake = false;
    std::vector<eng::Connection> conns_;
};

}  // namespace quorbel::qarn::mg
