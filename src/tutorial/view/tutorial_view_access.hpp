#pragma once
// What the tutorial's views ask of the game around them: the live tutorial (none while it is
// disabled or finished), its running steps, and whether a meta action holds the screen.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <vector>

#include "core/ui/toolkit.hpp"
#include "engine/fwd.hpp"

namespace quorbel::qarn::tutorial {

class TutorialSystem;
struct TutorialStepConfig;

/// The tutorial while it runs; null while it is disabled, finished or not made.
TutorialSystem* liveTutorial();
/// The tutorial whether it runs or not; null when not made.
TutorialSystem* anyTutorial();
/// The configs of the steps whose stored row is running (none while disabled).
std::vector<TutorialStepConfig*> activeStepConfigs();
/// Their ids, in the same order.
std::vector<std::string> activeStepIds();
/// The screen layer above the dimmed screen where fingers over world objects are drawn.
eng::Node* tutorialFingerLayer();
void setTutorialFingerLayer(eng::Node* layer);
/// Puts an interface node at a point of its parent (the views' toolkit's).
using ui::placeAt;
/// Moves the step's message beside a hint, also one made before the message: the place is kept
/// until the step ends.
void placeInfoWidget(glm::vec3 world);
std::optional<glm::vec3> infoWidgetPlace();
void forgetInfoWidgetPlace();
/// A meta action runs or waits in the queue.
bool metaActionsBusy();

}  // namespace quorbel::qarn::tutorial
