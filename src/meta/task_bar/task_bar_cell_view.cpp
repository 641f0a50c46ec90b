#include "meta/task_bar/task_bar_cell_view.hpp"

#include <algorithm>

#include "board/rules/merge_system.hpp"
#include "board/view/chip_sprites.hpp"
#include "board/view/merge_field_mb.hpp"
#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/sound_system.hpp"
#include "core/time_system.hpp"
#include "core/util/util.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/core/log.hpp"
#include "engine/locale/localisation.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "meta/meta_signals.hpp"
#include "meta/meta_system.hpp"
#include "state/config/field.hpp"
#include "state/game_state.hpp"
#include "tutorial/tutorial_signals.hpp"
#include "tutorial/view/marks/tutorial_marked_ui_element.hpp"

namespace quorbel::qarn::mg {
namespace {

TasksSystem* tasks() {
    auto* conf = AppInfo::conf();
    return conf && conf->metaSystem ? &conf->metaSystem->tasksSystem() : nullptr;
}

std::string portraitOf(const std::string& character) {
    std::string id = character;
    if (const auto at = id.rfind('_'); at != std::string::npos) id = id.substr(at + 1);
    return "sprites/characterIcon/" + (id.empty() ? std::string("mira") : id) + "_happy";
}

}  // namespace

void TaskBarCellView::load(const eng::Props&) {
    background_ = node().component<eng::Image>();
    button_ = node().component<eng::Button>();
    portrait_ = &eng::bindChild<eng::Image>(node(), "Portrait");
    reward_ = &eng::bindChild<eng::Label>(node(), "Reward/Amount");
    title_ = &eng::bindChild<eng::Label>(node(), "Title");
    rewardIcon_ = &eng::bindChild<eng::Image>(node(), "Reward/Icon");
    timerLabel_ = &eng::bindChild<eng::Label>(node(), "Timer/Label");
    timeProgress_ = &eng::bindChild<eng::Slider>(node(), "Timer");
    timer_ = &timeProgress_->node();
    for (int i = 0; i < 3; ++i) {
        slots_[i] = &eng::bindChild<eng::Image>(node(), "Slots/Slot" + std::to_string(i));
        marks_[i] = &eng::bindChild<eng::Image>(node(), "Slots/Slot" + std::to_string(i) + "/Mark");
    }
}

void TaskBarCellView::onEnable() {
    if (button_) click_ = button_->onClick.connect([this] { onTap(); });
    listen<signals::TimeOrderTimerTickSignal>([this](const db::orm::QarnTimer& t) { onTimerTick(t); });
    listen<signals::TimeOrderTimerCompleteSignal>([this](const db::orm::QarnTimer&) {
        // The countdown ran out: the order is gone and pays nothing, whatever was on the board.
        if (type_ == TaskBarCellType::TimeOrder) tapped_ = true;
    });
    Refresh();
}

void TaskBarCellView::onDisable() { click_ = {}; }

void TaskBarCellView::SetData(TaskBarCellType type, const db::propSO::Task* task) {
    type_ = type;
    task_ = task;
    tapped_ = false;
    if (!task_) return;
    node().setName((type_ == TaskBarCellType::Task        ? "TaskCell_"
                    : type_ == TaskBarCellType::TimeOrder ? "TimeOrderCell_"
                                                          : "OrderCell_") +
                   task_->name);
    if (auto* mark = node().component<tutorial::TutorialMarkedUIElement>()) mark->SetTextID(node().name());
    auto* t = tasks();
    const bool isTimeOrder = type_ == TaskBarCellType::TimeOrder;
    timer_->setActive(isTimeOrder);
    rewardIcon_->setSprite(isTimeOrder ? "sprites/ui/icons/artifact" : "sprites/ui/icons/coins");
    if (type_ == TaskBarCellType::Task) {
        portrait_->setSprite("sprites/ui/icons/hammer");
        title_->setText(eng::localisation().text(task_->name + "_name"));
        title_->node().setActive(true);
        reward_->setText(std::to_string(task_->costCoins));
        for (int i = 0; i < 3; ++i) slots_[i]->node().setActive(false);
    } else {
        const auto who = t ? t->GetOrderCharacter(task_->name) : std::nullopt;
        portrait_->setSprite(portraitOf(who.value_or(task_->characterIconTextID)));
        title_->node().setActive(false);
        reward_->setText(std::to_string(isTimeOrder ? task_->rewardArtifacts : task_->rewardCoins));
        const auto& targets = task_->collectTargets;
        if (targets.size() > 3) eng::logInfo("TaskBar: order {} wants more chips than a cell shows", task_->name);
        for (std::size_t i = 0; i < 3; ++i) {
            const bool used = i < targets.size();
            slots_[i]->node().setActive(used);
            if (used) slots_[i]->setSprite(ChipSprites::tileSprite(targets[i].chipTextID));
        }
    }
    Refresh();
    if (isTimeOrder) {
        const auto timers = AppInfo::timeSystem().getTimersByConsumerTypeName(TimeOrdersSystem::KIND_NAME);
        ShowRemaining(timers.empty() ? 0 : timers.front().getRemainingSecs());
        signals::TimeOrderShowTutorialSignal::dispatch(task_->name);
    }
}

void TaskBarCellView::onTimerTick(const db::orm::QarnTimer& timer) {
    // One time order runs at a time, so every tick of the kind is this cell's.
    if (type_ == TaskBarCellType::TimeOrder && task_) ShowRemaining(timer.getRemainingSecs());
}

void TaskBarCellView::ShowRemaining(std::int32_t remainingSecs) {
    if (!task_) return;
    const auto left = std::max(0, remainingSecs);
    timerLabel_->setText(util::fmtTimeInSecondsWithHours(left));
    timeProgress_->setShownFraction(task_->duration > 0 ? static_cast<float>(left) / static_cast<float>(task_->duration)
                                                        : 0.f);
}

void TaskBarCellView::Refresh() {
    auto* t = tasks();
    auto* gs = AppInfo::gameState();
    if (!task_ || !t || !gs) return;
    ready_ = t->IsAbleToComplete(*task_);
    if (type_ != TaskBarCellType::Task) {
        for (std::size_t i = 0; i < 3 && i < task_->collectTargets.size(); ++i) {
            const auto& target = task_->collectTargets[i];
            const bool have = t->AccessibleChipCount(target.chipTextID) >= target.amount;
            marks_[i]->node().setActive(have);
        }
    }
    background_->setSprite(ready_ ? "sprites/ui/panels/order_card_ready" : "sprites/ui/panels/order_card");
}

void TaskBarCellView::onTap() {
    Refresh();
    if (!task_ || !ready_ || tapped_) return;
    tapped_ = true;
    SoundSystem::PlaySound("common_Click_Sound");
    const auto* task = task_;
    // The chips the order takes, with the slots they fly into (the cell may be rebound meanwhile).
    std::vector<signals::gamestate::VisualisationInfo> taken;
    auto heard = signals::RequestOrderCompleteVisualisationSignal::connect(
        [&taken](const std::vector<signals::gamestate::VisualisationInfo>& list) {
            taken.insert(taken.end(), list.begin(), list.end());
        });
    std::vector<glm::vec2> slots;
    for (auto* slot : slots_)
        if (auto* rect = slot ? slot->node().component<eng::RectTransform>() : nullptr)
            slots.push_back(rect->worldRect().center());
    std::vector<std::string> wanted;
    wanted.reserve(task->collectTargets.size());
    for (const auto& target : task->collectTargets) wanted.push_back(target.chipTextID);
    signals::CompleteTaskSignal::dispatch(task);
    heard = {};
    for (const auto& chip : taken) {
        const auto at = std::find(wanted.begin(), wanted.end(), chip.propTypeTextID);
        const auto index = static_cast<std::size_t>(at - wanted.begin());
        if (at != wanted.end() && index < slots.size()) flyChip(chip, slots[index]);
    }
}

void TaskBarCellView::flyChip(const signals::gamestate::VisualisationInfo& chip, glm::vec2 slotWorld) {
    auto* canvas = node().componentInParent<eng::Canvas>();
    auto* board = AppInfo::cameraMerge();
    auto* rules = AppInfo::conf() ? AppInfo::conf()->mergeSystem : nullptr;
    auto* view = rules ? rules->field().mergeFieldMB : nullptr;
    if (!canvas || !board || !view) return;
    const auto& root = canvas->rootCanvas();
    const auto tile = view->getChipTileWorldPos(chip.tilePos);
    const auto from = root.screenToWorld(board->worldToScreen({tile.x + 0.5f, tile.y + 0.5f}));
    auto& flight = eng::templates().instantiate("meta/order_chip_flight", root.node());
    flight.setWorldPosition(from);
    if (auto* image = flight.component<eng::Image>()) image->setSprite(ChipSprites::tileSprite(chip.propTypeTextID));
    const eng::Handle<eng::Node> alive(&flight);
    eng::tween::moveWorld(flight, slotWorld, 0.45f).setEase(eng::Ease::InOutQuad).onComplete([alive] {
        if (auto* n = alive.get()) n->destroy();
    });
    eng::tween::scale(flight, 0.7f, 0.45f).setEase(eng::Ease::InQuad);
}

}  // namespace quorbel::qarn::mg
