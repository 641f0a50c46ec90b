/*
 * Tells the player that a save could not be used or written, and offers the ways on that remain.
 * ShowUnusable records the problem and clears the failure flags; showRefusal derives the text and
 * the buttons from them. When restoring the backup or fetching the cloud save fails, its flag is
 * set and showRefusal runs again, so the failed choice disappears. A choice that succeeds restarts
 * the app. closable_ separates the two kinds of message: false for a refusal, true for the report
 * of a failed write.
 */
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
#include "engine/ui/rect_transform.hpp"
#include "platform/services.hpp"
#include "state/db_manager.hpp"

namespace quorbel::qarn::ui {
namespace {

// Gives the base key, to which showRefusal may add a suffix for the choices on offer. The switch
// has no default, so a compiler can warn when a new problem is not handled; a value outside the
// list gets the Failed text.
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

/// Only a save that was read and refused has a copy worth offering in its place.
bool readAndRefused(signals::SaveProblem problem) {
    return problem == signals::SaveProblem::Damaged || problem == signals::SaveProblem::Foreign;
}

}  // namespace

void SaveProblemPopup::load(const eng::Props& props) {
    BasePopup::load(props);
    title_ = &eng::bindChild<eng::Label>(node(), "Container/Title");
    text_ = &eng::bindChild<eng::Label>(node(), "Container/Text");
    useBackup_ = &eng::bindChild<eng::Button>(node(), "Container/UseBackupButton");
    useCloud_ = &eng::bindChild<eng::Button>(node(), "Container/UseCloudButton");
    quit_ = &eng::bindChild<eng::Button>(node(), "Container/QuitButton");
    useBackupLabel_ = &eng::bindChild<eng::Label>(node(), "Container/UseBackupButton/Label");
    useCloudLabel_ = &eng::bindChild<eng::Label>(node(), "Container/UseCloudButton/Label");
    quitLabel_ = &eng::bindChild<eng::Label>(node(), "Container/QuitButton/Label");
}

void SaveProblemPopup::onEnable() {
    BasePopup::onEnable();
    clicks_.clear();
    if (auto* b = useBackup_.get()) clicks_.push_back(b->onClick.connect([this] { OnClickUseBackup(); }));
    if (auto* b = useCloud_.get()) clicks_.push_back(b->onClick.connect([this] { OnClickUseCloud(); }));
    if (auto* b = quit_.get()) clicks_.push_back(b->onClick.connect([this] { OnClickQuit(); }));
}

void SaveProblemPopup::onDisable() {
    clicks_.clear();
    BasePopup::onDisable();
}

void SaveProblemPopup::OnShowAnimationFinished() {
    // A refusal stays until the player chooses; only the report of a failed write in play closes.
    BasePopup::OnShowAnimationFinished();
    // Must come after the base call, which sets the same option from overlayCloses_, true by
    // default, and would let a tap dismiss a refusal.
    if (auto* p = popUp()) p->setHideOnOverlayClick(closable_);
}

void SaveProblemPopup::ShowUnusable(signals::SaveProblem problem) {
    problem_ = problem;
    refused_ = true;
    // A new refusal starts with both copies on offer again, whatever failed before.
    cloudFailed_ = false;
    backupFailed_ = false;
    showRefusal();
}

void SaveProblemPopup::showRefusal() {
    const bool copies = readAndRefused(problem_);
    WaysOn ways;
    // The backup is looked for last, so it is not checked again once restoring it has failed. For
    // a problem such as DiskFull, copies is false and only quit remains.
    ways.backup = copies && !backupFailed_ && db::DBManager::hasUsableBackup();
    ways.cloud = copies && cloudOffered_ && !cloudFailed_;
    ways.quit = true;
    // For a damaged save with both copies the key becomes label_SaveProblem_Damaged_BackupCloud.
    // If the backup then fails, it becomes label_SaveProblem_Damaged_Cloud. If the cloud fails
    // too, no copy is left and the whole key is replaced by label_SaveProblem_BackupFailed, since
    // the backup is tested first.
    std::string text = keyOf(problem_);
    if (ways.backup && ways.cloud)
        text += "_BackupCloud";
    else if (ways.backup)
        text += "_Backup";
    else if (ways.cloud)
        text += "_Cloud";
    else if (backupFailed_ || cloudFailed_)
        text = backupFailed_ ? "label_SaveProblem_BackupFailed" : "label_SaveProblem_CloudFailed";
    if (auto* shown = shownRefusal()) {
        // Already on screen: only what it says and offers changes.
        shown->title_->setText(util::localizeOrSrc("label_SaveProblemTitle"));
        shown->text_->setText(util::localizeOrSrc(text));
        shown->layOutButtons(ways);
        return;
    }
    show("label_SaveProblemTitle", text, false, ways);
}

void SaveProblemPopup::ShowWriteFailed() {
    // A refusal at start-up stays: the player must still choose a way on.
    if (shownRefusal()) return;
    refused_ = false;
    show("label_SaveWriteFailedTitle", "label_SaveWriteFailed", true, WaysOn{});
}

// The offer may change while a refusal is on screen, which is then redrawn. Otherwise the value
// just waits for the next showRefusal.
void SaveProblemPopup::OfferCloudSave(bool offered) {
    cloudOffered_ = offered;
    if (shownRefusal()) showRefusal();
}

// The report of a failed write has the same class name, so the name alone is not enough: closable_
// tells it from a refusal, and null is returned for it.
SaveProblemPopup* SaveProblemPopup::shownRefusal() {
    auto* current = eng::popups().current();
    if (!current || current->popupName() != className) return nullptr;
    auto* view = current->node().component<SaveProblemPopup>();
    return view && !view->closable_ ? view : nullptr;
}

// The restart is reached only when restoreBackup returns without throwing. After an exception the
// popup stays, redrawn without the backup button.
void SaveProblemPopup::OnClickUseBackup() {
    try {
        db::DBManager::restoreBackup();
    } catch (const std::exception& e) {
        eng::logError("the backup could not replace the save: {}", e.what());
        backupFailed_ = true;
        showRefusal();
        return;
    }
    // A fresh start opens the backup like any save, with every check and the cloud comparison.
    platform::services().device().restart();
}

void SaveProblemPopup::OnClickUseCloud() {
    // Fetching takes a moment: no second choice meanwhile.
    setChoicesEnabled(false);
    signals::TakeCloudSaveForRefusedSaveSignal::dispatch();
}

void SaveProblemPopup::CloudSaveTaken(bool ok) {
    if (ok) {
        // The next start opens the cloud save like any save, with every check.
        platform::services().device().restart();
        return;
    }
    cloudFailed_ = true;
    // OnClickUseCloud switched all the buttons off, and redrawing in place changes only texts and
    // layout. Without this line even quit would stay dead after a failed fetch.
    if (auto* shown = shownRefusal()) shown->setChoicesEnabled(true);
    showRefusal();
}

void SaveProblemPopup::OnClickQuit() { eng::requestQuitFromAnywhere(); }

void SaveProblemPopup::setChoicesEnabled(bool enabled) {
    for (auto* b : {useBackup_.get(), useCloud_.get(), quit_.get()})
        if (b) b->interactable = enabled;
}

void SaveProblemPopup::layOutButtons(WaysOn ways) {
    if (auto* l = useBackupLabel_.get()) l->setText(util::localizeOrSrc("label_SaveProblem_UseBackup"));
    if (auto* l = useCloudLabel_.get()) l->setText(util::localizeOrSrc("label_SaveProblem_UseCloud"));
    if (auto* l = quitLabel_.get()) l->setText(util::localizeOrSrc("label_SaveProblem_Quit"));
    // The buttons shown share the bottom row evenly, in the order backup, cloud, quit.
    std::vector<eng::Button*> row;
    const std::pair<eng::Button*, bool> all[] = {
        {useBackup_.get(), ways.backup}, {useCloud_.get(), ways.cloud}, {quit_.get(), ways.quit}};
    for (auto [button, wanted] : all) {
        // A missing button is left out of the row, so the others are spaced by the number really
        // present.
        if (!button) continue;
        button->node().setActive(wanted);
        if (wanted) row.push_back(button);
    }
    // One button stands at 0.5 of the width and two at 0.29 and 0.71, each 340 wide. Three are 260
    // wide and stand at 0.185, 0.5 and 0.815, from 0.185 + 0.315 * i.
    const float width = row.size() > 2 ? 260.f : 340.f;
    for (std::size_t i = 0; i < row.size(); ++i) {
        auto* rect = row[i]->node().component<eng::RectTransform>();
        if (!rect) continue;
        const float x = row.size() == 1   ? 0.5f
                        : row.size() == 2 ? (i == 0 ? 0.29f : 0.71f)
                                          : 0.185f + 0.315f * static_cast<float>(i);
        // Only the horizontal place is computed; the height comes from the template's own anchor.
        rect->setAnchor({x, rect->anchorMin().y});
        rect->setSize(0, width);
    }
}

void SaveProblemPopup::show(const std::string& titleKey, const std::string& textKey, bool closable, WaysOn ways) {
    auto* view = Show(true, true);
    if (!view) {
        eng::logError("there is no SaveProblemPopup to show");
        return;
    }
    view->closable_ = closable;
    view->title_->setText(util::localizeOrSrc(titleKey));
    view->text_->setText(util::localizeOrSrc(textKey));
    view->layOutButtons(ways);
    // The buttons may still be inert from an earlier close or cloud fetch if the same view is
    // shown again.
    view->setChoicesEnabled(true);
    // Set here as well as in OnShowAnimationFinished, because a popup already fully shown may get
    // no further show event to apply the new value.
    if (auto* p = view->popUp()) p->setHideOnOverlayClick(closable);
}

}  // namespace quorbel::qarn::ui
