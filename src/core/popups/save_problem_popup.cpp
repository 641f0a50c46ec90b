#include "core/popups/save_problem_popup.hpp"

#include "core/util/util.hpp"
#include "engine/app/lifecycle.hpp"
#include "engine/core/log.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "platform/services.hpp"
#include "state/db_manager.hpp"

namespace quorbel::qarn::ui {
namespace {

std::string keyOf(signals::SaveProblem problem) {
    using P = signals::SaveProblem;
    switch (problem) {
        case P::Damaged:
            return "label_SaveProblem_Damaged";
        case P::Foreign:
            return "label_SaveProblem_Foreign";
        case P::ReadOnly:
            return "label_SaveProblem_ReadOnly";
        case P::DiskFull:
            return "label_SaveProblem_DiskFull";
        case P::InUse:
            return "label_SaveProblem_InUse";
        case P::Failed:
            break;
    }
    return "label_SaveProblem_Failed";
}

}  // namespace

void SaveProblemPopup::load(const eng::Props&) {
    title_ = &eng::bindChild<eng::Label>(node(), "Container/Title");
    text_ = &eng::bindChild<eng::Label>(node(), "Container/Text");
    useBackup_ = &eng::bindChild<eng::Button>(node(), "Container/UseBackupButton");
    quit_ = &eng::bindChild<eng::Button>(node(), "Container/QuitButton");
    useBackupLabel_ = &eng::bindChild<eng::Label>(node(), "Container/UseBackupButton/Label");
    quitLabel_ = &eng::bindChild<eng::Label>(node(), "Container/QuitButton/Label");
}

void SaveProblemPopup::onEnable() {
    if (auto* b = useBackup_.get()) useBackupClick_ = b->onClick.connect([this] { OnClickUseBackup(); });
    if (auto* b = quit_.get()) quitClick_ = b->onClick.connect([this] { OnClickQuit(); });
}

void SaveProblemPopup::onDisable() {
    useBackupClick_.reset();
    quitClick_.reset();
}

void SaveProblemPopup::ShowUnusable(signals::SaveProblem problem) {
    using P = signals::SaveProblem;
    // Only a save that was read and refused has a backup worth offering in its place.
    const bool refused = problem == P::Damaged || problem == P::Foreign;
    if (refused && db::DBManager::hasUsableBackup()) {
        show("label_SaveProblemTitle", keyOf(problem) + "_Backup", false, WayOn::BackupOrQuit);
        return;
    }
    show("label_SaveProblemTitle", keyOf(problem), false, WayOn::Quit);
}

void SaveProblemPopup::ShowWriteFailed() {
    // A refusal at start-up stays: the player must still choose a way on.
    if (auto* current = eng::popups().current();
        current && current->popupName() == "SaveProblemPopup" && !current->hideOnOverlayClick())
        return;
    show("label_SaveWriteFailedTitle", "label_SaveWriteFailed", true, WayOn::None);
}

void SaveProblemPopup::OnClickUseBackup() {
    try {
        db::DBManager::restoreBackup();
    } catch (const std::exception& e) {
        eng::logError("the backup could not replace the save: {}", e.what());
        if (auto* t = text_.get()) t->setText(util::localizeOrSrc("label_SaveProblem_BackupFailed"));
        if (auto* b = useBackup_.get()) b->node().setActive(false);
        return;
    }
    // A fresh start opens the backup like any save, with every check and the cloud comparison.
    platform::services().device().restart();
}

void SaveProblemPopup::OnClickQuit() { eng::requestQuitFromAnywhere(); }

void SaveProblemPopup::show(const std::string& titleKey, const std::string& textKey, bool closable, WayOn way) {
    auto& popups = eng::popups();
    auto* popup = popups.has("SaveProblemPopup") ? popups.get("SaveProblemPopup") : nullptr;
    if (!popup) {
        eng::logError("there is no SaveProblemPopup to show");
        return;
    }
    if (auto* view = popup->node().component<SaveProblemPopup>()) {
        view->title_->setText(util::localizeOrSrc(titleKey));
        view->text_->setText(util::localizeOrSrc(textKey));
        if (auto* l = view->useBackupLabel_.get()) l->setText(util::localizeOrSrc("label_SaveProblem_UseBackup"));
        if (auto* l = view->quitLabel_.get()) l->setText(util::localizeOrSrc("label_SaveProblem_Quit"));
        if (auto* b = view->useBackup_.get()) b->node().setActive(way == WayOn::BackupOrQuit);
        if (auto* b = view->quit_.get()) b->node().setActive(way != WayOn::None);
    }
    popup->setHideOnOverlayClick(closable);
    popups.hideCurrent(true);
    popups.show(*popup, true);
    popups.setCurrent(*popup);
}

}  // namespace quorbel::qarn::ui
