#pragma once
// The tutorial: the progress of every authored step in the save, the running steps, and the
// answers to what the player may touch while they run. Everything else in the game reaches it
// through AppInfo's queries and the tutorial signals; while the tutorial is disabled or finished
// it starts nothing and restricts nothing.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/tutorial_step_config.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/signals/signal.hpp"
#include "tutorial/tutorial_guidance.hpp"

namespace quorbel::qarn::map {
class MapCameraController;
}
namespace quorbel::qarn::mergeSystem {
struct ChipDetails;
}
namespace quorbel::qarn::db {
struct Hierarchy;
}

namespace quorbel::qarn::tutorial {

class TutorialStep;
class TutorialStepTriggerDispatcher;

/// The authored settings of the engine, by step name (each must be a step of the list).
struct TutorialSystemSettings {
    int activateFollowingStepsDelayMsec = 300;
    double blockInputOnStepCompleteInSeconds = 0.3;
    std::string step_00_startTutorial, step_00_finishTutorial, lastTutorialStep;
    std::vector<std::string> inventorySteps, chestSteps;
    std::string step_27_1_merge_speedUpChest;
    std::vector<std::string> tutorialStepsToShowTaskPopup;
    std::string step_24_merge_unlockBubble, step_23_merge_meetBubble, step_19_meta_freeGiftShop,
        step_18_0_meta_blockShop, step_30_buyInventorySlot, step_31_getChipFromInventory, step_32_merge_needEnergy,
        step_33_merge_generatorSpeedUp;
    std::string inventoryStepTargetChipHierarchy;
    std::vector<std::string> tutorialStepsBackToMergeHintConfigList, _tutorialStepsToForceCompleteOnReload;
    std::string _mergeTutorialInfoWidget, _mergeTutorialInfoWidgetKeepMerging;
    std::vector<std::string> tutorialStepsToBlockTapGenerator, noInternetForceCompleteTutorialSteps,
        tutorialStepToRestrictInfoBlock, idolTutorialSteps;

    static TutorialSystemSettings fromJson(const nlohmann::json& json);
};

class TutorialSystem {
public:
    /// Builds a message widget from a template under a parent; null when it cannot.
    using InfoWidgetFactory = std::function<InfoMessage*(const std::string& templateName, eng::Node& parent)>;

    TutorialSystem();
    ~TutorialSystem();
    TutorialSystem(const TutorialSystem&) = delete;
    TutorialSystem& operator=(const TutorialSystem&) = delete;

    /// Hands over the authored steps, settings and trigger rules; before configure.
    void setContent(std::shared_ptr<TutorialStepsConfig> steps, TutorialSystemSettings settings,
                    std::unique_ptr<TutorialStepTriggerDispatcher> dispatcher);
    /// Starts listening (the engine's own listeners live until the system is destroyed).
    void enable();
    void disable();
    /// Reads the switch from the save and, with the tutorial on, inserts the missing rows and
    /// sets up the trigger rules. Once per start of the game scene.
    void configure();
    /// A save that has not started the tutorial yet starts with it switched off.
    bool startSwitchedOff = false;

    // ---- the engine
    bool ActivateTutorialStep(TutorialStepConfig& config, bool wasReloaded);
    void ActivateAvailableSteps();
    void ActivateFollowingSteps(TutorialStep& step);
    void CompleteTutorialStep(TutorialStep& step, bool activateFollowingSteps);
    void DeactivateTutorialStep(TutorialStep& step, bool reinit);
    void BlockInput();
    bool CheckIfTutorialCompleted() const;
    void CompleteTutorial();
    void DeactivateTutorial();
    void ForceSetAllStepsCompleted();

    /// Configs whose stored row is available, in row order; read anew on every call.
    std::vector<TutorialStepConfig*> GetActiveTutorialStepConfigs() const;
    bool IsActiveTutorialStep(const TutorialStep& step) const;
    TutorialStep* GetTutorialStepByStepConfig(const TutorialStepConfig& config) const;
    TutorialStepConfig* configByTextID(const std::string& textID) const;
    const std::vector<std::shared_ptr<TutorialStep>>& activeTutorialSteps() const { return activeTutorialSteps_; }
    const TutorialSystemSettings& settings() const { return settings_; }
    TutorialStepTriggerDispatcher* dispatcher() const { return dispatcher_.get(); }

    // ---- registration by the guidance views
    /// `lifetime` expires with the element (a component's lifetime()); expired ones are skipped.
    void AddMarkedUIElementToList(MarkedElement& element, std::weak_ptr<void> lifetime);
    void RemoveMarkedUIElement(MarkedElement& element);
    void AddMarkedElementToList(const std::string& id);
    /// The live registered elements, in registration order.
    std::vector<MarkedElement*> MarkedUITutorialElements() const;
    const std::vector<std::string>& MarkedTutorialElementList() const { return markedIds_; }
    void RegisterMergeTutorialAnimationsController(BoardFingerHints* controller, std::weak_ptr<void> lifetime);
    /// The registered controller while it lives, else null.
    BoardFingerHints* mergeTutorialAnimationsController() const;
    void RegisterTutorialInfoWidgetParent(const TutorialStepConfig& config, eng::Node* parent);
    eng::Node* GetTutorialInfoMessageParent(const TutorialStepConfig& config) const;
    void setInfoWidgetFactory(InfoWidgetFactory factory) { infoWidgetFactory_ = std::move(factory); }
    const std::string& GetTutorialInfoWidgetByConfig(const TutorialStepConfig& config) const;
    /// A new message widget under the step's parent, and whether a map step with a message runs.
    std::pair<InfoMessage*, bool> GetTutorialInfoPanel(const TutorialStepConfig& config);
    map::MapCameraController* mapCameraController() const;
    bool tutorialInfoAnimationIsPlaying() const { return tutorialInfoAnimationIsPlaying_; }
    bool activateAvailableStepsOnStartFinished() const { return activateAvailableStepsOnStartFinished_; }

    // ---- what the player may do
    bool TutorialIsDisabled() const;
    bool ZoomAndCameraMoveBlockedByTutorial = false;
    bool GetIsInteractionBlockedByTutorial(const db::orm::FieldCellView* cell, bool isTap) const;
    bool GetChipInfoTapAllowedByTutorial(const db::orm::FieldCellView& cell) const;
    bool GetIsMergeAllowedByTutorial(const db::orm::FieldCellView& target) const;
    bool GetIsMergeHintBlockedByTutorial() const;
    /// isLockedByBubble and the chip type of the details; none: not blocked.
    bool GetIsInfoBlockBlockedByTutorial(const std::string* chipType, bool isLockedByBubble) const;
    bool GetIsMarkedElementInteractionBlocked(const std::string& id) const;
    bool GetIsMarkedElementHighlightEnabled(const std::string& id) const;
    bool GetIsShopScrollBockedByTutorial() const;
    bool GetIsShopStepCompleted() const;
    bool GetIsSpeedUpGeneratorStepCompleted() const;
    bool GetIsSpeedUpChestTutorialStepCompleted() const;
    bool GetIsUnlockBubbleTutorialStepCompleted() const;
    bool GetNoEnergyTutorialStepIsCompleted() const;
    bool GetNoCapacityTutorialStepIsCompleted() const;
    bool GetInventoryTutorialIsActive() const;
    bool GetChestTutorialIsActive() const;
    bool GetIdolTutorialIsActive() const;

private:
    struct Impl;
    bool stepDone(const std::string& textID) const;
    bool anyRunningIn(const std::vector<std::string>& names) const;
    bool inList(const std::vector<std::string>& names, const TutorialStepConfig& config) const;
    std::vector<db::orm::FieldCellView> hintedCells() const;

    std::shared_ptr<TutorialStepsConfig> stepsConfig_;
    TutorialSystemSettings settings_;
    std::unique_ptr<TutorialStepTriggerDispatcher> dispatcher_;
    bool tutorialIsDisabled_ = false;
    bool allTutorialStepAreFinished_ = false;
    bool isConfiguredOnStart_ = false;
    bool activateAvailableStepsOnStartFinished_ = false;
    bool tutorialInfoAnimationIsPlaying_ = false;
    bool mergeReinitFinished_ = false;
    bool preloaderFinished_ = false;  // the loading screen has gone
    struct Registered {
        MarkedElement* element;
        std::weak_ptr<void> lifetime;
    };
    std::vector<Registered> markedUIElements_;
    std::vector<std::string> markedIds_;
    BoardFingerHints* fingerHints_ = nullptr;
    std::weak_ptr<void> fingerHintsLifetime_;
    eng::Handle<map::MapCameraController> mapCamera_;
    std::map<std::string, TutorialStepConfig*> configByID_;
    std::map<const TutorialStepConfig*, std::shared_ptr<TutorialStep>> stepByConfig_;
    std::vector<std::shared_ptr<TutorialStep>> activeTutorialSteps_;
    std::map<const TutorialStepConfig*, eng::Handle<eng::Node>> infoParents_;
    InfoWidgetFactory infoWidgetFactory_;
    std::vector<eng::Connection> listeners_;
    std::vector<eng::Connection> configureListeners_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quorbel::qarn::tutorial
