#pragma once
// What the shop shows and sells, as built from the configuration and the save: a block with its
// offers, each offer with its stock row and state row. Rebuilt at every block build; views and
// purchases hold them by shared pointer, so an old one stays valid and is re-read before use.

#include <memory>
#include <optional>
#include <vector>

#include "state/config/records.hpp"
#include "state/records/profile.hpp"
#include "state/records/story.hpp"

namespace quorbel::qarn::shop {

using BlockType = db::propSO::ShopBlock::BlockType;
using db::PiggyBank;
using db::SpecialOffer;
using db::SpecialOfferCycle;

/// Where a purchase was started; it decides the spend action reported.
enum class PurchaseLocation { shopPopup = 0, hierarchyPopup = 1, energyPopup = 2 };

/// An offer as it is on show: its configuration and the rows found for it.
struct ShopOfferData {
    const db::propSO::ShopOffer* conf = nullptr;
    std::optional<db::orm::ConsumableView> consumable;
    std::optional<db::orm::ShopOfferStateView> state;

    /// Fixed offers never run out; stocked ones while their row holds something.
    bool hasSomeToBuy() const { return conf && (conf->amountInBlock <= 0 || (consumable && consumable->amount > 0)); }
};
using ShopOfferPtr = std::shared_ptr<ShopOfferData>;

struct ShopBlockData {
    const db::propSO::ShopBlock* conf = nullptr;
    std::vector<ShopOfferPtr> offers;
    bool hasSomeToBuy() const { return !offers.empty(); }
};
using ShopBlockPtr = std::shared_ptr<ShopBlockData>;

/// What a purchase gave: count 0 when nothing was bought (the change is then to be ignored).
struct BuyResult {
    std::int32_t count = 0;
    db::PlayerProfileDiff change;
};

}  // namespace quorbel::qarn::shop
