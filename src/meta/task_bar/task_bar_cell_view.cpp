#include "meta/task_bar/task_bar_cell_view.hpp"

#include "board/rules/merge_signals.hpp"
#include "core/game_mode_selector.hpp"
#include "core/ui/interaction.hpp"
#include "core/ui/tutorial_marked_ui_element.hpp"
#include "engine/anim/animator.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/canvas_group.hpp"
#include "meta/meta_signals.hpp"
#include "meta/task_bar/task_bar_scroll_controller.hpp"

namespace quorbel::qarn::mg {

void TaskBarCellView::load(const eng::Props& props) {
    destroyAnimationDelay = props.get("destroyAnimationDelay", destroyAnimationDelay);
    arrivalHoldSeconds = props.get("arrivalHoldSeconds", arrivalHoldSeconds);
    cellWidth = props.get("cellWidth", cellWidth);
}

void TaskBarCellView::onCreate() {
    _animator = node().component<eng::Animator>();
    _tutorialMarkedUIElement = node().component<tutorial::TutorialMarkedUIElement>();
    _group = node().component<eng::CanvasGroup>();
    if (!_group) _group = &node().addComponent<eng::CanvasGroup>();
    isFirstShow = true;
    mergeShown_ = signals::MergeIsActiveSignal::connect([this] { PlayShowAnimation(); });
}

void TaskBarCellView::onEnable() {
    // A hold whose pop-in was cut short by the bar going away is not kept past it.
    if (arrivalHeld_ && !isArriving()) HoldTapsWhileArriving(false);
    if (isFirstShow) PlayShowAnimation();
    isFirstShow = false;
}

void TaskBarCellView::onDestroy() { mergeShown_ = {}; }

void TaskBarCellView::SetData(TaskBarCellDataPtr data, TaskBarScrollController* bar) {
    _taskBarCellData = std::move(data);
    _taskBarScrollController = bar;
    destroyAnimationIsPlaying = false;
    // A view that hid for its last record is shown again for its new one.
    if (_animator && (_animator->isInState(DESTROY_CELL_TRIGGER) || _animator->isInState(HIDDEN_STATE)))
        _animator->play(IDLE_STATE);
    SetTouchable(true);
    HoldTapsWhileArriving(isArriving());
    if (_tutorialMarkedUIElement && _taskBarCellData && _taskBarCellData->cellType != TaskBarCellType::pocket)
        _tutorialMarkedUIElement->SetTextID(_taskBarCellData->cellDataTextID);
}

void TaskBarCellView::PlayDestroyAnimation() {
    signals::RegisterTaskBarAnimationDelaySignal::dispatch(
        TaskBarAnimationDelay{destroyAnimationDelay, _taskBarCellData ? _taskBarCellData->cellDataTextID : ""});
    destroyAnimationIsPlaying = true;
    // A hiding cell, and the hidden one it leaves until the bar rebinds it, take no touches:
    // they fall through to the board beneath.
    SetTouchable(false);
    if (_animator)
        _animator->setTrigger(DESTROY_CELL_TRIGGER);
    else
        OnDestroyAnimationFinished();  // no clip will report the end
}

void TaskBarCellView::SetTouchable(bool touchable) {
    if (!_group) return;
    _group->blocksRaycasts = touchable;
    _group->interactable = touchable;
}

bool TaskBarCellView::isArriving() const {
    auto* bar = _taskBarScrollController.get();
    return bar && _taskBarCellData && bar->GetIsNewlyAddedCellView(_taskBarCellData->cellDataTextID);
}

void TaskBarCellView::HoldTapsWhileArriving(bool hold) {
    arrivalHeld_ = hold;
    // Held, the cell still catches the touch, so it reaches neither the board nor a cell beneath.
    if (_group) _group->interactable = !hold && !destroyAnimationIsPlaying;
}

void TaskBarCellView::OnDestroyAnimationFinished() { destroyAnimationIsPlaying = false; }

void TaskBarCellView::onAnimationEvent(std::string_view name) {
    if (name == "OnDestroyAnimationStarted") OnDestroyAnimationStarted();
    if (name == "OnDestroyAnimationFinished") OnDestroyAnimationFinished();
}

void TaskBarCellView::PlayShowAnimation() {
    if (isActiveAndEnabled())
        startRoutine(triggerWhenBoardIsClear(eng::Handle<TaskBarCellView>(this), SHOW_CELL_TRIGGER));
}

void TaskBarCellView::PlayAddAnimation() {
    if (isActiveAndEnabled())
        startRoutine(triggerWhenBoardIsClear(eng::Handle<TaskBarCellView>(this), ADD_CELL_TRIGGER));
}

eng::Task<> TaskBarCellView::triggerWhenBoardIsClear(eng::Handle<TaskBarCellView> self, const char* trigger) {
    // The cell pops in where the player sees it: not under a popup, not behind the map.
    co_await eng::waitUntil([] { return !Interaction::IsPopupShown() && !GameModeSelector::IsShowMeta(); });
    if (auto* view = self.get(); view && view->_animator) view->_animator->setTrigger(trigger);
}

void TaskBarCellView::CheckPlayAddAnimation() {
    if (isActiveAndEnabled()) startRoutine(checkPlayAddAnimationRoutine());
}

eng::Task<> TaskBarCellView::checkPlayAddAnimationRoutine() {
    co_await eng::waitUntil([this] { return _taskBarCellData && _taskBarScrollController; });
    auto* bar = _taskBarScrollController.get();
    if (!bar || !bar->GetIsNewlyAddedCellView(_taskBarCellData->cellDataTextID)) co_return;
    bar->SetIsNewlyAddedCellView(_taskBarCellData->cellDataTextID, false);
    // The cells beside it have just moved along: a tap meant for the one that stood here is not
    // taken by this one until it has popped in and been seen a moment.
    HoldTapsWhileArriving(true);
    co_await triggerWhenBoardIsClear(eng::Handle<TaskBarCellView>(this), ADD_CELL_TRIGGER);
    co_await eng::delay((_animator ? _animator->clipLength(ADD_CELL_TRIGGER) : 0.f) + arrivalHoldSeconds);
    HoldTapsWhileArriving(false);
}

}  // namespace quorbel::qarn::mg
