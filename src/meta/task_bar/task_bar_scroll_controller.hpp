#pragma once
// The task bar under the board's top panel: a scrolling strip that shows, from the left, the
// pocket while it holds a chip, the ready-to-complete cell, one cell per running special event,
// the running time order, the open orders and, with neither an order nor a time order, a cell
// saying so. It rebuilds its list on every change that can alter it, holds the reload back while
// cells play their hide, and never reloads while an order is being handed in: the handing-in cell
// reloads it at its end. The bar slides out while the shop is open and is off while the map is
// shown.

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "core/ui/board_bar_snap.hpp"
#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"
#include "meta/task_bar/task_bar_cell_data.hpp"

namespace eng {
class Animator;
class Node;
class RecyclingList;
}  // namespace eng

namespace quorbel::qarn::db {
struct PlayerProfileDiff;
}
namespace quorbel::qarn::signals::gamestate {
struct VisualisationInfo;
}

namespace quorbel::qarn::mg {

class TaskBarCellView;
class TaskBarController;

class TaskBarScrollController : public eng::Component {
public:
    static constexpr const char* SHOW_ANIMATION = "TaskBarShow";
    static constexpr const char* HIDE_ANIMATION = "TaskBarHide";

    /// Set by the event screens when their onward button takes the player to the board: the bar
    /// then opens at its first cell.
    static inline bool shouldJumpToSeWidget = false;
    /// An order cell (or the event's cell) is handing in: the bar does not reload and the order
    /// cells do not re-mark.
    static inline bool isPlayingOrderCompleteAnimation = false;
    /// Developer switch: every order counts as complete.
    bool isCheatOrdersCompleteActivated = false;

    /// Template properties: the cell templates "orderTemplate", "timeOrderTemplate",
    /// "readyToCompleteTemplate", "noOrdersTemplate", "taskTemplate", "pocketTemplate",
    /// "specialEventTemplate".
    void load(const eng::Props& props) override;

    /// Rebuilds the bar's content and reloads the list; returns at once, and the reload waits
    /// while hide animations still hold it back.
    void LoadData();
    void SetIsNewlyAddedCellView(const std::string& textID, bool isNew);
    bool GetIsNewlyAddedCellView(const std::string& cellTextID) const;
    /// Scrolls at once so that the bar's first cell is at its start.
    void JumpToSpecialEventWidget(const std::string& seTextId = {});
    void Show();
    void Hide();
    /// On narrow screens the board camera widens and draws the board smaller: the bar comes down
    /// towards it, no nearer than a small gap above the board's top edge.
    void SnapTaskBar();
    /// How far the snap has moved the bar from its laid-out place, in screen pixels (up positive):
    /// what is placed by the bar's laid-out place follows it.
    float snapShiftOnScreen() const { return snap_.appliedOnScreen(); }

    mg::TaskBarController* TaskBarController() const { return _taskBarController.get(); }
    const std::vector<TaskBarCellDataPtr>& data() const { return _data; }
    int cellCount() const { return static_cast<int>(_data.size()); }
    /// The live view bound to the record so named, if any.
    TaskBarCellView* cellView(const std::string& cellDataTextID) const;
    bool hideDelayPending() const { return !taskBarAnimationDelayList.empty(); }

protected:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate(float dt) override;
    void onDestroy() override;

private:
    static eng::Task<> LoadDataRoutine(eng::Handle<TaskBarScrollController> self);
    static eng::Task<> RunTaskBarAnimationDelay(eng::Handle<TaskBarScrollController> self);
    void RegisterTaskBarAnimationDelaySignalHandler(const TaskBarAnimationDelay& delay);
    std::vector<const db::propSO::Task*> affordableStoryTasks() const;
    void SetupReadyToCompleteTaskCell();
    bool GetReadyToCompleteWidgetVisibilityWasUpdated();
    void SetupPocketCell();
    bool GetPocketWidgetVisibilityWasUpdated();
    void OrderData();
    const std::string& templateOf(TaskBarCellType type) const;
    void bindCell(eng::Node& cell, int index);
    void reloadList();
    void PlayEventExperienceFlight(const db::PlayerProfileDiff& diff,
                                   const signals::gamestate::VisualisationInfo& info);

    eng::Handle<eng::RecyclingList> scroller;
    eng::Handle<mg::TaskBarController> _taskBarController;
    eng::Handle<eng::Animator> animation;
    std::string orderTemplate = "meta/order_cell", timeOrderTemplate = "meta/time_order_cell",
                readyToCompleteTemplate = "meta/ready_to_complete_cell", noOrdersTemplate = "meta/no_orders_cell",
                taskTemplate = "meta/task_bar_task_cell", pocketTemplate = "meta/pocket_cell",
                specialEventTemplate = "events/special_event_cell";
    std::vector<TaskBarCellDataPtr> _data;
    bool readyToCopmpleteWidgetIsActive = false;
    bool pocketWidgetIsActive = false;
    std::map<std::string, eng::Handle<TaskBarCellView>> cellViewDictionary;
    std::vector<std::string> newlyAddedCellViewsIDList;
    std::deque<TaskBarAnimationDelay> taskBarAnimationDelayList;
    std::vector<eng::Connection> conns_;
    qarn::ui::BoardBarSnap snap_;
};

}  // namespace quorbel::qarn::mg
