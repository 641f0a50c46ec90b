#include "tutorial/tutorial_step.hpp"

namespace quorbel::qarn::tutorial {

TutorialStep::~TutorialStep() = default;

}  // namespace quorbel::qarn::tutorial
