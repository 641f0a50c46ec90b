#pragma once
// One offer of the energy popup: the shop's offer tile, bought where the player ran short of
// energy. A successful purchase punches its picture, flies the energy from it to the HUD and
// closes the popup; a refused one plays the can't-buy sound and leaves the popup open. After
// a purchase the view ignores taps for its cool-down, so one tap never buys twice.

#include <functional>

#include "engine/core/handle.hpp"
#include "shop/blocks/offer_view.hpp"

namespace quorbel::qarn::shop {

class EnergyPopup;

class EnergyPopupOfferWidgetView : public OfferView {
public:
    using OfferView::SetupView;
    void load(const eng::Props& props) override;
    /// Binds the offer; `callback` runs once its energy is on its way (the popup's hide).
    void SetupView(EnergyPopup* popup, ShopOfferPtr offer, std::function<void()> callback);
    void RefreshView() override;
    void OnBuyButtonClicked() override;
    void PlayResourceFlightAnimation(const db::PlayerProfileDiff& change) override;
    bool purchaseCooldownIsActive() const { return purchaseCooldownIsActive_; }

protected:
    /// The energy popup buys every offer, the advert one too, through its own buy step.
    bool buysThroughAdsWidget() const override { return false; }

private:
    static eng::Task<> buyRoutine(eng::Handle<EnergyPopupOfferWidgetView> self, ShopOfferPtr offer);
    static eng::Task<> cooldown(eng::Handle<EnergyPopupOfferWidgetView> self, float seconds);

    float purchaseCooldownInSeconds_ = 1;
    std::function<void()> callbackAction_;
    eng::Handle<EnergyPopup> _popup;
    bool purchaseCooldownIsActive_ = false;
};

}  // namespace quorbel::qarn::shop
