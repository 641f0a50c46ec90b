#pragma once
// Keeps a popup from closing by a tap beside it once one of its target steps blocked it.
// A caller may rely on this: blockIsActive turns true the first time the tutorial sets the
// popup's close blocking, whatever value it sets, and stays so while the blocker lives; the
// popup then closes only through its own buttons.

#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::tutorial {

class TutorialPopupCloseBlocker : public eng::Component {
public:
    /// Ids of the steps during which the popup may not be closed beside it.
    std::vector<std::string> targetTutorialStepsConfigs;
    bool initHideOnClickOverlay = false;
    bool blockIsActive = false;

    /// One of the running steps, given by their ids, is a target step.
    bool GetIsTargetTutorialStepActive(const std::vector<std::string>& activeTutorialStepIds) const;
    void SetPopupCloseBlocked(bool isBlocked);

    void load(const eng::Props& props) override;

protected:
    void onEnable() override;

private:
    eng::Handle<eng::Popup> popup;
};

}  // namespace quorbel::qarn::tutorial
