#include "tutorial/tutorial_step_trigger_dispatcher.hpp"

namespace quorbel::qarn::tutorial {

TutorialStepTriggerDispatcher::~TutorialStepTriggerDispatcher() = default;

}  // namespace quorbel::qarn::tutorial
