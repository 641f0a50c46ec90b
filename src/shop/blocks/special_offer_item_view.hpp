#pragma once
// One chip of the special offer's bundle inside its shop block: the chip's picture (a resource
// pack for first-level coins, gems and energy) and its amount; a tap on the picture opens the
// chip's hierarchy. It sells nothing itself: the block's one button buys the whole bundle.

#include <string>

#include "shop/blocks/offer_view.hpp"

namespace quorbel::qarn::db {
struct Chip;
}

namespace quorbel::qarn::shop {

class SpecialOfferItemView : public OfferView {
public:
    /// An item shows a bundle part, never a whole offer.
    void SetupView(ShopOfferPtr offer) override;
    void SetupView(const std::string& chipTextID, int amount);
    void ShowChipInfoOnClick();
    const db::Chip* chip() const { return chip_; }

    void load(const eng::Props& props) override;

private:
    void onEnable() override;
    void onDisable() override;
    const db::Chip* chip_ = nullptr;
    std::string chipTextID_;
    eng::Connection iconClick_;
};

}  // namespace quorbel::qarn::shop
