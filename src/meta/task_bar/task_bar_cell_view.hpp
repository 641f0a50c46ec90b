#pragma once
// One cell of the task bar: an order (customer, wanted chips with their marks, reward), the
// running time order (the same, with its countdown and artifacts as reward) or the current story
// task (its price); with no order and no time order open, a cell saying so. A tap hands the order in or buys the task
// only when it can be completed now, and a cell taps through at most once per binding, so repeated taps pay once.

#include <glm/vec2.hpp>

#include <string>

#include "core/visualisation_info.hpp"
#include "engine/async/task.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"
#include "state/config/records.hpp"
#include "state/records/timers.hpp"

namespace quorbel::qarn::mg {

enum class TaskBarCellType { Task = 0, Order = 1, TimeOrder = 2, NoOrders = 3 };

class TaskBarCellView : public eng::Component {
public:
    void load(const eng::Props& props) override;
    void onEnable() override;
    void onDisable() override;

    void SetData(TaskBarCellType type, const db::propSO::Task* task);
    /// Re-reads readiness and the chip marks.
    void Refresh();
    bool IsReady() const { return ready_; }
    const db::propSO::Task* task() const { return task_; }

    /// Shows the countdown of a time order: "hh:mm:ss" and the share of its duration left.
    void ShowRemaining(std::int32_t remainingSecs);

    /// Seconds a taken chip flies into its slot.
    static constexpr float CHIP_FLIGHT_SECONDS = 0.45f;
    /// Seconds between the chips' landing and the reward's flight to the HUD.
    float beforeCoinsAnimationDelay = 0.5f;

private:
    void onTap();
    void onTimerTick(const db::orm::QarnTimer& timer);
    /// A chip the order took flies from its board tile into its slot.
    void flyChip(const signals::gamestate::VisualisationInfo& chip, glm::vec2 slotWorld);
    /// The reward flies from where the cell stood to the HUD; it outlives the cell.
    static eng::Task<> flyReward(const db::propSO::Task* order, glm::vec2 from, float wait);

    TaskBarCellType type_ = TaskBarCellType::Order;
    const db::propSO::Task* task_ = nullptr;
    bool ready_ = false;
    bool tapped_ = false;
    eng::Image* background_ = nullptr;
    eng::Image* portrait_ = nullptr;
    eng::Image* slots_[3] = {nullptr, nullptr, nullptr};
    eng::Image* marks_[3] = {nullptr, nullptr, nullptr};
    eng::Label* reward_ = nullptr;
    eng::Label* title_ = nullptr;
    eng::Image* rewardIcon_ = nullptr;
    eng::Node* timer_ = nullptr;
    eng::Label* timerLabel_ = nullptr;
    eng::Slider* timeProgress_ = nullptr;
    eng::Button* button_ = nullptr;
    eng::Connection click_;
};

}  // namespace quorbel::qarn::mg
