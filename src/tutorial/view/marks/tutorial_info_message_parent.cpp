#include "tutorial/view/marks/tutorial_info_message_parent.hpp"

#include <algorithm>

#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "tutorial/tutorial_signals.hpp"
#include "tutorial/tutorial_step_config.hpp"
#include "tutorial/tutorial_system.hpp"
#include "tutorial/view/tutorial_view_access.hpp"

namespace quorbel::qarn::tutorial {

void TutorialInfoMessageParent::load(const eng::Props& props) {
    tutorialSteps = props.get("steps", tutorialSteps);
    overPopup = props.get("overPopup", overPopup);
    const auto s = props.get<std::string>("screen", "");
    if (s == "merge")
        screen = Screen::MERGE;
    else if (s == "meta")
        screen = Screen::META;
    else if (!s.empty())
        props.fail("screen", "must be merge or meta");
}

bool TutorialInfoMessageParent::serves(const TutorialStepConfig& config) const {
    if (std::find(tutorialSteps.begin(), tutorialSteps.end(), config.textID) != tutorialSteps.end()) return true;
    return (screen == Screen::MERGE && !config.isMeta()) || (screen == Screen::META && config.isMeta());
}

void TutorialInfoMessageParent::offer(const TutorialStepConfig* config) {
    if (config && serves(*config)) signals::RegisterTutorialInfoPanelParent::dispatch(config, &node());
}

void TutorialInfoMessageParent::onEnable() {
    listen<signals::TutorialStepPreActivatedSignal>(&TutorialInfoMessageParent::offer);
    listen<signals::StepActivatedTutorialSignal>(&TutorialInfoMessageParent::offer);
    for (auto* config : activeStepConfigs()) offer(config);
    if (auto* system = anyTutorial())
        for (const auto& id : tutorialSteps) offer(system->configByTextID(id));
}

}  // namespace quorbel::qarn::tutorial
