#pragma once
// One row of the open story tasks list: the giver's portrait, the task's name and price, its
// rewards and a badge while the player can afford it. Its show button takes the player to the
// map, where the camera goes to the task's marker and taps it, which opens the task popup; the
// row keeps only the task's name for that, so the tap still lands after the list has closed.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::db::propSO {
struct Task;
}
namespace quorbel::qarn::ui {
class ObjectsPool;
class RewardWidget;
}  // namespace quorbel::qarn::ui

namespace quorbel::qarn::mg {
class BadgeView;
}

namespace quorbel::qarn::mg::ui {

class TaskCellView : public eng::Component {
public:
    static constexpr const char* REWARD_TEMPLATE = "meta/task_reward";

    TaskCellView();
    ~TaskCellView() override;
    void load(const eng::Props& props) override;

    void Init(const db::propSO::Task& task);
    void Refresh();
    void Clear();
    void TryAddedReward(const std::string& textID);
    void OnClickShow();
    /// Taps the marker of the named task wherever it is, shown or not; none found, nothing.
    static void ClickTaskIcon(const std::string& taskName);

    const db::propSO::Task* task() const { return _task; }
    std::size_t rewardCount() const { return _cells.size(); }
    bool badgeShown() const;

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    eng::Handle<eng::Image> _characterIcon;
    eng::Handle<eng::Label> _titleText, _priceText;
    eng::Handle<eng::Button> _showBtn;
    eng::Handle<eng::Node> _targetsParent;
    eng::Handle<BadgeView> _badgeView;
    const db::propSO::Task* _task = nullptr;
    std::unique_ptr<qarn::ui::ObjectsPool> _pool;
    std::vector<eng::Handle<qarn::ui::RewardWidget>> _cells;
    std::string showButtonName_;
    eng::Connection click_;
};

}  // namespace quorbel::qarn::mg::ui
