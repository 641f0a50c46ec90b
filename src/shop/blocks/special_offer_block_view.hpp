#pragma once
// The running special offer as a block of the shop: its name, the sale clock, one item per chip
// of its bundle, the discount and the one button that buys the whole bundle. The shop pins it
// above the list while the offer is on sale (the list itself never holds it); its height is
// its empty-block size, and the list uses it to keep its place when blocks are added above.

#include <vector>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/signals/signal.hpp"
#include "shop/blocks/shop_cell_view.hpp"
#include "shop/shop_system.hpp"

namespace quorbel::qarn::shop {

class OfferPriceView;
class SpecialOfferItemView;

class SpecialOfferBlockView : public ShopCellView {
public:
    void load(const eng::Props& props) override;
    /// Takes the offer's bundle as (chip, amount) pairs, in its slot order, skipping empty slots.
    void SetupSpecialOfferConfig(const SpecialOffer* config);
    void SetupView(ShopBlockPtr block, int index) override;
    void SetupLabel() override;
    void SetupOffers() override;
    float GetCellViewSize() const override;
    void RefreshBlockOffers(ShopBlockPtr newData) override;
    void OnSpecialOfferBuyButtonClicked();

    const ShopOfferPtr& specialOfferData() const { return specialOfferData_; }
    const std::vector<BundleChip>& specialOfferChipList() const { return specialOfferChipList_; }

private:
    void onEnable() override;
    void onDisable() override;
    void SetupPrice();
    SpecialOfferItemView& itemAt(std::size_t index);

    const SpecialOffer* _specialOfferConfig = nullptr;
    std::vector<BundleChip> specialOfferChipList_;
    ShopOfferPtr specialOfferData_;
    std::string specialOfferitemViewTemplate_;
    std::vector<eng::Handle<SpecialOfferItemView>> items_;
    eng::Handle<OfferPriceView> _offerPriceView;
    eng::Handle<eng::Button> buyButton_;
    eng::Handle<eng::Label> discountLabel_;
    eng::Handle<eng::Node> discountGO_;
    bool buying_ = false;
    eng::Connection click_;
};

}  // namespace quorbel::qarn::shop
