#pragma once
// The rules that start, complete and retarget tutorial steps when something happens in the game:
// a dialogue, a chip met for the first time, a bubble, a generator out of energy, a timer, a
// task or time order, a purchase into the pocket. Its listeners live from SetupSignals until the
// dispatcher is disabled; its routines stop once the tutorial has gone.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/async/task.hpp"
#include "engine/signals/signal.hpp"
#include "state/records/board.hpp"

namespace quorbel::qarn::tutorial {

struct TutorialStepConfig;
class TutorialSystem;

/// The authored names the rules compare with (steps by name, dialogues by text id).
struct TriggerDispatcherSettings {
    std::string step_00_startTutorial, dialog_0, step_15_merge_meetPocketWidget, topChipInPocket,
        step_18_0_meta_blockShop, task_1_009, _dialog_05, step_18_meta_meetShop, step_19_meta_freeGiftShop,
        step_20_meta_closeShop, step_21_merge_meetFruitBacket, fruitbasket_04, step_22_merge_chipInfo,
        step_23_merge_meetBubble, step_24_merge_unlockBubble, step_25_0_merge_preGetChestInPocket,
        step_25_merge_getChestInPocket, step_26_merge_getChestOnField, step_27_merge_unlockChest,
        step_27_1_merge_speedUpChest, chest_01, step_28_0_merge_preDragChipToInventory, task_2_007,
        step_32_merge_needEnergy, step_33_merge_generatorSpeedUp, step_34_merge_meetSundial, step_35_merge_meetMirror,
        totemHierarchy, step_36_merge_meetTotem, step_37_merge_timeOrder_01, step_38_merge_timeOrder_02,
        firstIdolString, step_39_0_merge_completeTimeOrder, step_39_meta_meetIdol, step_40_meta_meetIdolExchangePopup,
        step_41_meta_idolInfo, dialog_fabricator;

    static TriggerDispatcherSettings fromJson(const nlohmann::json& json);
};

class TutorialStepTriggerDispatcher {
public:
    static constexpr const char* ToMergeButtonID = "ToMergeButton";

    explicit TutorialStepTriggerDispatcher(TriggerDispatcherSettings settings);
    ~TutorialStepTriggerDispatcher();

    void setSystem(TutorialSystem* system) { system_ = system; }
    const TriggerDispatcherSettings& settings() const { return settings_; }
    /// Adds the rule listeners; once per configure with the tutorial on.
    void SetupSignals();
    void disable();

    void CheckAndUnlockShopAndAdsIfNeeded();
    void OnSwitchToMerge();
    void CheckCollectedTargetChipsForTask();
    void ForceStepCompleteIfNeeded(const std::vector<TutorialStepConfig*>& activeSteps, TutorialStepConfig* stepConfig);
    /// The first board chip of that type (and locked in a bubble when asked), if any.
    std::optional<db::orm::FieldCellView> GetFCVByForInfoBlock(const std::string& textID, bool isBubble) const;
    void CheckForceShowChipInfo(const TutorialStepConfig* config);
    void SetIdolTutorialSteps();
    void ShowIdolDialogCutscene();

private:
    TutorialStepConfig* step(const std::string& name) const;
    bool off() const;
    void trigger(const std::string& name);
    void onMeetUnlockedChip(const std::string& chipType);
    void pocketChestRoutineStart(const std::string& chipType);
    static eng::Task<> pocketChestRoutine(std::weak_ptr<bool> alive, TutorialStepTriggerDispatcher* self);
    static eng::Task<> shopScrollRoutine(std::weak_ptr<bool> alive);
    /// Force-completes the named steps once the stored steps are back, when one of them is available.
    static eng::Task<> timerRoutine(std::weak_ptr<bool> alive, TutorialStepTriggerDispatcher* self,
                                    std::vector<std::string> names);
    static eng::Task<> stepActivatedRoutine(std::weak_ptr<bool> alive, TutorialStepTriggerDispatcher* self,
                                            std::string textID);

    TriggerDispatcherSettings settings_;
    TutorialSystem* system_ = nullptr;
    std::vector<eng::Connection> listeners_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quorbel::qarn::tutorial
