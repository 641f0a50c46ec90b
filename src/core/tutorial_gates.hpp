#pragma once
// What the game asks of the tutorial: its gates on the board, the shop, the camera and the
// marked elements, the steps that run, and what a mark on a view needs to point and light (the
// finger layer, the message's place, the meta actions). The tutorial answers while its registration
// (`app::Registration<TutorialGates>`) lives; AppInfo's tutorial queries read through this port,
// so no folder below the tutorial includes it. A caller may rely on this: with nothing
// registered every query answers as AppInfo says for a game without a tutorial.

#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/fwd.hpp"
#include "engine/signals/signal.hpp"

namespace quorbel::qarn::db::orm {
struct FieldCellView;
}

namespace quorbel::qarn::tutorial {
class BoardFingerHints;
class MarkedElement;
struct TutorialStepConfig;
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

    // ---- what a marked element asks beyond the block and light of its id
    virtual void RemoveMarkedUIElement(tutorial::MarkedElement& element) = 0;
    /// The configs of the steps whose stored row is running, in row order.
    virtual std::vector<tutorial::TutorialStepConfig*> GetActiveTutorialStepConfigs() const = 0;
    /// The screen layer above the dimmed screen where fingers over world objects are drawn.
    virtual eng::Node* tutorialFingerLayer() const = 0;
    /// Moves the running step's message beside a lit element.
    virtual void placeInfoWidget(glm::vec3 world) = 0;
    /// A meta action runs or waits in the queue.
    virtual bool metaActionsBusy() const = 0;
    /// Calls `hide` as each meta action starts and `show` as one ends with the queue empty, for as
    /// long as the connections live.
    virtual std::vector<eng::Connection> followMetaActions(std::function<void()> hide, std::function<void()> show) = 0;
};

}  // namespace quorbel::qarn
