/*
 * Shows one task in the tree: its name, required level, saved state, dialogue and cutscene icons,
 * and details when selected. load() binds the child nodes that all other methods use without a
 * check, so it must come first; Init() then fills them from the task. A tap does not select the
 * cell by itself but asks the callback, whose owner answers through setSelected(). The saved state
 * is read again each time the cell is enabled.
 */
#include "devtools/tree/task_tree_cell.hpp"

#include <fmt/format.h>

#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "devtools/tree/task_info.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "map/cutscenes/cutscenes_system.hpp"
#include "meta/meta_system.hpp"

namespace quorbel::qarn::devtools {

namespace {
constexpr std::uint32_t AUTO_COMPLETE = 0xFFF0A0, ORDINARY = 0xFFFFFF;  // gold light, white

// Finds the node through its RectTransform, so the path must name a child that carries one.
eng::Node* childNode(eng::Node& from, std::string_view path) {
    return &eng::bindChild<eng::RectTransform>(from, path).node();
}
}  // namespace

void TaskTreeCell::load(const eng::Props&) {
    rect_ = node().component<eng::RectTransform>();
    // Button and image sit on the same Background node: it takes the taps and carries the tint for
    // auto-completed tasks.
    button_ = &eng::bindChild<eng::Button>(node(), "Background");
    bgImage_ = &eng::bindChild<eng::Image>(node(), "Background");
    nameText_ = &eng::bindChild<eng::Label>(node(), "Name");
    requiredLevelGO_ = childNode(node(), "RequiredLevel");
    requiredLevelText_ = &eng::bindChild<eng::Label>(node(), "RequiredLevel/Text");
    stateComplete_ = childNode(node(), "States/Complete");
    stateLocked_ = childNode(node(), "States/Locked");
    stateUnlocked_ = childNode(node(), "States/Unlocked");
    stateNotExist_ = childNode(node(), "States/NotExist");
    iconDialogStart_ = childNode(node(), "Icons/DialogStart");
    iconDialogEnd_ = childNode(node(), "Icons/DialogEnd");
    iconCutsceneStart_ = childNode(node(), "Icons/CutsceneStart");
    iconCutsceneEnd_ = childNode(node(), "Icons/CutsceneEnd");
    taskInfo_ = &eng::bindChild<TaskInfo>(node(), "Info");
}

// A null task is allowed: the cell then has no name, level or icons and shows the NotExist state.
void TaskTreeCell::Init(const db::propSO::Task* task, float x, float y, Callback callback) {
    Task = task;
    callbackClick_ = std::move(callback);
    nameText_->setText(task ? task->name : "");
    if (task) node().setName(task->name);  // scripts and the tree listing find a cell by its task
    // A required level of 0 means no requirement, and the badge is hidden.
    const bool levelled = task && task->requiredLevelXP > 0;
    requiredLevelGO_->setActive(levelled);
    if (levelled) requiredLevelText_->setText(fmt::format("lvl. {}", task->requiredLevelXP));
    setPosition({x, y});
    bgImage_->color = eng::Color::hex(task && task->IsAutoComplete() ? AUTO_COMPLETE : ORDINARY);
    if (task) taskInfo_->Init(*task);
    setSelected(false);
    refreshState();
    setIcons();
}

void TaskTreeCell::onEnable() {
    click_ = button_->onClick.connect([this] {
        // Passes the selection the tap asks for: true on an unselected cell, false on a selected
        // one.
        if (callbackClick_) callbackClick_(*this, !isSelected_);
    });
    // Can run before Init(), while Task is still null; the cell then shows NotExist until Init()
    // refreshes it.
    refreshState();
}

// Drops the tap connection that onEnable() makes anew, so each enabling starts with a single one.
void TaskTreeCell::onDisable() { click_ = {}; }

void TaskTreeCell::setSelected(bool selected) {
    isSelected_ = selected;
    taskInfo_->node().setActive(selected);
}

glm::vec2 TaskTreeCell::position() const { return rect_->anchoredPosition(); }
void TaskTreeCell::setPosition(glm::vec2 p) { rect_->setAnchoredPosition(p); }
float TaskTreeCell::height() const { return rect_->sizeDelta().y; }

void TaskTreeCell::refreshState() {
    if (!Task) {
        state_ = State::NotExist;
    } else {
        auto* conf = AppInfo::conf();
        const auto row = conf && conf->metaSystem ? conf->metaSystem->tasksSystem().GetTaskORM(Task->name)
                                                  : std::optional<db::orm::Task>();
        // A task without a saved row is Locked, a row not yet completed is Unlocked, a completed
        // one Complete. With no configuration or meta system there is no row either, so the task
        // shows as Locked.
        state_ = !row ? State::Locked : row->isCompleted ? State::Complete : State::Unlocked;
    }
    // Exactly one of the four state nodes is active after this.
    stateComplete_->setActive(state_ == State::Complete);
    stateUnlocked_->setActive(state_ == State::Unlocked);
    stateLocked_->setActive(state_ == State::Locked);
    stateNotExist_->setActive(state_ == State::NotExist);
}

void TaskTreeCell::setIcons() {
    const auto start = Task ? Task->dialogStartTextID : std::string();
    const auto end = Task ? Task->dialogEndTextID : std::string();
    iconDialogStart_->setActive(!start.empty());
    iconDialogEnd_->setActive(!end.empty());
    // Whether a cutscene exists is a question about the content alone.
    const map::CutscenesSystem cutscenes;
    // The cutscene is looked up under the dialogue's id, so a cutscene icon appears only together
    // with the dialogue icon of the same end.
    iconCutsceneStart_->setActive(!start.empty() && cutscenes.ExistCutscene(start));
    iconCutsceneEnd_->setActive(!end.empty() && cutscenes.ExistCutscene(end));
}

}  // namespace quorbel::qarn::devtools
