#pragma once
// The countdown label of a refreshed block's header in the shop: the time left on that block's
// period, in hours and minutes, following the block timers' ticks while it is enabled. A pooled
// header is given the block it shows each time it is bound. Each block template carries the
// label class of its kind; the special offer's counts down to the second.

#include <string>
#include <string_view>
#include <vector>

#include "core/a_timer_visualiser.hpp"
#include "core/shop_offer_data.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"

namespace quorbel::qarn::shop {

class ShopBlockTimerVisualiser : public ATimerVisualiser {
public:
    std::string_view className() const override { return "ShopBlockTimerVisualiser"; }
    void load(const eng::Props& props) override;

    /// The block whose timer this label counts; shows its time left at once.
    void setBlockType(BlockType block);
    BlockType blockType() const { return blockType_; }
    void showSeconds(std::int32_t seconds);
    void render(const db::orm::QarnTimer& timer, const ATimeConsumer& kind) override;

protected:
    /// The text of `seconds` left.
    virtual std::string format(std::int32_t seconds) const;

private:
    void onEnable() override;
    void onDisable() override;

    BlockType blockType_ = BlockType::OTHER;
    eng::Handle<eng::Label> timerValueLabel_;
    std::vector<eng::Connection> connections_;
};

class ShopBlockBoxesTimerVisualiser : public ShopBlockTimerVisualiser {
public:
    std::string_view className() const override { return "ShopBlockBoxesTimerVisualiser"; }
};

class ShopBlockDailyDealsTimerVisualiser : public ShopBlockTimerVisualiser {
public:
    std::string_view className() const override { return "ShopBlockDailyDealsTimerVisualiser"; }
};

class ShopBlockEnergyTimerVisualiser : public ShopBlockTimerVisualiser {
public:
    std::string_view className() const override { return "ShopBlockEnergyTimerVisualiser"; }
};

class ShopBlockFlashSaleTimerVisualiser : public ShopBlockTimerVisualiser {
public:
    std::string_view className() const override { return "ShopBlockFlashSaleTimerVisualiser"; }
};

/// The special offer's sale clock: hours, minutes and seconds of the timer it is given.
class ShopBlockSpecialOfferTimerVisualiser : public ShopBlockTimerVisualiser {
public:
    std::string_view className() const override { return "ShopBlockSpecialOfferTimerVisualiser"; }

protected:
    std::string format(std::int32_t seconds) const override;
};

}  // namespace quorbel::qarn::shop
