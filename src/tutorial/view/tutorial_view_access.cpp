/*
 * Gives the tutorial's views free functions for reaching the tutorial, the meta actions and two
 * shared values: the finger layer and the message's place. Both values live as services of the
 * current engine context, so setters and getters meet there without the views knowing each other.
 */
#include "tutorial/view/tutorial_view_access.hpp"

#include "core/app_info.hpp"
#include "engine/core/context.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/rect_transform.hpp"
#include "meta/meta_actions_system.hpp"
#include "tutorial/tutorial_signals.hpp"
#include "tutorial/tutorial_system.hpp"

namespace quorbel::qarn::tutorial {

TutorialSystem* anyTutorial() { return AppInfo::tutorialSystem(); }

TutorialSystem* liveTutorial() {
    auto* system = anyTutorial();
    return system && !system->TutorialIsDisabled() ? system : nullptr;
}

// Returns an empty list when there is no live tutorial, so callers can loop without testing for
// null.
std::vector<TutorialStepConfig*> activeStepConfigs() {
    auto* system = liveTutorial();
    return system ? system->GetActiveTutorialStepConfigs() : std::vector<TutorialStepConfig*>{};
}

std::vector<std::string> activeStepIds() {
    std::vector<std::string> ids;
    for (const auto* config : activeStepConfigs()) ids.push_back(config->textID);
    return ids;
}

namespace {
struct FingerLayer {
    eng::Handle<eng::Node> node;
};
struct WidgetPlace {
    // Empty until a place is given and again once it is forgotten, so a point at the origin still
    // counts as a place.
    std::optional<glm::vec3> at;
};
}  // namespace

eng::Node* tutorialFingerLayer() { return eng::Context::current().service<FingerLayer>().node.get(); }
void setTutorialFingerLayer(eng::Node* layer) { eng::Context::current().service<FingerLayer>().node = layer; }

// The place is stored as well as sent: a message already on screen moves by the signal, and one
// made later reads the stored value in its Setup().
void placeInfoWidget(glm::vec3 world) {
    eng::Context::current().service<WidgetPlace>().at = world;
    signals::AskToPlaceInfoWidgetOnMergeSignal::dispatch(world);
}

std::optional<glm::vec3> infoWidgetPlace() { return eng::Context::current().service<WidgetPlace>().at; }
void forgetInfoWidgetPlace() { eng::Context::current().service<WidgetPlace>().at.reset(); }

// Both tests are needed: with an empty queue, an action still being performed counts as busy.
bool metaActionsBusy() { return !mg::MetaActionsSystem::isQueueEmpty() || mg::MetaActionsSystem::CurrentAction(); }

}  // namespace quorbel::qarn::tutorial
