/*
 * Shows the dearest story task of the bound record and acts on a tap on the cell. Each bind copies
 * the record's task list, sorts the copy by price and keeps its front as the task the tap handler
 * uses. The handler either completes that task at once, when the fast-complete cheat is on, or
 * opens the task popup for it.
 */
#include "meta/task_bar/ready_to_complete_cell_view.hpp"

#include <algorithm>

#include "core/app_info.hpp"
#include "core/sound_system.hpp"
#include "engine/locale/localisation.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "meta/meta_actions_system.hpp"
#include "meta/meta_signals.hpp"
#include "meta/meta_system.hpp"
#include "meta/meta_tutorial_signals.hpp"
#include "meta/task_bar/stable_order.hpp"
#include "meta/task_popup.hpp"

namespace quorbel::qarn::mg {

void ReadyToCompleteCellView::load(const eng::Props& props) {
    TaskBarCellView::load(props);
    button = node().component<eng::Button>();
    indicatorGO = &eng::bindNode(node(), "Indicator");
    title_ = &eng::bindChild<eng::Label>(node(), "Title");
    price_ = &eng::bindChild<eng::Label>(node(), "Price/Amount");
}

void ReadyToCompleteCellView::onCreate() {
    TaskBarCellView::onCreate();
    _metaSystem = AppInfo::metaSystem();
}

void ReadyToCompleteCellView::onEnable() {
    TaskBarCellView::onEnable();
    CheckPlayAddAnimation();
    // The connection lives from enable to disable, so a recycled cell that is switched off and on
    // again still answers a tap once.
    if (button) click_ = button->onClick.connect([this] { ButtonClickHandler(); });
}

void ReadyToCompleteCellView::onDisable() { click_ = {}; }

void ReadyToCompleteCellView::SetData(TaskBarCellDataPtr data, TaskBarScrollController* bar) {
    // The pointer is passed on as a copy, not moved, because the record is read again below.
    TaskBarCellView::SetData(data, bar);
    node().setName("ReadyToCompleteCell");
    const auto* record = dynamic_cast<const ReadyToCompleteCellData*>(data.get());
    if (!record) return;
    readyTaskList = record->readyToCompleteTaskList;
    taskToComplete_ = nullptr;
    indicatorGO->setActive(!readyTaskList.empty());
    if (!readyTaskList.empty()) {
        // The comparison is strict and the sort stable, so on a tie the earlier task wins: prices
        // 50, 120, 120 put the first 120 in front.
        stableOrder(readyTaskList, [](const auto* a, const auto* b) { return a->costCoins > b->costCoins; });
        taskToComplete_ = readyTaskList.front();
        title_->setText(eng::localisation().text(taskToComplete_->name + "_name"));
        price_->setText(std::to_string(taskToComplete_->costCoins));
    }
    for (const auto* task : record->readyToCompleteTaskList) signals::ReadyToCompleteTaskSignal::dispatch(task->name);
}

void ReadyToCompleteCellView::ButtonClickHandler() {
    SoundSystem::PlaySound("common_Click_Sound");
    if (!taskToComplete_) return;
    if (_metaSystem && _metaSystem->tasksSystem().IsCheatTaskFastCompleteActivated()) {
        // Meta actions are off only for the dispatch and are on afterwards, whatever they were
        // before. The return then keeps the popup from opening for the task just completed.
        MetaActionsSystem::SetEnabled(false);
        signals::CompleteTaskSignal::dispatch(taskToComplete_);
        MetaActionsSystem::SetEnabled(true);
        return;
    }
    // It hides the popup shown now, animated.
    if (auto* view = TaskPopup::Show(true, false); view && _metaSystem) view->Init(*taskToComplete_);
}

}  // namespace quorbel::qarn::mg
