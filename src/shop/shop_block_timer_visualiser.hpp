#pragma once
// The countdown label of a refreshed block's header in the shop: the time left on that block's
// period, in hours and minutes, following the block timers' ticks while it is enabled. A pooled
// header is given the block it shows each time it is bound.

#include <string_view>

#include "core/a_timer_visualiser.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "shop/shop_offer_data.hpp"

namespace quorbel::qarn::shop {

class ShopBlockTimerVisualiser : public ATimerVisualiser {
public:
    std::string_view className() const override { return "ShopBlockTimerVisualiser"; }
    void load(const eng::Props& props) override;

    /// The block whose timer this label counts; shows its time left at once.
    void setBlockType(BlockType block);
    BlockType blockType() const { return blockType_; }
    void showSeconds(std::int32_t seconds);

private:
    void onEnable() override;
    void onDisable() override;

    BlockType blockType_ = BlockType::OTHER;
    eng::Handle<eng::Label> timerValueLabel_;
    std::vector<eng::Connection> connections_;
};

}  // namespace quorbel::qarn::shop
