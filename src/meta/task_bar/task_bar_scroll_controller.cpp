/*
 * Joins the records of story tasks, the pocket, events and orders into one list ranked by cell
 * kind, and feeds it to a recycling list that binds one view per record. Signals lead to LoadData,
 * which rebuilds the records, waits for the registered hide delays and then reloads the visible
 * cells. Two flags hold whether the ready and pocket cells are in the list, so coin and pocket
 * changes reload only when one of them comes or goes. A hide has to be registered before LoadData
 * is called, or the reload may replace the cell before its animation ends.
 */
#include "meta/task_bar/task_bar_scroll_controller.hpp"

#include <algorithm>
#include <utility>

#include "board/rules/merge_signals.hpp"
#include "board/rules/merge_system.hpp"
#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/game_mode_selector.hpp"
#include "core/signals/dev_panel_signals.hpp"
#include "core/signals/shop_state_signals.hpp"
#include "core/ui/camera_size_fitter.hpp"
#include "core/visualisation_signals.hpp"
#include "engine/anim/animator.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/recycling_list.hpp"
#include "meta/meta_signals.hpp"
#include "meta/meta_system.hpp"
#include "meta/task_bar/event_flight_receiver.hpp"
#include "meta/task_bar/stable_order.hpp"
#include "meta/task_bar/task_bar_cell_view.hpp"
#include "meta/task_bar/task_bar_controller.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::mg {
namespace {

TasksSystem* taskModel() {
    auto* conf = AppInfo::conf();
    return conf && conf->metaSystem ? &conf->metaSystem->tasksSystem() : nullptr;
}

// Counts as zero when the merge system or its game state is not there, which leaves the pocket
// cell out of the bar.
std::size_t pocketChipCount() {
    auto* conf = AppInfo::conf();
    auto* gs = conf && conf->mergeSystem ? conf->mergeSystem->gameState : nullptr;
    return gs ? gs->getAllChipsInPocket().size() : 0;
}

}  // namespace

void TaskBarScrollController::load(const eng::Props& props) {
    orderTemplate = props.get("orderTemplate", orderTemplate);
    timeOrderTemplate = props.get("timeOrderTemplate", timeOrderTemplate);
    readyToCompleteTemplate = props.get("readyToCompleteTemplate", readyToCompleteTemplate);
    noOrdersTemplate = props.get("noOrdersTemplate", noOrdersTemplate);
    taskTemplate = props.get("taskTemplate", taskTemplate);
    pocketTemplate = props.get("pocketTemplate", pocketTemplate);
    specialEventTemplate = props.get("specialEventTemplate", specialEventTemplate);
    scroller = &eng::bindChild<eng::RecyclingList>(node(), "List");
}

void TaskBarScrollController::onCreate() {
    _taskBarController = node().component<mg::TaskBarController>();
    animation = node().component<eng::Animator>();
    conns_.push_back(signals::MetaIsActiveSignal::connect([this] { Hide(); }));
    conns_.push_back(signals::MergeIsActiveSignal::connect([this] { Show(); }));
    conns_.push_back(signals::ShowShopSignal::connect([this](db::propSO::ShopBlock::BlockType) { Hide(); }));
    conns_.push_back(signals::ShopHideSignal::connect([this](bool) { Show(); }));
    conns_.push_back(signals::InsertTaskSignal::connect([this](const db::propSO::Task*, bool) { LoadData(); }));
    // Only the mark is set here. TaskBarController answers the same signal a frame later by
    // rebuilding the orders and reloading, so the mark is in place when the new cell is bound.
    conns_.push_back(signals::InsertOrderSignal::connect([this](const db::propSO::Task* task) {
        if (task) SetIsNewlyAddedCellView(task->name, true);
    }));
    // A story task changes only what this class works out itself, so it can reload at once. For an
    // order the list must first be rebuilt, which TaskBarController does on the next frame before
    // it reloads.
    conns_.push_back(signals::CompleteTaskSignal::connect([this](const db::propSO::Task* task) {
        if (task && !task->isOrder()) LoadData();
    }));
    conns_.push_back(
        signals::RequestPlayerProfileChangeSignal::connect([this](const db::PlayerProfileDiff& diff, bool) {
            // The check has side effects, marking the cell as new or starting its hide, so it runs
            // only when the coins really change.
            if (diff.coins != 0 && GetReadyToCompleteWidgetVisibilityWasUpdated()) LoadData();
        }));
    conns_.push_back(signals::PocketWasChangedSignal::connect([this] {
        if (GetPocketWidgetVisibilityWasUpdated()) LoadData();
    }));
    conns_.push_back(
        signals::AskToJumpToSEWidgetSignal::connect([this](const std::string& id) { JumpToSpecialEventWidget(id); }));
    conns_.push_back(signals::RequestPlayerProfileChangeVisualisationSignal::connect(
        [this](const db::PlayerProfileDiff& diff, const signals::gamestate::VisualisationInfo& info) {
            PlayEventExperienceFlight(diff, info);
        }));
    conns_.push_back(signals::SetOrdersCompleteSignal::connect([this](bool on) {
        isCheatOrdersCompleteActivated = on;
        LoadData();
    }));
    conns_.push_back(signals::RegisterTaskBarAnimationDelaySignal::connect(
        [this](const TaskBarAnimationDelay& d) { RegisterTaskBarAnimationDelaySignalHandler(d); }));
    // The board's marking pass re-marks the order cells themselves; the bar re-sorts on its own.
}

// The handlers capture this, so their connections must not outlive the component.
void TaskBarScrollController::onDestroy() { conns_.clear(); }

void TaskBarScrollController::onEnable() {
    // The flag is cleared as it is read, so one request gives one jump.
    if (!std::exchange(shouldJumpToSeWidget, false)) return;
    JumpToSpecialEventWidget();
    if (!isPlayingOrderCompleteAnimation) reloadList();
}

void TaskBarScrollController::onStart() {
    SnapTaskBar();
    auto* list = scroller.get();
    // The source is set before the first load, whose reload reads it. Every cell starts from the
    // same outer template; bindCell puts the view for the record's kind inside it.
    list->setDataSource({
        [this] { return static_cast<int>(_data.size()); },
        [](eng::Node& content) -> eng::Node& { return eng::templates().instantiate("meta/task_bar_cell", content); },
        [this](eng::Node& cell, int index) { bindCell(cell, index); },
    });
    LoadData();
}

// The board is fitted once its canvas is laid out, a frame or so after the bar's first: the bar
// looks each frame and follows when the fit or the board's place changes. It is bounded by the
// board's top edge: the board already fills most of the room the layout leaves it, and the factor
// alone would bring the bar down over the board's top row.
void TaskBarScrollController::onUpdate(float) { SnapTaskBar(); }

void TaskBarScrollController::SnapTaskBar() {
    // Until the fit is known there is no board rectangle to place the bar against, so the bar
    // stays where it is.
    if (!ui::CameraSizeFitter::fitKnown()) return;
    snap_.place(node(), ui::BoardBarSnap::Side::AboveBoard,
                ui::BoardBarSnap::taskBarFactor(ui::CameraSizeFitter::offset()), ui::CameraSizeFitter::boardOnScreen(),
                12.f);
}

void TaskBarScrollController::Show() {
    // Closing the shop sends this as well, and over the map the bar must stay away.
    if (!GameModeSelector::IsShowMerge()) return;
    node().setActive(true);
    if (auto* a = animation.get()) a->play(SHOW_ANIMATION);
}

void TaskBarScrollController::Hide() {
    // Only the map switches the node off. For the shop the hide animation plays on a node that
    // stays active, and its frame updates go on.
    if (GameModeSelector::IsShowMeta()) node().setActive(false);
    if (auto* a = animation.get()) a->play(HIDE_ANIMATION);
}

// The list may hold an ID more than once, and clearing removes one entry, so an ID marked twice is
// still new after one clear. Clearing an ID that is not there does nothing.
void TaskBarScrollController::SetIsNewlyAddedCellView(const std::string& textID, bool isNew) {
    const auto at = std::find(newlyAddedCellViewsIDList.begin(), newlyAddedCellViewsIDList.end(), textID);
    if (isNew)
        newlyAddedCellViewsIDList.push_back(textID);
    else if (at != newlyAddedCellViewsIDList.end())
        newlyAddedCellViewsIDList.erase(at);
}

bool TaskBarScrollController::GetIsNewlyAddedCellView(const std::string& cellTextID) const {
    return std::find(newlyAddedCellViewsIDList.begin(), newlyAddedCellViewsIDList.end(), cellTextID) !=
           newlyAddedCellViewsIDList.end();
}

// The ID is not used: the list goes to its start. At most two cells, the pocket and the ready one,
// stand left of the events.
void TaskBarScrollController::JumpToSpecialEventWidget(const std::string&) {
    if (auto* list = scroller.get()) list->scrollTo({0, 0});
}

// Finds only views bound since the last clear. The result is null for a record that has no bound
// cell and for a view that is gone, so callers must check it.
TaskBarCellView* TaskBarScrollController::cellView(const std::string& cellDataTextID) const {
    const auto it = cellViewDictionary.find(cellDataTextID);
    return it == cellViewDictionary.end() ? nullptr : it->second.get();
}

std::vector<const db::propSO::Task*> TaskBarScrollController::affordableStoryTasks() const {
    std::vector<const db::propSO::Task*> out;
    auto* t = taskModel();
    if (!t) return out;
    for (const auto* task : t->GetCurrentTasks(TasksSystem::TaskType::Task))
        if (task && !t->IsTaskCompleted(task->name) && t->IsAbleToComplete(*task)) out.push_back(task);
    return out;
}

void TaskBarScrollController::SetupReadyToCompleteTaskCell() {
    auto ready = affordableStoryTasks();
    // Remembers what the list now holds; GetReadyToCompleteWidgetVisibilityWasUpdated measures the
    // next coin change against it. The list is moved away only after this test.
    readyToCopmpleteWidgetIsActive = !ready.empty();
    if (readyToCopmpleteWidgetIsActive) _data.push_back(std::make_shared<ReadyToCompleteCellData>(std::move(ready)));
}

// True only when the cell has to appear or go. With the flag false and 100 coins now enough for a
// task, the cell is marked new and the caller reloads. When the coins are spent, the view starts
// its hide, which registers a delay, and the caller's reload then waits for it. The flag itself
// changes only in that load.
bool TaskBarScrollController::GetReadyToCompleteWidgetVisibilityWasUpdated() {
    const bool any = !affordableStoryTasks().empty();
    if (any == readyToCopmpleteWidgetIsActive) return false;
    if (any) {
        SetIsNewlyAddedCellView(TaskBarCellData::READY_TO_COMPLETE_CELL_DATA_ID, true);
    } else if (auto* view = cellView(TaskBarCellData::READY_TO_COMPLETE_CELL_DATA_ID)) {
        view->PlayDestroyAnimation();
    }
    return true;
}

void TaskBarScrollController::SetupPocketCell() {
    pocketWidgetIsActive = pocketChipCount() > 0;
    if (pocketWidgetIsActive) _data.push_back(std::make_shared<PocketCellData>());
}

// Works as the ready cell's check does: from 0 chips to 1 marks the cell new, from 1 to 0 starts
// its hide, and from 1 to 2 gives false, as the cell is already there.
bool TaskBarScrollController::GetPocketWidgetVisibilityWasUpdated() {
    const bool any = pocketChipCount() > 0;
    if (any == pocketWidgetIsActive) return false;
    if (any) {
        SetIsNewlyAddedCellView(TaskBarCellData::POCKET_CELL_DATA_ID, true);
    } else if (auto* view = cellView(TaskBarCellData::POCKET_CELL_DATA_ID)) {
        view->PlayDestroyAnimation();
    }
    return true;
}

// Ranks by the enum's values and keeps the order within a kind, so the sequence made by
// CompareOrders survives. The time order is appended after the orders yet lands before them, as 3
// is less than 4. Every entry must be non-null.
void TaskBarScrollController::OrderData() {
    stableOrder(_data, [](const auto& a, const auto& b) { return a->cellType < b->cellType; });
}

void TaskBarScrollController::LoadData() { eng::spawn(LoadDataRoutine(eng::Handle<TaskBarScrollController>(this))); }

// Takes a handle because the bar may be destroyed during the wait, so the pointer is fetched again
// after it. A running hand-in animation stops the load both before the records are touched and
// before the cells are. Leaving the board ends the wait early, even with delays still in the list.
eng::Task<> TaskBarScrollController::LoadDataRoutine(eng::Handle<TaskBarScrollController> self) {
    auto* me = self.get();
    if (!me || isPlayingOrderCompleteAnimation) co_return;
    me->cellViewDictionary.clear();
    me->_data.clear();
    me->SetupReadyToCompleteTaskCell();
    me->SetupPocketCell();
    if (auto* c = me->_taskBarController.get()) {
        me->_data.insert(me->_data.end(), c->currentSeData().begin(), c->currentSeData().end());
        me->_data.insert(me->_data.end(), c->orders().begin(), c->orders().end());
        me->_data.insert(me->_data.end(), c->timeOrders().begin(), c->timeOrders().end());
        // The placeholder stands in only when there is neither an order nor a time order; events,
        // the pocket or a ready task do not keep it away.
        if (c->orders().empty() && c->timeOrders().empty()) me->_data.push_back(std::make_shared<NoOrdersCellData>());
    }
    me->OrderData();
    // A cell playing its hide keeps its place until the hide is done.
    while ((me = self.get()) && !me->taskBarAnimationDelayList.empty() && GameModeSelector::IsShowMerge())
        co_await eng::nextFrame();
    // A hand-in may have begun meanwhile; its cell reloads the bar when it ends.
    me = self.get();
    if (!me || isPlayingOrderCompleteAnimation) co_return;
    me->reloadList();
}

void TaskBarScrollController::reloadList() {
    // Cleared before the reload because bindCell refills it; clearing afterwards could drop views
    // that were just bound.
    cellViewDictionary.clear();
    auto* list = scroller.get();
    if (!list) return;
    list->reload();
    list->scrollTo({0, 0});
}

const std::string& TaskBarScrollController::templateOf(TaskBarCellType type) const {
    switch (type) {
        case TaskBarCellType::timeOrder:
            return timeOrderTemplate;
        case TaskBarCellType::readyToComplete:
            return readyToCompleteTemplate;
        case TaskBarCellType::noOrders:
            return noOrdersTemplate;
        case TaskBarCellType::task:
            return taskTemplate;
        case TaskBarCellType::pocket:
            return pocketTemplate;
        case TaskBarCellType::specialEvent:
            return specialEventTemplate;
        // Of the declared kinds only the plain order gets here. A missing record is also given the
        // order template, through bindCell.
        default:
            return orderTemplate;
    }
}

// Reuses a recycled cell for whatever record now falls on it. If a cell that showed an order gets
// the pocket, its order view is switched off and a pocket view is made beside it; when an order
// comes back, the old order view is found by its template name and bound again. An index outside
// the list binds a null record to an order view and leaves the dictionary alone.
void TaskBarScrollController::bindCell(eng::Node& cell, int index) {
    const bool inRange = index >= 0 && index < static_cast<int>(_data.size());
    const TaskBarCellDataPtr record = inRange ? _data[static_cast<std::size_t>(index)] : nullptr;
    if (!record) eng::logInfo("TaskBar: no record at {} of {}", index, _data.size());
    const auto& wanted = templateOf(record ? record->cellType : TaskBarCellType::order);
    // Each kind keeps its own view inside the list's cell; only that one is active.
    TaskBarCellView* view = nullptr;
    for (const auto& child : cell.children()) {
        auto* v = child->component<TaskBarCellView>();
        // The first view of the wanted template wins; every other child is switched off, so two
        // kinds never show in one cell.
        const bool mine = v && !view && v->boundTemplate == wanted;
        if (mine)
            view = v;
        else
            child->setActive(false);
    }
    if (!view) {
        auto& made = eng::templates().instantiate(wanted, cell);
        view = made.component<TaskBarCellView>();
        if (!view) return;
        // Without this name the next bind would not recognise the view and would make another one.
        view->boundTemplate = wanted;
    }
    // An inactive view gets its record before it is enabled, so that its onEnable already sees the
    // new data and the add animation is checked against the right ID.
    if (!view->node().activeSelf()) {
        // Bound first, then enabled, as every recycled cell is.
        view->SetData(record, this);
        view->node().setActive(true);
    } else {
        view->SetData(record, this);
    }
    // Keyed by text ID, so a second record with the same ID would take over the entry.
    if (record) cellViewDictionary[record->cellDataTextID] = eng::Handle<TaskBarCellView>(view);
}

void TaskBarScrollController::PlayEventExperienceFlight(const db::PlayerProfileDiff& diff,
                                                        const signals::gamestate::VisualisationInfo& info) {
    if (diff.seExp == 0) return;
    // The jump comes before the view is looked up, as the event's cell may have been scrolled
    // away.
    JumpToSpecialEventWidget();
    auto* c = _taskBarController.get();
    if (!c || c->currentSeData().empty()) return;
    // Only a cell that is on screen now takes the flight: without one the event's HUD icon ends
    // it in this same dispatch, and a later landing would end it twice.
    auto* view = dynamic_cast<EventFlightReceiver*>(cellView(c->currentSeData().front()->cellDataTextID));
    if (view && view->isReceiving()) view->PlayResFlightAnimation(diff, info);
}

void TaskBarScrollController::RegisterTaskBarAnimationDelaySignalHandler(const TaskBarAnimationDelay& delay) {
    taskBarAnimationDelayList.push_back(delay);
    // An entry stays in the list while its delay runs, so a size of 1 means that no runner is
    // active and one must be started. A second hide of 0.5 s registered during a first of 0.5 s
    // makes the size 2 and is left to the same runner, which holds the reload for 1 s in all.
    if (taskBarAnimationDelayList.size() == 1)
        eng::spawn(RunTaskBarAnimationDelay(eng::Handle<TaskBarScrollController>(this)));
}

eng::Task<> TaskBarScrollController::RunTaskBarAnimationDelay(eng::Handle<TaskBarScrollController> self) {
    // Served one after another: cells that start hiding together hold the reload for the sum.
    while (auto* me = self.get()) {
        // The runner ends with the list; the next registration finds it empty and starts another.
        if (me->taskBarAnimationDelayList.empty()) co_return;
        co_await eng::delay(me->taskBarAnimationDelayList.front().delay);
        me = self.get();
        if (!me) co_return;
        // Removed only after its delay has passed, because LoadDataRoutine waits for as long as
        // the list is not empty.
        me->taskBarAnimationDelayList.pop_front();
    }
}

}  // namespace quorbel::qarn::mg
