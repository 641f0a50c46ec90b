/*
 * Shows one story task with its price and rewards, and offers either a complete button or an
 * onward button, depending on whether the task can be completed now. Init stores the task and
 * RefreshView builds everything from it. Completing announces the task, then either flies the
 * rewards and hides, when the map is already shown, or asks for the switch to the map and hides at
 * once. Going onward hides first and switches to the board when the hide has finished. Both clicks
 * share clicked_, so the first accepted one shuts out the other.
 */
#include "meta/task_popup.hpp"

#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/assets/sprite_manager.hpp"
#include "core/const.hpp"
#include "core/game_mode_selector.hpp"
#include "core/hud/reward_widget.hpp"
#include "core/popups/curtain_popup.hpp"
#include "core/signals/app_signals.hpp"
#include "core/sound_system.hpp"
#include "core/util/util.hpp"
#include "engine/anim/timeline_player.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/log.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "meta/aggregator/tasks_aggregator_popup.hpp"
#include "meta/meta_actions_system.hpp"
#include "meta/meta_signals.hpp"
#include "meta/meta_system.hpp"
#include "meta/task_popup_opener.hpp"

namespace quorbel::qarn::mg {

void TaskPopup::load(const eng::Props& props) {
    PopupClosing::load(props);
    // Each delay keeps its member's default when the template doesn't set the property.
    rewardsFlightStartDelay = props.get("rewardsFlightStartDelay", rewardsFlightStartDelay);
    delayBetweenRewardsFly = props.get("delayBetweenRewardsFly", delayBetweenRewardsFly);
    delayBeforeHide = props.get("delayBeforeHide", delayBeforeHide);
    title_ = &eng::bindChild<eng::Label>(node(), "Container/Title");
    price_ = &eng::bindChild<eng::Label>(node(), "Container/BuyButton/Price");
    complete_ = &eng::bindChild<eng::Button>(node(), "Container/BuyButton");
    onward_ = &eng::bindChild<eng::Button>(node(), "Container/OnwardButton");
    onwardPrice_ = &eng::bindChild<eng::Label>(node(), "Container/OnwardButton/Price");
    eng::bindChild<eng::Button>(node(), "Container/CloseButton");
    rewardsParent_ = &eng::bindNode(node(), "Container/Rewards");
    characterIcon_ = &eng::bindChild<eng::Image>(node(), "Container/Character/Icon");
    characterName_ = &eng::bindChild<eng::Label>(node(), "Container/Character/Name");
    effectsDirector = node().component<eng::TimelinePlayer>();
}

void TaskPopup::SetButtonCallbacks() {
    PopupClosing::SetButtonCallbacks();
    completeClick_ = complete_->onClick.connect([this] { OnClickComplete(); });
    onwardClick_ = onward_->onClick.connect([this] { OnClickOnward(); });
}

void TaskPopup::onDisable() {
    PopupClosing::onDisable();
    completeClick_ = {};
    onwardClick_ = {};
}

void TaskPopup::Init(const db::propSO::Task& task) {
    // Just the pointer is kept, so the task record must outlive the popup's use of it.
    task_ = &task;
    // The node's name now carries the task's name, so from here on the button is reached through
    // complete_, not through the path that load used.
    complete_->node().setName(COMPLETE_BUTTON_PREFIX + task.name);
    eng::bindChild<eng::Label>(node(), "Container/Heading").setText(util::localizeOrSrc("label_StoryTask"));
    price_->setText(std::to_string(task.costCoins));
    onwardPrice_->setText(std::to_string(task.costCoins));
    node().setName("TaskPopup");
    RefreshView();
}

void TaskPopup::Clear() {
    // The widgets are held by handles, and one whose node has already gone gives null and is
    // skipped.
    for (auto& w : rewardWidgets)
        if (auto* widget = w.get()) widget->node().destroy();
    rewardWidgets.clear();
}

void TaskPopup::RefreshView() {
    // Old widgets go first, even when there is no task, so repeated refreshes don't pile up
    // rewards.
    Clear();
    if (!task_) return;
    _isAvailableComplete = AppInfo::getIsAbleToCompleteTask(*task_);
    SetInteractableButtons(_isAvailableComplete);
    // The order of these calls sets both the display order and the timeline track: the day reward
    // is index 0. An empty reward1 adds no widget, so reward2 then moves up to index 1.
    TryAddReward(std::string(app::Const::DAY_REWARD_ICON_SPRITE_NAME), 1, false);
    TryAddReward(task_->reward1, 1, false);
    TryAddReward(task_->reward2, 1, false);
    if (task_->rewardResource.resource == db::Resource::ResourceType::ENERGY)
        TryAddReward(ENERGY_ICON_TEXTID, task_->rewardResource.amount, true);
    title_->setText(util::getItemNameByTextId(task_->name));
    SetupCharacterWidget();
    // Comes last because the timeline binds the widgets added above.
    PlayRewardsTimeline();
}

void TaskPopup::PlayRewardsTimeline() {
    // The popup's timeline fades the rewards in one after another: its first track keeps its own
    // binding, the next ones take the reward widgets in display order.
    auto* director = effectsDirector;
    // The timeline is optional: without one the rewards just stay visible.
    if (!director) return;
    director->stop();
    for (std::size_t i = 0; i < rewardWidgets.size(); ++i) {
        auto* w = rewardWidgets[i].get();
        if (!w) continue;
        const auto track = "Reward" + std::to_string(i);
        // A reward without a track is skipped before its alpha is set to zero; nothing would fade
        // it in again, so it stays visible from the start.
        if (!director->findTrack(track)) {
            eng::logInfo("TaskPopup: no timeline track for reward {} of {}", i, task_ ? task_->name : "");
            continue;
        }
        director->bind(track, w->node());
        if (auto* group = w->node().component<eng::CanvasGroup>()) group->alpha = 0;
    }
    // Rebuilt after the last bind and before play, so that the run uses the new widgets.
    director->rebuild();
    director->play();
}

// Exactly one of the two buttons is shown and clickable at a time.
void TaskPopup::SetInteractableButtons(bool available) {
    complete_->node().setActive(available);
    complete_->interactable = available;
    onward_->node().setActive(!available);
    onward_->interactable = !available;
}

void TaskPopup::TryAddReward(const std::string& textId, int amount, bool isResource) {
    if (textId.empty()) return;
    auto& n = eng::templates().instantiate(isResource ? RESOURCE_REWARD_TEMPLATE : REWARD_TEMPLATE, *rewardsParent_);
    auto* widget = n.component<qarn::ui::RewardWidget>();
    if (!widget) return;
    widget->Init(textId, amount);
    rewardWidgets.emplace_back(widget);
}

// Reads task_ without a check, so it may run only once a task is set; RefreshView returns earlier
// when there is none.
void TaskPopup::SetupCharacterWidget() {
    const auto& id = task_->characterIconTextID;
    characterIcon_->node().setActive(!id.empty());
    if (!id.empty()) characterIcon_->setSprite(app::SpriteManager::GetCharacterSprite(id));
    characterName_->setText(util::localizeOrSrc("character_" + id));
}

// Returns the live widgets in display order. The pointers last only until the next Clear, which
// RefreshView runs each time.
std::vector<qarn::ui::RewardWidget*> TaskPopup::rewards() const {
    std::vector<qarn::ui::RewardWidget*> out;
    for (const auto& w : rewardWidgets)
        if (auto* widget = w.get()) out.push_back(widget);
    return out;
}

void TaskPopup::OnClickComplete() {
    auto* conf = AppInfo::conf();
    if (!task_ || clicked_ || !complete_->interactable || !conf || !conf->metaSystem) return;
    // Bought with the coins the player has now, not those when the popup opened.
    if (!conf->metaSystem->tasksSystem().IsAbleToComplete(*task_)) return;
    clicked_ = true;
    complete_->interactable = false;
    SoundSystem::PlaySound("common_Click_Sound");
    // Both actions are queued before the completion is announced, so they stand ahead of whatever
    // its handlers add.
    MetaActionsSystem::AddedMetaAction(MetaActionType::VISIBLE_MAP_ICONS, false);
    MetaActionsSystem::AddedMetaAction(MetaActionType::SWITCH_TO_META);
    const auto* task = task_;
    signals::CompleteTaskSignal::dispatch(task);
    // The flight plays only when the map is already on screen; otherwise the popup asks for the
    // switch and closes without it.
    if (GameModeSelector::IsShowMeta()) {
        flyingRewards_ = true;
        startRoutine(RewardFlightRoutine());
        return;
    }
    signals::ClearMapCheckTasksOnEnableSignal::dispatch();
    signals::SwitchToMetaSignal::dispatch();
    Hide();
}

eng::Task<> TaskPopup::RewardFlightRoutine() {
    co_await eng::delay(rewardsFlightStartDelay);
    bool flew = false;
    // The size and the handle are read again at each step, since the widgets can change while the
    // routine is suspended.
    for (std::size_t i = 0; i < rewardWidgets.size(); ++i) {
        auto* w = rewardWidgets[i].get();
        // Day and resource rewards don't fly and cost no delay. With two flying rewards the hide
        // starts after the start delay, two gaps and the closing delay; with none, right after the
        // start delay.
        if (!w || w->IsDayString() || w->IsResourceReward()) continue;
        w->PlayRewardAnimation();
        flew = true;
        co_await eng::delay(delayBetweenRewardsFly);
    }
    if (flew) co_await eng::delay(delayBeforeHide);
    PlayHideAnimation();
}

void TaskPopup::OnClickOnward() {
    if (!task_ || clicked_ || !onward_->interactable) return;
    clicked_ = true;
    onward_->interactable = false;
    SoundSystem::PlaySound("common_Click_Sound");
    signals::LockedTouchesSignal::dispatch();
    // Just a note for later: the switch to the board waits for OnPopUpHideCompletedHandler, and
    // touches are locked in the meantime.
    _isShouldSwitchToMerge = true;
    PlayHideAnimation();
}

void TaskPopup::OnPopUpHideCompletedHandler() {
    BasePopup::OnPopUpHideCompletedHandler();
    if (!_isShouldSwitchToMerge) return;
    // Cleared before the signal goes out, so a later hide of the same popup doesn't switch again.
    _isShouldSwitchToMerge = false;
    signals::SwitchToMergeSignal::dispatch();
    // Ends the touch lock taken in OnClickOnward by leaving the unlocking to the curtain.
    qarn::ui::CurtainPopup::SetUnlockedTouchesOnHideFinished();
}

void TaskPopupOpener::Show(const std::string& taskTextID) {
    auto* conf = AppInfo::conf();
    if (!conf || !conf->metaSystem) return;
    const db::propSO::Task* task = nullptr;
    // An empty id takes the first current story task; otherwise the first whose name matches
    // exactly.
    for (const auto* t : conf->metaSystem->tasksSystem().GetCurrentTasks(TasksSystem::TaskType::Task))
        if (taskTextID.empty() || t->name == taskTextID) {
            task = t;
            break;
        }
    if (!task || !eng::popups().has("TaskPopup")) {
        eng::logInfo("TaskPopupOpener: no current story task {}", taskTextID);
        return;
    }
    // Init runs only when ShowIfNeeded hands back a view.
    if (auto* view = TaskPopup::ShowIfNeeded()) view->Init(*task);
}

void TaskPopupOpener::ShowAggregator() {
    if (auto* view = TasksAggregatorPopup::ShowIfNeeded()) view->Init(AppInfo::metaSystem());
}

}  // namespace quorbel::qarn::mg
