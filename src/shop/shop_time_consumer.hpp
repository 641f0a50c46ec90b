#pragma once
// A timer kind of the shop (a refreshed block's period, the special offer's sale, the advert
// block): stored under its class name, e.g. "ShopBlockBoxesTimeConsumer". Every tick calls
// `onTick` after the base has drawn a bound view; a timer that runs out calls `onComplete` once.

#include <functional>
#include <optional>

#include "core/a_time_consumer.hpp"
#include "core/shop_offer_data.hpp"

namespace quorbel::qarn::shop {

class ShopTimeConsumer : public ATimeConsumer {
public:
    ShopTimeConsumer(std::string name, std::optional<BlockType> block, std::int32_t initSeconds = 0)
        : ATimeConsumer(std::move(name)), block(block), initSeconds(initSeconds) {}
    std::int32_t getInitSeconds() const override { return initSeconds; }
    void consume(const db::orm::QarnTimer& timer, ITimerVisualiser* visualiser) override {
        ATimeConsumer::consume(timer, visualiser);
        if (onTick) onTick(timer);
    }
    void processComplete(const db::orm::QarnTimer& timer) override {
        if (onComplete) onComplete(timer);
    }

    /// The refreshed block this kind times; none for the other kinds.
    std::optional<BlockType> block;
    /// How long a timer of this kind runs when started without a length of its own.
    std::int32_t initSeconds = 0;
    std::function<void(const db::orm::QarnTimer&)> onTick, onComplete;
};

}  // namespace quorbel::qarn::shop
