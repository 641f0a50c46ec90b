/*
 * Shows one order in the task bar and runs its hand-in from the tap to the reload of the bar.
 * SetData binds the order and fills the slots, and OnCheckEndTaskSignalHandler then keeps the slot
 * marks and the done mark in step with the board. A tap goes through ButtonClickHandler, which
 * dispatches the completion and collects the taken chips, and PlayAnimationRoutine then flies them
 * and the reward. The flag isPlayingOrderCompleteAnimation is shared by the cells of the bar, so
 * it is set and cleared together with handingIn_ and the input hold.
 */
#include "meta/task_bar/order_cell_view.hpp"

#include "board/view/board_view_signals.hpp"
#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/sound_system.hpp"
#include "core/ui/interaction.hpp"
#include "core/visualisation_signals.hpp"
#include "engine/anim/animator.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "meta/meta_signals.hpp"
#include "meta/meta_system.hpp"
#include "meta/task_bar/order_collect_resource_widget.hpp"
#include "meta/task_bar/order_widget_required_item.hpp"
#include "meta/task_bar/task_bar_controller.hpp"
#include "meta/task_bar/task_bar_scroll_controller.hpp"
#include "state/config/field.hpp"

namespace quorbel::qarn::mg {
namespace {

TasksSystem* tasks() {
    auto* conf = AppInfo::conf();
    return conf && conf->metaSystem ? &conf->metaSystem->tasksSystem() : nullptr;
}

// Keeps the part after the last underscore: "npc_lina" gives "sprites/characterIcon/lina_happy".
// An empty id, or one ending in an underscore, falls back to "mira".
std::string portraitOf(const std::string& character) {
    std::string id = character;
    if (const auto at = id.rfind('_'); at != std::string::npos) id = id.substr(at + 1);
    return "sprites/characterIcon/" + (id.empty() ? std::string("mira") : id) + "_happy";
}

constexpr std::size_t SLOT_COUNT = 3;

}  // namespace

void OrderCellView::load(const eng::Props& props) {
    TaskBarCellView::load(props);
    beforeCoinsAnimationDelay = props.get("beforeCoinsAnimationDelay", beforeCoinsAnimationDelay);
    afterCoinsAnimationDelay = props.get("afterCoinsAnimationDelay", afterCoinsAnimationDelay);
    button = node().component<eng::Button>();
    characterLogo = &eng::bindChild<eng::Image>(node(), "Portrait");
    coinsRewardAmount = &eng::bindChild<eng::Label>(node(), "Reward/Amount");
    rewardIcon = &eng::bindChild<eng::Image>(node(), "Reward/Icon");
    doneImageGO = &eng::bindNode(node(), "Done");
    doneImageAnimator = &eng::bindChild<eng::Animator>(node(), "Done");
    for (std::size_t i = 0; i < SLOT_COUNT; ++i)
        requiredItemList.push_back(&eng::bindChild<OrderWidgetRequiredItem>(node(), "Slots/Slot" + std::to_string(i)));
}

void OrderCellView::onCreate() {
    TaskBarCellView::onCreate();
    // Held for the cell's life and not dropped in onDisable, so the marks are refreshed on a
    // disabled cell too.
    checkEnd_ = OnCheckEndTaskSignal::connect([this] { OnCheckEndTaskSignalHandler(); });
}

void OrderCellView::onEnable() {
    TaskBarCellView::onEnable();
    if (button) click_ = button->onClick.connect([this] { ButtonClickHandler(); });
    OnCheckEndTaskSignalHandler();
    CheckPlayAddAnimation();
}

void OrderCellView::onStart() { OnCheckEndTaskSignalHandler(); }

void OrderCellView::onDisable() {
    click_ = {};
    // The hand-in's routine ends with the cell: what it took is given back, and the bar, no
    // longer held, rebuilds without the order.
    if (handingIn_) {
        endHandIn();
        reloadBarNextFrame();
    }
}

const db::propSO::Task* OrderCellView::orderOf(const TaskBarCellData& data) const {
    const auto* record = dynamic_cast<const OrderCellData*>(&data);
    return record ? record->orderSO : nullptr;
}

std::int32_t OrderCellView::rewardAmount() const { return orderData ? orderData->rewardCoins : 0; }

db::PlayerProfileDiff OrderCellView::rewardDiff() const {
    db::PlayerProfileDiff diff;
    diff.coins = rewardAmount();
    return diff;
}

void OrderCellView::SetData(TaskBarCellDataPtr data, TaskBarScrollController* bar) {
    TaskBarCellView::SetData(data, bar);
    const auto* order = data ? orderOf(*data) : nullptr;
    if (!order) return;
    // Set before SetupView, which reads the reward through orderData and not through its argument.
    orderData = order;
    SetupView(*order);
}

void OrderCellView::SetupView(const db::propSO::Task& order) {
    node().setName((order.IsTimeOrder() ? "TimeOrderCell_" : "OrderCell_") + order.name);
    auto* t = tasks();
    if (t && t->GetTaskORM(order.name)) {
        const auto who = t->GetOrderCharacter(order.name);
        characterLogo->setSprite(portraitOf(who.value_or(order.characterIconTextID)));
    }
    coinsRewardAmount->setText("+" + std::to_string(rewardAmount()));
    // The view is reused: after an order with three chips, one with two would otherwise still show
    // the old third slot.
    for (auto* slot : requiredItemList) slot->Hide();
    const auto& targets = order.collectTargets;
    if (targets.size() > requiredItemList.size())
        eng::logInfo("TaskBar: order {} wants more chips than its cell has slots", order.name);
    for (std::size_t i = 0; i < targets.size() && i < requiredItemList.size(); ++i) {
        auto& slot = *requiredItemList[i];
        slot.SetupRequiredItem(targets[i].chipTextID);
        slot.Show();
        slot.SetColorImage(OrderWidgetRequiredItem::MarkOf(targets[i].chipTextID));
    }
    // A view rebound while shown gets no enable: its done mark and its slots' touches are
    // settled here for the new order.
    OnCheckEndTaskSignalHandler();
}

void OrderCellView::OnCheckEndTaskSignalHandler() {
    if (!orderData) return;
    auto* bar = _taskBarScrollController.get();
    // During a hand-in the marks stay frozen, since the chips are taken from the board while still
    // flying to their slots.
    if (bar && TaskBarScrollController::isPlayingOrderCompleteAnimation) return;
    if (bar && bar->isCheatOrdersCompleteActivated) {
        for (auto* slot : requiredItemList) slot->SetColorImage(ChipStateMark::ReadyToComplete);
        SetDoneCheckMark(true);
        return;
    }
    // Hidden slots do not count, so an order with no shown slot is done. With one of two chips on
    // the board, that slot is marked NeededForTask and the order stays undone; with both, the loop
    // below raises the slots to ReadyToComplete.
    bool done = true;
    for (auto* slot : requiredItemList) {
        if (!slot->isShown()) continue;
        slot->SetColorImage(OrderWidgetRequiredItem::MarkOf(slot->GetItemTextId()));
        done = done && slot->isReady();
    }
    if (done)
        for (auto* slot : requiredItemList) slot->SetColorImage(ChipStateMark::ReadyToComplete);
    SetDoneCheckMark(done);
}

void OrderCellView::SetDoneCheckMark(bool isDone) {
    // A done order takes the tap on the whole cell; its slots open no chip line.
    SetItemsInteractable(!isDone);
    // While the node is hidden only the slots' touches change; the animator is left for a later
    // refresh, such as the one in onEnable.
    if (!doneImageGO->activeInHierarchy()) return;
    const auto state = doneImageAnimator->currentState();
    // Checked because refreshes come often: a mark already in "show" or "idle_complete" is not
    // started again.
    const bool showing = state == "show" || state == "idle_complete";
    if (isDone && !showing) doneImageAnimator->play("show");
    if (!isDone && showing) doneImageAnimator->play("hide");
}

void OrderCellView::SetItemsInteractable(bool interactable) {
    for (auto* slot : requiredItemList) slot->SetItemInteractable(interactable);
}

// Reads the marks last set, so refresh them first, as ButtonClickHandler does. Wanted chips past
// the third have no slot and go unseen here; IsAbleToComplete has the last word on them.
bool OrderCellView::IsOrderReady() const {
    auto* bar = _taskBarScrollController.get();
    if (bar && bar->isCheatOrdersCompleteActivated) return true;
    for (auto* slot : requiredItemList)
        if (slot->isShown() && !slot->isReady()) return false;
    return true;
}

void OrderCellView::ButtonClickHandler() {
    // One hand-in at a time over the whole bar; a chip on the board is not yet a full order
    // when the order wants more than one of a kind.
    auto* t = tasks();
    if (!orderData || !t || handingIn_ || TaskBarScrollController::isPlayingOrderCompleteAnimation) return;
    t->ForgetChipCounts();
    OnCheckEndTaskSignalHandler();
    auto* bar = _taskBarScrollController.get();
    const bool cheat = bar && bar->isCheatOrdersCompleteActivated;
    if (!IsOrderReady() || (!cheat && !t->IsAbleToComplete(*orderData))) return;
    SoundSystem::PlaySound("common_AddingLvXp_Sound");
    // The hold and both flags are taken before the dispatch, so whatever the completion sets off
    // already finds the bar busy.
    handInHold_.emplace();
    handingIn_ = true;
    TaskBarScrollController::isPlayingOrderCompleteAnimation = true;
    std::vector<Info> taken;
    // Gathers the chips announced while the completion runs. The lambda writes to a local by
    // reference, so the connection is cut right after the dispatch, before the list is moved into
    // the routine.
    auto heard = signals::RequestOrderCompleteVisualisationSignal::connect(
        [&taken](const std::vector<Info>& list) { taken.insert(taken.end(), list.begin(), list.end()); });
    SetDoneCheckMark(false);
    const auto* order = orderData;
    signals::CompleteTaskSignal::dispatch(order);
    heard = {};
    if (!handingIn_) return;  // the cell went away during the completion
    if (t->IsAvailable(order->name) && !t->IsTaskCompleted(order->name)) {
        // Refused: nothing was taken or paid.
        endHandIn();
        // Must follow endHandIn, since the refresh returns early while the shared flag is set; it
        // brings back the done mark hidden above.
        OnCheckEndTaskSignalHandler();
        return;
    }
    startRoutine(PlayAnimationRoutine(std::move(taken)));
}

eng::Task<> OrderCellView::PlayAnimationRoutine(std::vector<Info> chips) {
    // The chips fly in the order the order took them; the last one flown carries the news that
    // all are in, so a chip whose slot has gone cannot leave the cell waiting.
    std::vector<std::pair<Info, OrderCollectResourceWidget*>> flights;
    // Chips of one kind share the first matching slot: taken a, a, b with slots a and b makes
    // three flights, two into a's slot and one into b's, and only the flight of b is the last
    // item. A chip without a slot or a flight widget is left out.
    for (const auto& chip : chips) {
        auto slot = std::find_if(requiredItemList.begin(), requiredItemList.end(),
                                 [&](auto* s) { return s->isShown() && s->GetItemTextId() == chip.propTypeTextID; });
        if (slot == requiredItemList.end()) continue;
        if (auto* widget = (*slot)->collectResWidget()) flights.emplace_back(chip, widget);
    }
    lastChipIn_ = flights.empty();
    eng::Handle<Animations::IndicatorGetResourceAnimation> lastTarget;
    if (!flights.empty()) {
        // Connected before the first flight starts, because a chip that cannot fly is reported at
        // once from inside PlayOrderPropAnimation.
        landed_ = signals::PlayerProfileChangeVisualisationFinishedSignal::connect(
            [this](const db::PlayerProfileDiff&, const Info& info) {
                if (info.type == signals::gamestate::VisInfoType::orderLastAnimatedItem) lastChipIn_ = true;
            });
        for (std::size_t i = 0; i < flights.size(); ++i) {
            auto& [chip, widget] = flights[i];
            chip.type = i + 1 == flights.size() ? signals::gamestate::VisInfoType::orderLastAnimatedItem
                                                : signals::gamestate::VisInfoType::orderCompletePropAnimation;
            if (i + 1 == flights.size())
                if (auto* target = widget->FlightAnimationTargetTransform())
                    lastTarget = target->component<Animations::IndicatorGetResourceAnimation>();
            widget->PlayOrderPropAnimation(chip);
        }
    }
    // A slot that goes before its chip lands takes the news with it.
    while (!lastChipIn_ && lastTarget.get()) co_await eng::nextFrame();
    landed_ = {};
    co_await eng::delay(beforeCoinsAnimationDelay);
    const auto diff = rewardDiff();
    // A zero reward sends no flight, but both delays still run.
    if (diff.coins != 0 || diff.artifacts != 0) {
        Info info;
        info.type = signals::gamestate::VisInfoType::orderCompleteCoinsAnimation;
        glm::vec2 from = node().worldPosition();
        if (auto* rect = node().component<eng::RectTransform>()) from = rect->worldRect().center();
        info.worldPos = {from.x, from.y, 0.f};
        info.shouldBlockInputDuringVis = false;
        signals::RequestPlayerProfileChangeVisualisationSignal::dispatch(diff, info);
    }
    co_await eng::delay(afterCoinsAnimationDelay);
    // Input is still held here; OnDestroyAnimationFinished releases it once the hide clip ends, or
    // onDisable if the cell goes sooner.
    PlayDestroyAnimation();
}

void OrderCellView::endHandIn() {
    landed_ = {};
    // The exchange makes a second call do nothing and keeps a cell that is not handing in from
    // clearing the flag another cell has set.
    if (!std::exchange(handingIn_, false)) return;
    handInHold_.reset();
    TaskBarScrollController::isPlayingOrderCompleteAnimation = false;
}

void OrderCellView::OnDestroyAnimationFinished() {
    TaskBarCellView::OnDestroyAnimationFinished();
    endHandIn();
    // The reload rebinds this very view, so it waits until the hide clip has let go of it.
    reloadBarNextFrame();
}

void OrderCellView::reloadBarNextFrame() {
    // Spawned apart from the cell, so it goes on when the cell is disabled. The handle is passed
    // as an argument, not captured: the lambda object is gone once the call ends, while parameters
    // live in the coroutine's frame. If the bar is gone a frame later, nothing is reloaded.
    eng::spawn([](eng::Handle<TaskBarScrollController> bar) -> eng::Task<> {
        co_await eng::nextFrame();
        if (auto* b = bar.get()) {
            if (auto* c = b->TaskBarController()) c->SetOrdersData();
            b->LoadData();
        }
    }(_taskBarScrollController));
}

}  // namespace quorbel::qarn::mg
