/*
 * Presents a TutorialSystem as the TutorialGates interface, so that callers depend on the
 * interface and not on the system's own header. The object holds only a reference to the system
 * and its own registration; the tutorial's state stays in the system.
 */
#pragma once
// The tutorial system's answers to what the game asks of the tutorial (`core/tutorial_gates.hpp`),
// registered for as long as this object lives; the composition root makes it beside the system.

#include <memory>
#include <string>
#include <vector>

#include "core/inject_service.hpp"
#include "core/tutorial_gates.hpp"

namespace quorbel::qarn::tutorial {

// A forward declaration is enough for a reference member, and it keeps the system's header out of
// everything that includes this one.
class TutorialSystem;

class TutorialSystemGates final : public TutorialGates {
public:
    // The system must outlive this object, since the reference is used by nearly every call and
    // cannot be rebound.
    explicit TutorialSystemGates(TutorialSystem& system) : system_(system) {}
    // The registration is made from this object's address, so a copy could not simply share it.
    TutorialSystemGates(const TutorialSystemGates&) = delete;
    TutorialSystemGates& operator=(const TutorialSystemGates&) = delete;

    bool TutorialIsDisabled() const override;
    bool GetIsShopStepCompleted() const override;
    bool GetNoEnergyTutorialStepIsCompleted() const override;
    bool GetInventoryTutorialIsActive() const override;
    bool GetIsMarkedElementInteractionBlocked(const std::string& id) const override;
    bool GetIsMarkedElementHighlightEnabled(const std::string& id) const override;
    bool ZoomAndCameraMoveBlockedByTutorial() const override;
    bool GetIdolTutorialIsActive() const override;
    bool GetIsMergeAllowedByTutorial(const db::orm::FieldCellView& target) const override;
    // The cell may be null, which is why it is a pointer where the neighbouring queries take a
    // reference.
    bool GetIsInteractionBlockedByTutorial(const db::orm::FieldCellView* cell, bool isTap) const override;
    bool GetChipInfoTapAllowedByTutorial(const db::orm::FieldCellView& cell) const override;
    bool GetIsMergeHintBlockedByTutorial() const override;
    bool GetIsInfoBlockBlockedByTutorial(const std::string* chipType, bool isLockedByBubble) const override;
    bool GetIsShopScrollBockedByTutorial() const override;
    bool GetIsSpeedUpGeneratorStepCompleted() const override;
    bool GetIsSpeedUpChestTutorialStepCompleted() const override;
    bool GetIsUnlockBubbleTutorialStepCompleted() const override;
    bool GetNoCapacityTutorialStepIsCompleted() const override;
    bool GetChestTutorialIsActive() const override;
    std::vector<std::string> activeStepIds() const override;
    bool GetIsTutorialFingerShown() const override;
    const std::string& GetChipFromInventoryStepID() const override;
    // The controller is passed as a raw pointer, with the weak lifetime beside it telling when
    // that pointer may no longer be used.
    void RegisterMergeTutorialAnimationsController(tutorial::BoardFingerHints* controller,
                                                   std::weak_ptr<void> lifetime) override;
    void AddMarkedUIElementToList(tutorial::MarkedElement& element, std::weak_ptr<void> lifetime) override;
    void RemoveMarkedUIElement(tutorial::MarkedElement& element) override;
    std::vector<TutorialStepConfig*> GetActiveTutorialStepConfigs() const override;
    eng::Node* tutorialFingerLayer() const override;
    void placeInfoWidget(glm::vec3 world) override;
    bool metaActionsBusy() const override;
    std::vector<eng::Connection> followMetaActions(std::function<void()> hide, std::function<void()> show) override;

private:
    TutorialSystem& system_;
    // Declared after system_ on purpose: members are initialised in declaration order, so the
    // reference is already bound when this object becomes reachable through the registration.
    app::Registration<TutorialGates> registration_{this};
};

}  // namespace quorbel::qarn::tutorial
