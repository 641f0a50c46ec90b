#pragma once
// An offer tile of the shop list: its picture, what one purchase gives or how many are left, and
// one price face (gems, money, free or advert) on its buy button. A tile is pooled by its block
// cell and set up again for each offer it shows; it re-reads the offer's two rows whenever it
// refreshes, so it never sells from an old picture of the stock. A purchase started here keeps
// going when the tile is gone: the grant stands, only the tile's effects are skipped.

#include <optional>
#include <string>

#include "core/shop_offer_data.hpp"
#include "core/sound_system.hpp"
#include "engine/anim/tween.hpp"
#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class Button;
class Image;
class Label;
class Node;
}  // namespace eng

namespace quorbel::qarn::shop {

/// One price face of a tile's buy button: its text, and the sound of a purchase paid through it.
class OfferPriceView : public eng::Component {
public:
    /// Shows the face with `priceText`; "0" leaves the face's own text (such as "Free").
    void Setup(const std::string& priceText);
    void SetAsActive();
    void SetInactive();
    bool shown() const;
    SoundSystem::ShopSoundType buyButtonSound() const { return buyButtonSound_; }

    void load(const eng::Props& props) override;

private:
    eng::Handle<eng::Label> priceText_;
    SoundSystem::ShopSoundType buyButtonSound_ = SoundSystem::ShopSoundType::NONE;
};

class OfferView : public eng::Component {
public:
    static constexpr const char* LEFT_LOC_STRING = "label_Leftover";
    static constexpr const char* OUT_OF_STOCK_STRING = "label_OutOfStock";

    /// Binds the offer and shows it; an offer without its stock row leaves the tile as it was.
    virtual void SetupView(ShopOfferPtr offer);
    /// Re-reads the offer's rows and redraws picture, price, stock and button.
    virtual void RefreshView();
    virtual void SetupPrice();
    virtual void PlaySuccessPurchaseAnimation();

    virtual void OnBuyButtonClicked();
    void OnBuyForAdsWidgetClicked();
    virtual void PlayResourceFlightAnimation(const db::PlayerProfileDiff& change);
    /// The shop sound of a resource landing: gems, coins or energy; none for anything else.
    static void PlayResourceSound(const db::PlayerProfileDiff& change);

    const ShopOfferPtr& offerData() const { return offerData_; }
    int amountInBlock() const { return amountInBlock_; }

    void load(const eng::Props& props) override;

protected:
    void onEnable() override;
    void onDisable() override;
    /// A shop tile's advert offer is bought through its advert widget, its Watch button.
    virtual bool buysThroughAdsWidget() const;
    void SetupIconImage();
    void SetAmountInBlockLeft(bool afterPurchase);
    void SetAmountText();
    void SetPurchaseButtonIsInteractable(bool on);
    std::string GetPriceLoc() const;
    /// What is left to sell, by the rows read last: adverts allowed for an advert offer, else stock.
    std::optional<int> amountInRows() const;
    /// The purchase punch on the picture, and on `alsoPunch` when given.
    void punch(eng::Node* alsoPunch, float alsoStrength);

    ShopOfferPtr offerData_;
    int amountInBlock_ = 0;
    int fullPrice_ = 0, salePrice_ = 0;
    eng::Handle<OfferPriceView> activePriceView_;
    eng::Handle<OfferPriceView> priceGems_, priceMoney_, priceFree_, priceAds_;
    eng::Handle<eng::Image> iconImage_;
    eng::Handle<eng::Label> amountText_, outOfStockLabel_;
    eng::Handle<eng::Node> onSaleIconGO_;
    eng::Handle<eng::Button> buyButton_;
    float punchScale_ = 0.2f, punchDuration_ = 0.4f;
    int punchVibrato_ = 6;
    eng::Tween purchaseAnimationSequence_;
    bool buying_ = false;  // a purchase of this tile waits for its answer

private:
    eng::Task<> buy(bool fromAdsWidget);
    eng::Connection click_;
};

/// A flash-sale tile: its picture opens the chip's hierarchy, and the portrait of the character
/// whose order waits for the chip is shown in its corner.
class FlashSaleOfferView : public OfferView {
public:
    void RefreshView() override;
    void PlaySuccessPurchaseAnimation() override;
    /// The waiting character's portrait id ("" for none), shown while something is left to buy.
    void SetupCharacterSaleImage(const std::string& characterId);
    void ShowChipInfoOnClick();

    void load(const eng::Props& props) override;

private:
    void onEnable() override;
    void onDisable() override;
    eng::Handle<eng::Node> characterSaleImage_;
    std::string characterSaleTextId_;
    eng::Connection iconClick_;
};

}  // namespace quorbel::qarn::shop
