/*
 * Fills a reusable task row and carries its button's request over to the map. Init stores the task
 * and Refresh draws it, returning the old reward widgets to the row's pool before taking new ones;
 * enabling the row redraws it too. A click writes the task's name into the PendingMove service,
 * hides the current popup and asks for the map. When MetaIsActiveSignal arrives, moveToPendingTask
 * looks the task up by that name and dispatches the camera move, with the marker's tap as its
 * callback.
 */
#include "meta/aggregator/task_cell_view.hpp"

#include "core/app_info.hpp"
#include "core/assets/sprite_manager.hpp"
#include "core/const.hpp"
#include "core/game_mode_selector.hpp"
#include "core/hud/reward_widget.hpp"
#include "core/inject_service.hpp"
#include "core/signals/app_signals.hpp"
#include "core/sound_system.hpp"
#include "core/ui/toolkit.hpp"
#include "core/util/util.hpp"
#include "engine/core/context.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "meta/aggregator/badge_view.hpp"
#include "meta/meta_signals.hpp"
#include "meta/meta_system.hpp"
#include "meta/story_map_port.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::mg::ui {
namespace {

// The camera move a show button asked for. It outlives the row and its list: from the board the
// map comes up only after the list has closed and the curtain has gone.
struct PendingMove {
    std::string taskName;
    bool animated = false;
    eng::Connection metaIsActive;
};
PendingMove& pending() { return eng::Context::current().service<PendingMove>(); }

void moveToPendingTask() {
    auto& p = pending();
    p.metaIsActive = {};
    // A moved-from string has no guaranteed content, hence the explicit clear. The callback below
    // captures its own copy of the name, so it needs neither the service nor the row.
    const auto name = std::move(p.taskName);
    p.taskName.clear();
    auto* meta = AppInfo::metaSystem();
    const auto* task = meta ? meta->tasksSystem().GetTaskSO(name) : nullptr;
    if (!task) return;
    signals::MapToTaskIconSignal::dispatch(task, [name] { TaskCellView::ClickTaskIcon(name); }, p.animated);
}

}  // namespace

TaskCellView::TaskCellView() = default;
// Defined here because the header only forward-declares ObjectsPool, and unique_ptr needs the
// complete type to delete it.
TaskCellView::~TaskCellView() = default;

void TaskCellView::load(const eng::Props&) {
    _characterIcon = &eng::bindChild<eng::Image>(node(), "Character/Icon");
    _titleText = &eng::bindChild<eng::Label>(node(), "Title");
    _priceText = &eng::bindChild<eng::Label>(node(), "ShowButton/Price");
    _showBtn = &eng::bindChild<eng::Button>(node(), "ShowButton");
    _targetsParent = &eng::bindNode(node(), "Rewards");
    _badgeView = &eng::bindChild<BadgeView>(node(), "Badge");
    // Must be read before Init renames the button, since Init builds each new name from this one.
    showButtonName_ = _showBtn->node().name();
}

void TaskCellView::onCreate() {
    if (auto* parent = _targetsParent.get())
        _pool = std::make_unique<qarn::ui::ObjectsPool>(1, REWARD_TEMPLATE, *parent, true);
}

void TaskCellView::Init(const db::propSO::Task& task) {
    // Only the address is kept, so the record must outlive its use by this row.
    _task = &task;
    // Rows are reused, so the name is built from the template's, not from the last task's.
    if (auto* b = _showBtn.get()) b->node().setName(showButtonName_ + "_" + task.name);
    if (auto* price = _priceText.get()) price->setText(std::to_string(task.costCoins));
    Refresh();
}

void TaskCellView::onEnable() {
    if (auto* b = _showBtn.get()) click_ = b->onClick.connect([this] { OnClickShow(); });
    Refresh();
}

void TaskCellView::onDisable() { click_ = {}; }

void TaskCellView::Refresh() {
    Clear();
    // The row can be enabled before Init has given it a task; it then stays without rewards.
    if (!_task) return;
    if (auto* icon = _characterIcon.get())
        icon->setSprite(app::SpriteManager::GetCharacterSprite(_task->characterIconTextID));
    if (auto* title = _titleText.get()) title->setText(util::getItemNameByTextId(_task->name));
    TryAddedReward(std::string(app::Const::DAY_REWARD_ICON_SPRITE_NAME));
    TryAddedReward(_task->reward1);
    TryAddedReward(_task->reward2);
    if (auto* badge = _badgeView.get()) {
        if (AppInfo::getIsAbleToCompleteTask(*_task))
            badge->Show();
        else
            badge->Hide();
    }
}

void TaskCellView::Clear() {
    // Cells are added only after TryAddedReward has checked the pool, so _pool is set whenever
    // this loop has something to return.
    for (auto& cell : _cells)
        if (auto* w = cell.get()) _pool->Push(w->node());
    _cells.clear();
}

void TaskCellView::TryAddedReward(const std::string& textID) {
    if (textID.empty() || !_pool) return;
    auto* n = _pool->Pop();
    auto* widget = n ? n->component<qarn::ui::RewardWidget>() : nullptr;
    if (!widget) return;
    // The count before adding is the new widget's place: the day reward takes 0, the next reward
    // 1.
    n->setSiblingIndex(_cells.size());
    widget->Init(textID, std::nullopt);
    _cells.emplace_back(widget);
}

bool TaskCellView::badgeShown() const {
    auto* badge = _badgeView.get();
    // Reads the badge's own switch, so a hidden row or list does not change the answer.
    return badge && badge->node().activeSelf();
}

void TaskCellView::OnClickShow() {
    if (!_task) return;
    SoundSystem::PlaySound("common_Click_Sound");
    auto& p = pending();
    p.taskName = _task->name;
    // Read before the switch to the map is requested, so it tells whether the map was already
    // showing at the click.
    p.animated = GameModeSelector::IsShowMeta();
    // Connected before the switch is dispatched, so a signal sent during that dispatch is caught.
    // The lambda captures nothing of the row, which may be gone by then.
    p.metaIsActive = signals::MetaIsActiveSignal::connect([] { moveToPendingTask(); });
    // The list goes first: with the map already shown the marker's popup may open at once.
    eng::popups().hideCurrent(false);
    signals::SwitchToMetaSignal::dispatch();
}

void TaskCellView::ClickTaskIcon(const std::string& taskName) {
    if (auto* map = app::InjectService::Get<StoryMapPort>()) map->ClickTaskIcon(taskName);
}

}  // namespace quorbel::qarn::mg::ui
