#pragma once
// The task bar cell of one open order: the islander who asks, the reward, one slot per wanted
// chip with its mark, and a done mark once every wanted chip is on the board. A tap on a done
// order hands it in: input is locked, the task model takes the chips and pays, each chip flies
// from its tile into its slot, the reward flies to the top panel and the cell hides; then input
// comes back and the bar reloads. A caller may rely on this: input is given back exactly once
// on every way out, a refused hand-in included, and a tap pays at most once.

#include <optional>
#include <vector>

#include "core/ui/interaction.hpp"
#include "core/visualisation_info.hpp"
#include "meta/task_bar/task_bar_cell_view.hpp"
#include "state/records/profile.hpp"

namespace eng {
class Animator;
class Button;
class Image;
class Label;
class Node;
}  // namespace eng

namespace quorbel::qarn::mg {

class OrderWidgetRequiredItem;

class OrderCellView : public TaskBarCellView {
public:
    using Info = signals::gamestate::VisualisationInfo;

    float beforeCoinsAnimationDelay = 0.5f;
    float afterCoinsAnimationDelay = 0.5f;

    /// Template properties: those of the base, "beforeCoinsAnimationDelay", "afterCoinsAnimationDelay".
    void load(const eng::Props& props) override;

    void SetData(TaskBarCellDataPtr data, TaskBarScrollController* bar) override;
    void OnDestroyAnimationFinished() override;

    void OnCheckEndTaskSignalHandler();
    void SetDoneCheckMark(bool isDone);
    void SetItemsInteractable(bool interactable);
    bool IsOrderReady() const;
    void ButtonClickHandler();

    const db::propSO::Task* order() const { return orderData; }
    const std::vector<OrderWidgetRequiredItem*>& slots() const { return requiredItemList; }
    bool isHandingIn() const { return handingIn_; }

protected:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onDisable() override;

    /// The order this kind of cell shows from a record, or none for a record of another kind.
    virtual const db::propSO::Task* orderOf(const TaskBarCellData& data) const;
    /// The reward shown on the cell and flown to the top panel.
    virtual std::int32_t rewardAmount() const;
    virtual db::PlayerProfileDiff rewardDiff() const;
    virtual void SetupView(const db::propSO::Task& order);

    const db::propSO::Task* orderData = nullptr;
    eng::Label* coinsRewardAmount = nullptr;
    eng::Image* rewardIcon = nullptr;

private:
    eng::Task<> PlayAnimationRoutine(std::vector<Info> chips);
    /// Input on, the bar's hand-in flag cleared; only what this cell took is given back.
    void endHandIn();
    /// The orders rebuilt and the bar reloaded, one frame on (never from inside a clip event).
    void reloadBarNextFrame();

    eng::Image* characterLogo = nullptr;
    eng::Button* button = nullptr;
    eng::Node* doneImageGO = nullptr;
    eng::Animator* doneImageAnimator = nullptr;
    std::vector<OrderWidgetRequiredItem*> requiredItemList;
    bool handingIn_ = false;
    std::optional<Interaction::InputHold> handInHold_;  // the input, held from the tap to the cell's hide
    bool lastChipIn_ = false;
    eng::Connection click_, checkEnd_, landed_;
};

}  // namespace quorbel::qarn::mg
