#pragma once
// The tutorial: its steps from the save, what each step allows, blocks and highlights.

#include <string>

namespace quorbel::qarn::tutorial {

class TutorialSystem {
public:
    /// Prepares the tutorial from the stored steps.
    void configure();

    bool TutorialIsDisabled() const;
    bool ZoomAndCameraMoveBlockedByTutorial = false;
    bool GetIsMarkedElementInteractionBlocked(const std::string& id) const;
    bool GetIsMarkedElementHighlightEnabled(const std::string& id) const;
    bool GetNoEnergyTutorialStepIsCompleted() const;
    bool GetNoCapacityTutorialStepIsCompleted() const;
    bool GetInventoryTutorialIsActive() const;
    bool GetIsShopStepCompleted() const;
};

}  // namespace quorbel::qarn::tutorial
