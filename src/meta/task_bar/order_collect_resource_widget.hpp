#pragma once
// The target of the chip flights of an order's slot. When an order is handed in, each chip it
// takes flies from its board cell into the slot that wanted it; the slot punches as it lands,
// and the landing of the order's last chip is what lets the cell go on to its coin reward.

#include "core/hud/a_flying_target_widget.hpp"
#include "core/hud/indicator_get_resource_animation.hpp"

namespace quorbel::qarn::mg {

/// A slot's reaction to its chip flights: it holds only the order's last chip, whose landing
/// it reports; every other chip only punches.
class OrderGetPropIndicator : public Animations::IndicatorGetResourceAnimation {
public:
    void EnqueueResource(const db::PlayerProfileDiff& diff, const Info& info) override;
};

class OrderCollectResourceWidget : public qarn::ui::AFlyingTargetWidget {
public:
    /// Flies a chip the order took from its board cell into this slot.
    void PlayOrderPropAnimation(const Info& info);

protected:
    bool shouldStartFlyingAnimation(const Info& info) const override;
    // A chip landing in its slot makes no sound of its own: the hand-in has already sounded.
    void PlaySfx() override {}
};

}  // namespace quorbel::qarn::mg
