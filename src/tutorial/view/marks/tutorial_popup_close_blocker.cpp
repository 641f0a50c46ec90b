/*
 * Switches a popup's closing by a click on its overlay off and back, and tells whether one of the
 * step ids it was given is running.
 */
#include "tutorial/view/marks/tutorial_popup_close_blocker.hpp"

#include <algorithm>

#include "engine/popup/popup.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "tutorial/tutorial_step_config.hpp"

namespace quorbel::qarn::tutorial {

void TutorialPopupCloseBlocker::load(const eng::Props& props) {
    targetTutorialStepsConfigs = props.get("steps", targetTutorialStepsConfigs);
}

void TutorialPopupCloseBlocker::onEnable() {
    popup = node().componentInParent<eng::Popup>();
    // Read at each enabling, before any block from this enabling, as the value to restore later.
    if (auto* p = popup.get()) initHideOnClickOverlay = p->hideOnOverlayClick();
}

// Steps match by text id; null entries are skipped, and an empty id list matches nothing.
bool TutorialPopupCloseBlocker::GetIsTargetTutorialStepActive(
    const std::vector<TutorialStepConfig*>& activeTutorialSteps) const {
    return std::any_of(activeTutorialSteps.begin(), activeTutorialSteps.end(), [&](const TutorialStepConfig* c) {
        return c && std::find(targetTutorialStepsConfigs.begin(), targetTutorialStepsConfigs.end(), c->textID) !=
                        targetTutorialStepsConfigs.end();
    });
}

void TutorialPopupCloseBlocker::SetPopupCloseBlocked(bool isBlocked) {
    blockIsActive = true;
    // Unblocking restores the remembered setting instead of true, so a popup that did not close on
    // overlay clicks before still does not.
    if (auto* p = popup.get()) p->setHideOnOverlayClick(isBlocked ? false : initHideOnClickOverlay);
}

}  // namespace quorbel::qarn::tutorial
