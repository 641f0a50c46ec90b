/*
 * Turns a popup's closing by an overlay tap off during tutorial steps and puts it back afterwards.
 * It stands somewhere under the popup and finds it through its parents.
 */
#include "core/popups/tutorial_popup_close_blocker.hpp"

#include <algorithm>

#include "engine/popup/popup.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"

namespace quorbel::qarn::tutorial {

void TutorialPopupCloseBlocker::load(const eng::Props& props) {
    targetTutorialStepsConfigs = props.get("steps", targetTutorialStepsConfigs);
}

void TutorialPopupCloseBlocker::onEnable() {
    popup = node().componentInParent<eng::Popup>();
    // Remembered so that unblocking restores the popup's own setting: one that never closed by an
    // overlay tap does not start to.
    if (auto* p = popup.get()) initHideOnClickOverlay = p->hideOnOverlayClick();
}

// One shared id is enough; with either list empty the answer is false.
bool TutorialPopupCloseBlocker::GetIsTargetTutorialStepActive(
    const std::vector<std::string>& activeTutorialStepIds) const {
    return std::any_of(activeTutorialStepIds.begin(), activeTutorialStepIds.end(), [&](const std::string& id) {
        return std::find(targetTutorialStepsConfigs.begin(), targetTutorialStepsConfigs.end(), id) !=
               targetTutorialStepsConfigs.end();
    });
}

void TutorialPopupCloseBlocker::SetPopupCloseBlocked(bool isBlocked) {
    blockIsActive = true;
    if (auto* p = popup.get()) p->setHideOnOverlayClick(isBlocked ? false : initHideOnClickOverlay);
}

}  // namespace quorbel::qarn::tutorial
