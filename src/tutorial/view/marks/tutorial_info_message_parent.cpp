/*
 * Registers its node as the parent for the messages of the steps it serves, and can shift that
 * node with the task bar. load() fills in the step ids and the screen, serves() matches a step
 * against either, and offer() dispatches the registration. The late update works apart from this
 * and sets the position from the bar's current shift.
 */
#include "tutorial/view/marks/tutorial_info_message_parent.hpp"

#include <algorithm>

#include "core/tutorial_step_config.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/rect_transform.hpp"
#include "meta/task_bar/task_bar_scroll_controller.hpp"
#include "tutorial/tutorial_signals.hpp"
#include "tutorial/tutorial_system.hpp"
#include "tutorial/view/tutorial_view_access.hpp"

namespace quorbel::qarn::tutorial {

void TutorialInfoMessageParent::load(const eng::Props& props) {
    tutorialSteps = props.get("steps", tutorialSteps);
    overPopup = props.get("overPopup", overPopup);
    followTaskBar = props.get("followTaskBar", followTaskBar);
    const auto s = props.get<std::string>("screen", "");
    if (s == "merge")
        screen = Screen::MERGE;
    else if (s == "meta")
        screen = Screen::META;
    else if (!s.empty())
        props.fail("screen", "must be merge or meta");
}

// Either match is enough. With the screen left at NONE, the named ids alone decide.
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
    // Steps already running get their offer here, without waiting for another signal. The loop
    // below adds the named steps, running or not, so one step may be offered twice.
    for (auto* config : activeStepConfigs()) offer(config);
    if (auto* system = anyTutorial())
        for (const auto& id : tutorialSteps) offer(system->configByTextID(id));
}

void TutorialInfoMessageParent::onLateUpdate(float) {
    if (followTaskBar.empty()) return;
    auto& rect = eng::rectOf(node());
    // Recorded once, before the first move, so that each frame's shift is added to the same base
    // and shifts do not pile up.
    if (!laidOut_) laidOut_ = rect.anchoredPosition();
    if (!taskBar_)
        if (auto* bar = eng::world().root().findTail(followTaskBar))
            taskBar_ = bar->component<mg::TaskBarScrollController>();
    auto* snap = taskBar_.get();
    if (!snap || !snap->node().activeInHierarchy()) return;
    // The shift is in screen units and the position in the parent's, so it is divided by the
    // parent's scale: a shift of 30 at scale 1.5 moves the place by 20. A scale of zero or less
    // counts as 1, which avoids dividing by zero.
    const float scale = node().parent() ? node().parent()->worldScale().y : 1.f;
    rect.setAnchoredPosition(*laidOut_ + glm::vec2{0, snap->snapShiftOnScreen() / (scale > 0 ? scale : 1.f)});
}

}  // namespace quorbel::qarn::tutorial
