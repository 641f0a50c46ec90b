#pragma once
// One authored tutorial step and the ordered list of them. A step names what ends it, what the
// player may touch, what is hidden and lit while it runs, and which steps follow it; configs are
// compared by identity and may be edited during a run (those edits are never saved).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace quorbel::qarn::tutorial {

struct TutorialStepConfig {
    std::string textID;
    std::vector<std::string> accentElementStringIDs;
    std::vector<std::string> interactiveElementsStringIDList;
    std::vector<std::string> blockedInteractiveElementsStringIDs;
    bool interactivesDefaultOn = false;
    std::vector<std::string> hiddenElementsStringIDList;
    std::string stepDeactivationConditionString;
    std::vector<TutorialStepConfig*> openTutorialStepsOnComplete;
    std::string messageTextID;
    std::string characterTextID;
    bool canMove = false;
    bool restrictHintsOnMerge = false;
    bool halflockedMergeAllowed = false;
    std::int32_t analyticsStep = 0;
    bool sendAnalyticsEvent = false;
    bool highlightWithOverlay = false;
    bool isAutoComplete = false;
    std::int32_t autoCompleteTime = 0;
    bool isSoftHint = false;
    std::int32_t softHintReminderDelay = 0;
    bool setSortingOrderWithoutOverlay = false;
    std::string selectedChipInInfoBlockTextID;

    /// A map step: its name holds "_meta_".
    bool isMeta() const;
};

/// Every authored step in its authored order, owning the configs. Follower names are resolved
/// to the configs of this list; a name missing from it is dropped.
class TutorialStepsConfig {
public:
    /// Reads a JSON array of steps; unknown keys are an error naming the step and the key.
    static TutorialStepsConfig fromJson(const nlohmann::json& steps);

    const std::vector<TutorialStepConfig*>& TutorialSteps() const { return order_; }
    void SetTutorialSteps(std::vector<std::unique_ptr<TutorialStepConfig>> steps);
    /// The first config of that name, or null.
    TutorialStepConfig* find(const std::string& textID) const;
    /// Puts every config back as it was read, undoing the edits of a run.
    void reset();

private:
    std::vector<std::unique_ptr<TutorialStepConfig>> owned_;
    std::vector<TutorialStepConfig*> order_;
    std::vector<TutorialStepConfig> authored_;
};

}  // namespace quorbel::qarn::tutorial
