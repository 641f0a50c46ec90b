#pragma once
// The shop's run-time joins of an offer's configuration with its saved rows. Plain values; the
// configuration pointers point into the ConfigStore, which outlives them.

#include <optional>
#include <vector>

#include "state/config/records.hpp"
#include "state/records/story.hpp"

namespace quorbel::qarn::db::dto {

struct ShopOffer {
    const propSO::ShopOffer* conf = nullptr;
    orm::ShopOfferStateView state;
    std::optional<orm::ConsumableView> consumable;

    ShopOffer(const propSO::ShopOffer* c, orm::ShopOfferStateView s, std::optional<orm::ConsumableView> stock)
        : conf(c), state(std::move(s)), consumable(std::move(stock)) {}
    /// Not a consumable, or some of its stock is left.
    bool hasSomeToBuy() const { return !conf || conf->amountInBlock <= 0 || (consumable && consumable->amount > 0); }
};

struct ShopBlock {
    const propSO::ShopBlock* conf = nullptr;
    std::optional<std::vector<ShopOffer>> offers;  // made on the first add

    explicit ShopBlock(const propSO::ShopBlock* c) : conf(c) {}
    void addShopOffer(ShopOffer offer) {
        if (!offers) offers.emplace();
        offers->push_back(std::move(offer));
    }
    bool hasSomeToBuy() const { return offers && !offers->empty(); }
};

struct ShopBlockSpecialOffer : ShopBlock {
    const SpecialOffer* SpecialOfferConfig = nullptr;
    using ShopBlock::ShopBlock;
    void SetSpecialOfferConfig(const SpecialOffer* config) { SpecialOfferConfig = config; }
};

}  // namespace quorbel::qarn::db::dto
