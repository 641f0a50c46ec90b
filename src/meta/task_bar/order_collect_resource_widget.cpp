#include "meta/task_bar/order_collect_resource_widget.hpp"

#include "core/hud/resource_flight_animation.hpp"

namespace quorbel::qarn::mg {

using signals::gamestate::VisInfoType;

void OrderGetPropIndicator::EnqueueResource(const db::PlayerProfileDiff& diff, const Info& info) {
    if (info.type != VisInfoType::orderLastAnimatedItem) return;
    // Not the base rule: the change carries no resource, only the news that the last chip is in.
    Enqueue(diff, info);
}

bool OrderCollectResourceWidget::shouldStartFlyingAnimation(const Info& info) const {
    return info.type == VisInfoType::orderCompletePropAnimation || info.type == VisInfoType::orderLastAnimatedItem;
}

void OrderCollectResourceWidget::PlayOrderPropAnimation(const Info& info) {
    if (!shouldStartFlyingAnimation(info)) return;
    auto* target = targetIndicator.get();
    if (!target) return;
    target->EnqueueResource({}, info);
    // Without a flight the chip is simply in: what it carried is reported at once.
    if (!PlaySinglePropFlight(info)) target->ReleaseUnflown();
}

}  // namespace quorbel::qarn::mg
