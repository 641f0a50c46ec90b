/*
 * Adds a countdown and an artifact reward to the common order cell. SetupView draws the first
 * value from the running timer, tick signals then redraw it through ShowRemaining, and the
 * completion signal starts the cell's destroy animation.
 */
#include "meta/task_bar/time_order_cell_view.hpp"

#include <algorithm>

#include "core/app_info.hpp"
#include "core/time_system.hpp"
#include "core/util/util.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/slider.hpp"
#include "meta/meta_signals.hpp"
#include "meta/time_orders_system.hpp"

namespace quorbel::qarn::mg {

void TimeOrderCellView::load(const eng::Props& props) {
    OrderCellView::load(props);
    timeProgress = &eng::bindChild<eng::Slider>(node(), "Timer");
    timerLabel = &eng::bindChild<eng::Label>(node(), "Timer/Label");
}

void TimeOrderCellView::onEnable() {
    OrderCellView::onEnable();
    listen<signals::TimeOrderTimerTickSignal>(&TimeOrderCellView::TimeOrderTimerTickSignalHandler);
    listen<signals::TimeOrderTimerCompleteSignal>(&TimeOrderCellView::TimeOrderTimerCompleteSignalHandler);
}

const db::propSO::Task* TimeOrderCellView::orderOf(const TaskBarCellData& data) const {
    // A record of another kind gives null, which tells the caller that there is no time order to
    // show.
    const auto* record = dynamic_cast<const TimeOrderCellData*>(&data);
    return record ? record->orderSO : nullptr;
}

std::int32_t TimeOrderCellView::rewardAmount() const { return orderData ? orderData->rewardArtifacts : 0; }

db::PlayerProfileDiff TimeOrderCellView::rewardDiff() const {
    db::PlayerProfileDiff diff;
    diff.artifacts = rewardAmount();
    return diff;
}

void TimeOrderCellView::SetupView(const db::propSO::Task& order) {
    OrderCellView::SetupView(order);
    // The countdown is drawn at once, so the cell doesn't wait for the next tick to show its time.
    // With no timer of this kind it starts at zero.
    const auto timers = AppInfo::timeSystem().getTimersByConsumerTypeName(TimeOrdersSystem::KIND_NAME);
    ShowRemaining(timers.empty() ? 0 : timers.front().getRemainingSecs());
    signals::TimeOrderShowTutorialSignal::dispatch(order.name);
}

void TimeOrderCellView::TimeOrderTimerTickSignalHandler(const db::orm::QarnTimer& timer) {
    // One time order runs at a time, so every tick of the kind is this cell's.
    ShowRemaining(timer.getRemainingSecs());
}

void TimeOrderCellView::TimeOrderTimerCompleteSignalHandler(const db::orm::QarnTimer&) {
    // A hand-in already under way goes on when the time runs out, and a destroy animation that is
    // already playing isn't started again.
    if (!isHandingIn() && !isDestroyAnimationPlaying()) PlayDestroyAnimation();
}

void TimeOrderCellView::ShowRemaining(std::int32_t remainingSecs) {
    if (!orderData) return;
    // Negative time counts as zero. With a duration of 3600 and 900 seconds left the slider stands
    // at 0.25; a duration of zero gives 0 and avoids the division.
    const auto left = std::max(0, remainingSecs);
    timerLabel->setText(util::fmtTimeInSecondsWithHours(left));
    timeProgress->setShownFraction(
        orderData->duration > 0 ? static_cast<float>(left) / static_cast<float>(orderData->duration) : 0.f);
}

}  // namespace quorbel::qarn::mg
