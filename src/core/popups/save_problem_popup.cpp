#include "core/popups/save_problem_popup.hpp"

#include "core/util/util.hpp"
#include "engine/core/log.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/label.hpp"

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
}

void SaveProblemPopup::ShowUnusable(signals::SaveProblem problem) { show(keyOf(problem), false); }

void SaveProblemPopup::ShowWriteFailed() { show("label_SaveWriteFailed", true); }

void SaveProblemPopup::show(const std::string& textKey, bool closable) {
    auto& popups = eng::popups();
    auto* popup = popups.has("SaveProblemPopup") ? popups.get("SaveProblemPopup") : nullptr;
    if (!popup) {
        eng::logError("there is no SaveProblemPopup to show");
        return;
    }
    if (auto* view = popup->node().component<SaveProblemPopup>()) {
        view->title_->setText(util::localizeOrSrc("label_SaveProblemTitle"));
        view->text_->setText(util::localizeOrSrc(textKey));
    }
    popup->setHideOnOverlayClick(closable);
    popups.hideCurrent(true);
    popups.show(*popup, true);
    popups.setCurrent(*popup);
}

}  // namespace quorbel::qarn::ui
