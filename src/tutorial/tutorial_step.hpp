#pragma once
// The run-time side of one running tutorial step. Built by the engine when it accepts an
// activation, it listens for its condition signal and the registration of marked elements until
// it is deactivated; its routines hold it shared, and every one of them stops once it has ended.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/signals/signal.hpp"

namespace quorbel::qarn::tutorial {

struct TutorialStepConfig;
class TutorialSystem;

/// A condition text's signal: it connects a handler for the text argument to the key's signal.
using ConditionConnector = eng::Connection (*)(std::function<void(const std::string&)>);

/// The condition language: "key:argument", the key's table of game signals.
class TutorialSignalParseHelper {
public:
    struct Parsed {
        std::optional<ConditionConnector> signal;
        std::optional<std::string> argument;
        std::string key;
    };
    /// The key runs to the last ':' of the longest run without '-' that has text after it.
    static Parsed GetCompleteSignalByString(const std::string& text);
    /// Whether the key names a signal of the table.
    static bool isKnownKey(const std::string& key);
};

class TutorialStep : public std::enable_shared_from_this<TutorialStep> {
public:
    static constexpr const char* INVENTORY_STEP_ID = "step_28_merge_dragChipToInventory";

    TutorialStep(TutorialStepConfig& config, TutorialSystem& tutorialSystem);
    ~TutorialStep();
    TutorialStep(const TutorialStep&) = delete;
    TutorialStep& operator=(const TutorialStep&) = delete;

    /// Subscribes and applies the blocks of a stored running step; call once after construction.
    void start();
    /// Starts the activation routine: hides, blocks and the camera lock at once, then after the
    /// engine's pause the highlights, the message and the automatic completion.
    void ActivateTutorialStep();
    /// Undoes hides, blocks and highlights and ends the subscriptions. The camera stays as it is.
    void DeactivateTutorialStep();
    bool hasEnded() const { return ended_; }

    void SetupBlockCameraMove(bool block);
    void SetupElementsToBlockList();
    std::vector<std::string> GetBlockedItemList() const;
    void SetupUIElementsToHide(bool hide);
    void SetupUIElementsToBlock(bool block);
    void SetupHighlightElement(bool enable);
    bool IsFollowingStepContainingSameElement(const std::string& id) const;
    /// Moves the map camera onto an accent that lives on the map; other ids change nothing.
    void CentreMapOn(const std::string& id) const;
    void SetupTutorialInfoMessage(bool activate);
    /// Asks the engine to end this step as its condition was met.
    void CompleteStepSignalHandler(const std::string& argument);
    bool DelayTaskActivationConditionIsMet() const;
    bool SetupCompleteSignal(const std::string& conditionString);
    void UnsubscribeSignalHandlers();

    TutorialStepConfig& config() const { return *config_; }
    const std::vector<std::string>& interactiveElementsList() const;
    const std::vector<std::string>& blockedTutorialItemsIDList() const { return blocked_; }
    const std::string& completeStringParameterValue() const { return argument_; }
    bool completeTutorialStepSignalIsSet() const { return conditionSet_; }

private:
    static eng::Task<> activationRoutine(std::shared_ptr<TutorialStep> self);
    static eng::Task<> StartAutoComplete(std::shared_ptr<TutorialStep> self, int seconds);
    static eng::Task<> inventoryTargetRoutine(std::shared_ptr<TutorialStep> self);
    void SetTargetChipForInventoryStep();
    bool stillAvailable() const;

    TutorialStepConfig* config_;
    TutorialSystem* system_;
    std::string argument_;
    bool conditionSet_ = false;
    bool ended_ = false;
    bool highlightOn_ = false;
    std::vector<std::string> blocked_;
    eng::Connection elementAdded_;
    eng::Connection condition_;
};

}  // namespace quorbel::qarn::tutorial
