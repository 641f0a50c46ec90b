#include "tutorial/tutorial_system.hpp"

#include "tutorial/tutorial_step.hpp"
#include "tutorial/tutorial_step_trigger_dispatcher.hpp"

namespace quorbel::qarn::tutorial {

TutorialSystem::TutorialSystem() = default;
TutorialSystem::~TutorialSystem() = default;

void TutorialSystem::configure() {
    // PENDING
}

bool TutorialSystem::TutorialIsDisabled() const {
    return true;  // PENDING
}

bool TutorialSystem::GetIsMarkedElementInteractionBlocked(const std::string&) const {
    return false;  // PENDING
}

bool TutorialSystem::GetIsMarkedElementHighlightEnabled(const std::string&) const {
    return false;  // PENDING
}

bool TutorialSystem::GetNoEnergyTutorialStepIsCompleted() const {
    return false;  // PENDING
}

bool TutorialSystem::GetNoCapacityTutorialStepIsCompleted() const {
    return false;  // PENDING
}

bool TutorialSystem::GetInventoryTutorialIsActive() const {
    return false;  // PENDING
}

bool TutorialSystem::GetIsShopStepCompleted() const {
    return false;  // PENDING
}

}  // namespace quorbel::qarn::tutorial
