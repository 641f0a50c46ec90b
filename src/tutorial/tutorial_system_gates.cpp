/*
 * Lets the rest of the game ask the tutorial questions through the TutorialGates interface,
 * handing nearly every call straight to the TutorialSystem the object was built with. Nothing is
 * cached here, so an answer reflects the system at the moment of the call. A few methods add work
 * of their own: they collect step ids, combine two sources to tell whether a finger is shown, or
 * turn meta action signals into hide and show callbacks.
 */
#include "tutorial/tutorial_system_gates.hpp"

#include "core/tutorial_step_config.hpp"
#include "core/ui/tutorial_marked_ui_element.hpp"
#include "meta/meta_actions_system.hpp"
#include "meta/meta_signals.hpp"
#include "tutorial/tutorial_system.hpp"
#include "tutorial/view/board/merge_tutorial_animations_controller.hpp"
#include "tutorial/view/tutorial_view_access.hpp"

namespace quorbel::qarn::tutorial {

bool TutorialSystemGates::TutorialIsDisabled() const { return system_.TutorialIsDisabled(); }

bool TutorialSystemGates::GetIsShopStepCompleted() const { return system_.GetIsShopStepCompleted(); }

bool TutorialSystemGates::GetNoEnergyTutorialStepIsCompleted() const {
    return system_.GetNoEnergyTutorialStepIsCompleted();
}

bool TutorialSystemGates::GetInventoryTutorialIsActive() const { return system_.GetInventoryTutorialIsActive(); }

bool TutorialSystemGates::GetIsMarkedElementInteractionBlocked(const std::string& id) const {
    return system_.GetIsMarkedElementInteractionBlocked(id);
}

bool TutorialSystemGates::GetIsMarkedElementHighlightEnabled(const std::string& id) const {
    return system_.GetIsMarkedElementHighlightEnabled(id);
}

// In the system this is a public flag rather than a method, so the gate reads its current value on
// each call.
bool TutorialSystemGates::ZoomAndCameraMoveBlockedByTutorial() const {
    return system_.ZoomAndCameraMoveBlockedByTutorial;
}

bool TutorialSystemGates::GetIdolTutorialIsActive() const { return system_.GetIdolTutorialIsActive(); }

bool TutorialSystemGates::GetIsMergeAllowedByTutorial(const db::orm::FieldCellView& target) const {
    return system_.GetIsMergeAllowedByTutorial(target);
}

// The cell pointer is passed on unchecked, null included; the system decides what a null cell
// means.
bool TutorialSystemGates::GetIsInteractionBlockedByTutorial(const db::orm::FieldCellView* cell, bool isTap) const {
    return system_.GetIsInteractionBlockedByTutorial(cell, isTap);
}

bool TutorialSystemGates::GetChipInfoTapAllowedByTutorial(const db::orm::FieldCellView& cell) const {
    return system_.GetChipInfoTapAllowedByTutorial(cell);
}

bool TutorialSystemGates::GetIsMergeHintBlockedByTutorial() const { return system_.GetIsMergeHintBlockedByTutorial(); }

bool TutorialSystemGates::GetIsInfoBlockBlockedByTutorial(const std::string* chipType, bool isLockedByBubble) const {
    return system_.GetIsInfoBlockBlockedByTutorial(chipType, isLockedByBubble);
}

bool TutorialSystemGates::GetIsShopScrollBockedByTutorial() const { return system_.GetIsShopScrollBockedByTutorial(); }

bool TutorialSystemGates::GetIsSpeedUpGeneratorStepCompleted() const {
    return system_.GetIsSpeedUpGeneratorStepCompleted();
}

bool TutorialSystemGates::GetIsSpeedUpChestTutorialStepCompleted() const {
    return system_.GetIsSpeedUpChestTutorialStepCompleted();
}

bool TutorialSystemGates::GetIsUnlockBubbleTutorialStepCompleted() const {
    return system_.GetIsUnlockBubbleTutorialStepCompleted();
}

bool TutorialSystemGates::GetNoCapacityTutorialStepIsCompleted() const {
    return system_.GetNoCapacityTutorialStepIsCompleted();
}

bool TutorialSystemGates::GetChestTutorialIsActive() const { return system_.GetChestTutorialIsActive(); }

// The ids are copied in the row order of the active configs, which the system reads anew on every
// call, so the result is a snapshot and goes stale once a step completes.
std::vector<std::string> TutorialSystemGates::activeStepIds() const {
    std::vector<std::string> ids;
    for (const auto* config : system_.GetActiveTutorialStepConfigs()) ids.push_back(config->textID);
    return ids;
}

void TutorialSystemGates::RegisterMergeTutorialAnimationsController(tutorial::BoardFingerHints* controller,
                                                                    std::weak_ptr<void> lifetime) {
    system_.RegisterMergeTutorialAnimationsController(controller, std::move(lifetime));
}

// There are two sources: the board hint and the marked UI elements. The board hint counts from the
// moment its accent is set, which is before its finger is placed, so this can be true while the
// hint is still searching for its chip.
bool TutorialSystemGates::GetIsTutorialFingerShown() const {
    if (!MergeTutorialAnimationsController::activeAnimationString().empty()) return true;
    // Only live elements come back from the system; those that are not TutorialMarkedUIElement
    // fail the cast and are skipped.
    for (auto* element : system_.MarkedUITutorialElements())
        if (auto* mark = dynamic_cast<TutorialMarkedUIElement*>(element); mark && mark->animationGOIsActive())
            return true;
    return false;
}

// The reference points into the system's settings, so a caller that may outlive them needs its own
// copy.
const std::string& TutorialSystemGates::GetChipFromInventoryStepID() const {
    return system_.settings().step_31_getChipFromInventory;
}

void TutorialSystemGates::AddMarkedUIElementToList(tutorial::MarkedElement& element, std::weak_ptr<void> lifetime) {
    system_.AddMarkedUIElementToList(element, std::move(lifetime));
}

void TutorialSystemGates::RemoveMarkedUIElement(tutorial::MarkedElement& element) {
    system_.RemoveMarkedUIElement(element);
}

std::vector<TutorialStepConfig*> TutorialSystemGates::GetActiveTutorialStepConfigs() const {
    return system_.GetActiveTutorialStepConfigs();
}

// The namespace qualifier matters here and in the next two methods: an unqualified call would find
// the member of the same name and recurse without end.
eng::Node* TutorialSystemGates::tutorialFingerLayer() const { return tutorial::tutorialFingerLayer(); }

void TutorialSystemGates::placeInfoWidget(glm::vec3 world) { tutorial::placeInfoWidget(world); }

bool TutorialSystemGates::metaActionsBusy() const { return tutorial::metaActionsBusy(); }

// Both callbacks are copied into the listeners, so whatever they capture must live as long as the
// returned connections, which the caller owns.
std::vector<eng::Connection> TutorialSystemGates::followMetaActions(std::function<void()> hide,
                                                                    std::function<void()> show) {
    std::vector<eng::Connection> connections;
    connections.push_back(signals::MetaActionStart::connect([hide](mg::MetaActionType, const std::any&) { hide(); }));
    connections.push_back(signals::MetaActionFinish::connect([show](mg::MetaActionType) {
        // One finished action is not enough: if another is still queued, showing now would only be
        // undone by its start.
        if (mg::MetaActionsSystem::isQueueEmpty()) show();
    }));
    return connections;
}

}  // namespace quorbel::qarn::tutorial
