#pragma once
// What the game asks of the tutorial: its gates on the board, the shop, the camera and the
// marked elements, and the steps that run. The tutorial answers while its registration
// (`app::Registration<TutorialGates>`) lives; AppInfo's tutorial queries read through this port,
// so no folder below the tutorial includes it. A caller may rely on this: with nothing
// registered every query answers as AppInfo says for a game without a tutorial.

#include <memory>
#include <string>
#include <vector>

namespace quorbel::qarn::db::orm {
struct FieldCellView;
}

namespace quorbel::qarn::tutorial {
class BoardFingerHints;
class MarkedElement;
}  // namespace quorbel::qarn::tutorial

namespace quorbel::qarn {

class TutorialGates {
public:
    virtual ~TutorialGates() = default;

    virtual bool TutorialIsDisabled() const = 0;
    virtual bool GetIsShopStepCompleted() const = 0;
    virtual bool GetNoEnergyTutorialStepIsCompleted() const = 0;
    virtual bool GetInventoryTutorialIsActive() const = 0;
    virtual bool GetIsMarkedElementInteractionBlocked(const std::string& id) const = 0;
    virtual bool GetIsMarkedElementHighlightEnabled(const std::string& id) const = 0;
    virtual bool ZoomAndCameraMoveBlockedByTutorial() const = 0;
    virtual bool GetIdolTutorialIsActive() const = 0;
    virtual bool GetIsMergeAllowedByTutorial(const db::orm::FieldCellView& target) const = 0;
    virtual bool GetIsInteractionBlockedByTutorial(const db::orm::FieldCellView* cell, bool isTap) const = 0;
    virtual bool GetChipInfoTapAllowedByTutorial(const db::orm::FieldCellView& cell) const = 0;
    virtual bool GetIsMergeHintBlockedByTutorial() const = 0;
    virtual bool GetIsInfoBlockBlockedByTutorial(const std::string* chipType, bool isLockedByBubble) const = 0;
    virtual bool GetIsShopScrollBockedByTutorial() const = 0;
    virtual bool GetIsSpeedUpGeneratorStepCompleted() const = 0;
    virtual bool GetIsSpeedUpChestTutorialStepCompleted() const = 0;
    virtual bool GetIsUnlockBubbleTutorialStepCompleted() const = 0;
    virtual bool GetNoCapacityTutorialStepIsCompleted() const = 0;
    virtual bool GetChestTutorialIsActive() const = 0;
    /// The ids of the steps whose stored row is running, in row order.
    virtual std::vector<std::string> activeStepIds() const = 0;
    /// The tutorial's own finger shows: one on the board, or one on a lit element.
    virtual bool GetIsTutorialFingerShown() const = 0;
    /// The step that takes a chip out of the storehouse; the storehouse closes after it.
    virtual const std::string& GetChipFromInventoryStepID() const = 0;

    virtual void RegisterMergeTutorialAnimationsController(tutorial::BoardFingerHints* controller,
                                                           std::weak_ptr<void> lifetime) = 0;
    virtual void AddMarkedUIElementToList(tutorial::MarkedElement& element, std::weak_ptr<void> lifetime) = 0;
};

}  // namespace quorbel::qarn
