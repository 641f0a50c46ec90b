#pragma once
// The task popup: one story task with its name, the islander who asks for it, its rewards and its
// price. While the player can afford it the complete button is up; otherwise the onward button,
// which takes the player to the board to earn the coins. Completing on the map flies the rewards
// to the bottom panel before the popup goes; from the board the popup goes at once and the map
// comes up. A second tap on either button does nothing; it closes as every popup does.

#include <vector>

#include "core/popups/base_popup.hpp"
#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::ui {
class RewardWidget;
}

namespace quorbel::qarn::mg {

class TaskPopup : public qarn::ui::BasePopup<TaskPopup> {
public:
    static constexpr std::string_view className = "TaskPopup";
    static constexpr const char* REWARD_TEMPLATE = "meta/task_popup_reward";
    static constexpr const char* RESOURCE_REWARD_TEMPLATE = "meta/task_resource_reward";
    static constexpr const char* ENERGY_ICON_TEXTID = "offer_energy_pack";
    /// The complete button is named this followed by the task's name.
    static constexpr const char* COMPLETE_BUTTON_PREFIX = "Complete_";

    float rewardsFlightStartDelay = 0.25f;
    float delayBetweenRewardsFly = 0.25f;
    float delayBeforeHide = 0.5f;

    void load(const eng::Props& props) override;
    void onDisable() override;
    void Init(const db::propSO::Task& task);
    /// The task shown; none before Init.
    const db::propSO::Task* task() const { return task_; }
    void RefreshView();
    /// The reward widgets in display order.
    std::vector<qarn::ui::RewardWidget*> rewards() const;
    /// Completed on the map, it flies its rewards and then goes by itself.
    bool IsClosing() const override { return flyingRewards_ || BasePopup::IsClosing(); }

protected:
    void SetButtonCallbacks() override;
    void OnPopUpHideCompletedHandler() override;

private:
    void Clear();
    void SetInteractableButtons(bool available);
    void TryAddReward(const std::string& textId, int amount, bool isResource);
    void SetupCharacterWidget();
    void PlayRewardsTimeline();
    void OnClickComplete();
    void OnClickOnward();
    eng::Task<> RewardFlightRoutine();

    const db::propSO::Task* task_ = nullptr;
    bool _isAvailableComplete = false;
    bool _isShouldSwitchToMerge = false;
    bool clicked_ = false;
    bool flyingRewards_ = false;
    eng::Label* title_ = nullptr;
    eng::TimelinePlayer* effectsDirector = nullptr;
    eng::Label* price_ = nullptr;
    eng::Label* onwardPrice_ = nullptr;
    eng::Button* complete_ = nullptr;
    eng::Button* onward_ = nullptr;
    eng::Node* rewardsParent_ = nullptr;
    eng::Image* characterIcon_ = nullptr;
    eng::Label* characterName_ = nullptr;
    std::vector<eng::Handle<qarn::ui::RewardWidget>> rewardWidgets;
    eng::Connection completeClick_, onwardClick_;
};

}  // namespace quorbel::qarn::mg
