#pragma once
// The task bar cell of the running time order: an order cell that pays artifacts and shows its
// countdown, "hh:mm:ss" and the share of its time left. When the time runs out the cell hides
// and the bar reloads without it.

#include "meta/task_bar/order_cell_view.hpp"
#include "state/records/timers.hpp"

namespace eng {
class Slider;
}

namespace quorbel::qarn::mg {

class TimeOrderCellView : public OrderCellView {
public:
    void load(const eng::Props& props) override;

    void TimeOrderTimerTickSignalHandler(const db::orm::QarnTimer& timer);
    void TimeOrderTimerCompleteSignalHandler(const db::orm::QarnTimer& timer);
    /// Shows the remaining seconds against the order's duration.
    void ShowRemaining(std::int32_t remainingSecs);

protected:
    void onEnable() override;

    const db::propSO::Task* orderOf(const TaskBarCellData& data) const override;
    std::int32_t rewardAmount() const override;
    db::PlayerProfileDiff rewardDiff() const override;
    void SetupView(const db::propSO::Task& order) override;

private:
    eng::Slider* timeProgress = nullptr;
    eng::Label* timerLabel = nullptr;
};

}  // namespace quorbel::qarn::mg
