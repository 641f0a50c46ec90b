/*
 * Shows the time left for a shop block on the label of its own node. Choosing a block, or enabling
 * the component again, reads the time from the shop system; after that the tick signals keep it
 * current. The special-offer block has its own time source and tick signal, and its class a format
 * with hours.
 */
#include "shop/blocks/shop_block_timer_visualiser.hpp"

#include "core/util/util.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/label.hpp"
#include "shop/blocks/shop_popup.hpp"
#include "shop/shop_signals.hpp"
#include "shop/shop_system.hpp"

namespace quorbel::qarn::shop {

void ShopBlockTimerVisualiser::load(const eng::Props&) { timerValueLabel_ = node().component<eng::Label>(); }

void ShopBlockTimerVisualiser::setBlockType(BlockType block) {
    blockType_ = block;
    auto* system = currentShopSystem();
    if (!system) return;
    // Empty when there is no time to show, and the label then keeps its text.
    const auto left =
        block == BlockType::SPECIALOFFER ? system->specialOfferSecondsLeft() : system->blockSecondsLeft(block);
    if (left) showSeconds(*left);
}

void ShopBlockTimerVisualiser::showSeconds(std::int32_t seconds) {
    if (timerValueLabel_) timerValueLabel_->setText(format(seconds));
}

void ShopBlockTimerVisualiser::render(const db::orm::QarnTimer& timer, const ATimeConsumer&) {
    showSeconds(timer.getRemainingSecs());
}

// A timer already past its end shows as zero: -3 is formatted as 0.
std::string ShopBlockTimerVisualiser::format(std::int32_t seconds) const {
    return util::fmtTimeInMinutes(std::max(0, seconds));
}

std::string ShopBlockSpecialOfferTimerVisualiser::format(std::int32_t seconds) const {
    return util::fmtTimeInSecondsWithHours(seconds);
}

void ShopBlockTimerVisualiser::onEnable() {
    // Back in view: the time left shows at once, not at the next tick.
    if (blockType_ != BlockType::OTHER) setBlockType(blockType_);
    connections_.push_back(
        signals::ShopBlockTimerTickSignal::connect([this](const db::orm::QarnTimer& t, BlockType block) {
            // The signal carries ticks for different blocks, so those of others are dropped.
            if (block == blockType_) showSeconds(t.getRemainingSecs());
        }));
    connections_.push_back(signals::SpecialOfferTimerTickSignal::connect([this](const db::orm::QarnTimer& t) {
        if (blockType_ == BlockType::SPECIALOFFER) showSeconds(t.getRemainingSecs());
    }));
}

void ShopBlockTimerVisualiser::onDisable() {
    ATimerVisualiser::onDisable();
    // Dropping the connections here keeps a hidden label from being updated and a later enable
    // from connecting twice.
    connections_.clear();
}

}  // namespace quorbel::qarn::shop
