#pragma once
// The block cells with more than the plain cell: the refreshed blocks' header buttons, the flash
// sale's waiting characters and advert refresh, the magic lights' event clock, and the piggy
// bank's own panel with its buy button. Each lives in the cell template of its kind
// (templates/shop/ShopBlock*.json) and listens only while its cell is on show.

#include <map>
#include <string>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/signals/signal.hpp"
#include "shop/blocks/shop_cell_view.hpp"

namespace eng {
class Button;
class Label;
}  // namespace eng

namespace quorbel::qarn::shop {

class BoxesBlockView : public ShopCellView {
public:
    /// A free restock. No template binds it: a button every player could reach would restock the free gifts
    /// and the sale prices at will, so the blocks refresh only on their timers and for watched adverts.
    void RequestRefreshBlockOnClick();
};

class DailyDealsBlockView : public ShopCellView {
public:
    /// A free restock. No template binds it: a button every player could reach would restock the free gifts
    /// and the sale prices at will, so the blocks refresh only on their timers and for watched adverts.
    void RequestRefreshBlockOnClick();
};

/// Shared by the two blocks that can be restocked for a watched advert.
class AdsRefreshableBlockView : public ShopCellView {
public:
    void load(const eng::Props& props) override;
    /// The advert refresh button shows while refreshes are left this period.
    void RefreshAdsView();
    void RequestRefreshBlockOnShowForAdsClicked();
    void SetupView(ShopBlockPtr block, int index) override;

protected:
    void onEnable() override;
    void onDisable() override;
    BlockType ownKind() const;
    eng::Handle<eng::Node> refreshForAdsGO_;
    eng::Connection click_, refreshed_;
};

class FlashSaleBlockView : public AdsRefreshableBlockView {
public:
    void RequestRefreshBlockOnClick();
    void SetupOffers() override;
    OfferView& CreateOfferView(const ShopOfferPtr& offer) override;

private:
    /// Chip text id to the character whose open order asks for it first.
    std::map<std::string, std::string> charactersSaleDict_;
};

class MagicLightsBlockView : public AdsRefreshableBlockView {
public:
    void load(const eng::Props& props) override;

private:
    void onEnable() override;
    void onDisable() override;
    eng::Handle<eng::Label> timerLabel_;
    eng::Connection tick_;
};

class PiggyBankBlockView : public ShopCellView {
public:
    void load(const eng::Props& props) override;
    void SetupView(ShopBlockPtr block, int index) override;
    void SetupLabel() override;
    float GetCellViewSize() const override;
    void RefreshBlockOffers(ShopBlockPtr newData) override;
    void OnSpecialOfferBuyButtonClicked();

private:
    void onEnable() override;
    void onDisable() override;
    void SetupPrice();
    ShopOfferPtr shopOfferData_;
    eng::Handle<eng::Label> descriptionText_, actualGemsCount_, price_;
    eng::Handle<eng::Button> buyButton_;
    eng::Handle<eng::Node> glow_, priceGO_;
    eng::Handle<eng::Animator> anim_;  // the buy button bounces while the piggy bank can be bought
    bool buying_ = false;
    eng::Connection click_;
};

}  // namespace quorbel::qarn::shop
