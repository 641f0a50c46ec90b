/*
 * Turns a task record into four lines of text and puts them into the labels bound by load(), which
 * must therefore run before Init(). The text builders are static and need no node.
 */
#include "devtools/tree/task_info.hpp"

#include <fmt/format.h>

#include "engine/scene/bind.hpp"
#include "engine/ui/label.hpp"

namespace quorbel::qarn::devtools {

void TaskInfo::load(const eng::Props&) {
    collectTargets_ = &eng::bindChild<eng::Label>(node(), "CollectTargets");
    rewards_ = &eng::bindChild<eng::Label>(node(), "Rewards");
    dialogs_ = &eng::bindChild<eng::Label>(node(), "Dialogs");
    mapElements_ = &eng::bindChild<eng::Label>(node(), "MapElements");
}

std::string TaskInfo::collectTargetsText(const db::propSO::Task& task) {
    std::string text;
    // Two targets read like "a:3   b:2   "; the trailing spaces stay, and a task without targets
    // gives an empty text.
    for (const auto& t : task.collectTargets) text += fmt::format("{}:{}   ", t.chipTextID, t.amount);
    return text;
}

std::string TaskInfo::rewardsText(const db::propSO::Task& task) {
    return fmt::format("XP:{}    {}    capacityEnergy:{}", task.reward1, task.reward2, task.capacityEnergyAddition);
}

std::string TaskInfo::dialogsText(const db::propSO::Task& task) {
    return "START: " + task.dialogStartTextID + "    END: " + task.dialogEndTextID;
}

std::string TaskInfo::mapElementsText(const db::propSO::Task& task) {
    std::string text;
    for (const auto& e : task.MapElements) {
        // An element "bench" that is added to both the save and the map reads "+dm:bench   "; any
        // operation other than ADDED shows as a minus.
        text += e.Operation == db::TaskMapElement::OperationType::ADDED ? "+" : "-";
        if (e.ToDB) text += "d";
        if (e.ToMap) text += "m";
        text += ":" + e.TextId + "   ";
    }
    return text;
}

void TaskInfo::Init(const db::propSO::Task& task) {
    collectTargets_->setText(collectTargetsText(task));
    rewards_->setText(rewardsText(task));
    dialogs_->setText(dialogsText(task));
    mapElements_->setText(mapElementsText(task));
}

}  // namespace quorbel::qarn::devtools
