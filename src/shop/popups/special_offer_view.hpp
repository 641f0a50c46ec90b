#pragma once
// One design of the special-offer popup: the offer's name, its bundle chip by chip, the
// discount, the old and the new price and the sale time left, counted from the special offer's
// timer or, on the non-paying design, the non-paying offer's. The popup copies the design
// chosen by the offer's name and hands it the offer; its buttons answer through the popup.

#include <string>
#include <vector>

#include "core/shop_offer_data.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"
#include "shop/shop_system.hpp"

namespace quorbel::qarn::shop {

class OfferWidget;
class SpecialOfferPopup;

class SpecialOfferView : public eng::Component {
public:
    static constexpr const char* GPS_COMPLETE_STRING = "complete";
    static constexpr const char* GPS_CLOSE_STRING = "close";
    static constexpr const char* GPS_OUTSIDE_STRING = "outside";

    void load(const eng::Props& props) override;
    void Init(ShopOfferPtr offer, SpecialOfferPopup* popup, std::string openedFrom);
    /// The bundle as (chip, amount) pairs in slot order, empty slots left out.
    std::vector<BundleChip> SetupSpecialOfferConfig() const;
    /// The old price of a price after a discount in percent, to the cent, in single precision.
    static float oldPrice(float price, int discountPercent);

    BlockType blockType = BlockType::SPECIALOFFER;
    eng::Button* buyButton() const { return buyButton_.get(); }
    eng::Button* closeButton() const { return closeButton_.get(); }

private:
    void onEnable() override;
    void onDisable() override;
    void showTime(std::int32_t seconds);

    const SpecialOffer* specialOfferData_ = nullptr;
    ShopOfferPtr shopOfferData_;
    std::string _openedFrom;
    eng::Handle<SpecialOfferPopup> _specialOfferPopup;
    eng::Handle<eng::Label> timerLabel_, discountPercentLabel_, oldPriceLabel_, buyButtonPriceLabel_, title_;
    eng::Handle<eng::Button> buyButton_, closeButton_;
    std::vector<eng::Handle<OfferWidget>> offerWidgetsList_;
    eng::Connection tick_;
};

}  // namespace quorbel::qarn::shop
