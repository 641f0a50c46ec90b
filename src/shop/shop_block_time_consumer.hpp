#pragma once
// The timer kind of a refreshed shop block (daily deals, boxes): stored under its class name,
// e.g. "ShopBlockDailyDealsTimeConsumer", and when one runs out the block is refreshed and the
// next period starts. The shop registers its kinds with the timer service.

#include <functional>

#include "core/a_time_consumer.hpp"
#include "shop/shop_offer_data.hpp"

namespace quorbel::qarn::shop {

class ShopBlockTimeConsumer : public ATimeConsumer {
public:
    ShopBlockTimeConsumer(std::string name, BlockType block) : ATimeConsumer(std::move(name)), block(block) {}
    void processComplete(const db::orm::QarnTimer& timer) override {
        if (onComplete) onComplete(block);
    }

    BlockType block;
    std::function<void(BlockType)> onComplete;
};

}  // namespace quorbel::qarn::shop
