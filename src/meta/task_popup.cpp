#include "meta/task_popup.hpp"

#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/sound_system.hpp"
#include "engine/core/log.hpp"
#include "engine/locale/localisation.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "meta/aggregator/tasks_aggregator_popup.hpp"
#include "meta/meta_signals.hpp"
#include "meta/meta_system.hpp"
#include "meta/task_popup_opener.hpp"

namespace quorbel::qarn::mg {
namespace {

void hide(eng::Node& node) {
    if (auto* popup = node.component<eng::Popup>()) eng::popups().hide(*popup, false);
}

}  // namespace

void TaskPopup::load(const eng::Props&) {
    title_ = &eng::bindChild<eng::Label>(node(), "Container/Title");
    price_ = &eng::bindChild<eng::Label>(node(), "Container/BuyButton/Price");
    buy_ = &eng::bindChild<eng::Button>(node(), "Container/BuyButton");
    close_ = &eng::bindChild<eng::Button>(node(), "Container/CloseButton");
}

void TaskPopup::onEnable() {
    buyClick_ = buy_->onClick.connect([this] { buy(); });
    closeClick_ = close_->onClick.connect([this] {
        SoundSystem::PlaySound("common_Close_Sound");
        hide(node());
    });
}

void TaskPopup::onDisable() {
    buyClick_ = {};
    closeClick_ = {};
}

void TaskPopup::Init(const db::propSO::Task& task) {
    task_ = &task;
    eng::bindChild<eng::Label>(node(), "Container/Heading").setText(eng::localisation().text("label_StoryTask"));
    title_->setText(eng::localisation().text(task.name + "_name"));
    price_->setText(std::to_string(task.costCoins));
    node().setName("TaskPopup");
}

void TaskPopup::buy() {
    auto* conf = AppInfo::conf();
    if (!task_ || bought_ || !conf || !conf->metaSystem) return;
    if (!conf->metaSystem->tasksSystem().IsAbleToComplete(*task_)) return;
    bought_ = true;
    SoundSystem::PlaySound("common_Click_Sound");
    const auto* task = task_;
    hide(node());
    signals::CompleteTaskSignal::dispatch(task);
}

void TaskPopupOpener::Show(const std::string& taskTextID) {
    auto* conf = AppInfo::conf();
    if (!conf || !conf->metaSystem) return;
    const db::propSO::Task* task = nullptr;
    for (const auto* t : conf->metaSystem->tasksSystem().GetCurrentTasks(TasksSystem::TaskType::Task))
        if (taskTextID.empty() || t->name == taskTextID) {
            task = t;
            break;
        }
    if (!task || !eng::popups().has("TaskPopup")) {
        eng::logInfo("TaskPopupOpener: no current story task {}", taskTextID);
        return;
    }
    auto* popup = eng::popups().showIfNotShown("TaskPopup", false);
    if (auto* view = popup ? popup->node().component<TaskPopup>() : nullptr) view->Init(*task);
}

void TaskPopupOpener::ShowAggregator() {
    auto* conf = AppInfo::conf();
    auto* popup = eng::popups().showIfNotShown("TasksAggregatorPopup", true);
    if (auto* view = popup ? popup->node().component<TasksAggregatorPopup>() : nullptr)
        view->Init(conf ? conf->metaSystem : nullptr);
}

}  // namespace quorbel::qarn::mg
