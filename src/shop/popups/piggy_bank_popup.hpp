#pragma once
// The piggy bank's own popup: the gems on a bar between the minimum and the capacity, what the
// piggy bank can do now, and its price on a buy button that takes presses from the minimum on.
// Each showing is reported once when it goes, with where it was opened from and whether the
// piggy bank was bought in it; a switch between map and board takes it away and owes it again.

#include <string>
#include <vector>

#include "core/popups/base_popup.hpp"
#include "core/shop_offer_data.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"

namespace quorbel::qarn::shop {

class PiggyBankPopup : public ui::BasePopup<PiggyBankPopup> {
public:
    static constexpr std::string_view className = "PiggyBankPopup";
    /// Queues the popup for the offer, opened from `from` ("auto_shop", "auto_states", "meta_manual").
    static void ShowFor(ShopOfferPtr offer, std::string from);
    /// The popup waits in the popup queue or is on screen.
    static bool IsQueuedOrShown();

    void load(const eng::Props& props) override;
    void Init(ShopOfferPtr shopOffer, std::string gpsOpenedFrom);
    bool clickedCloseButton() const { return clickedCloseButton_; }

    void OnClickClose() override;

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void redraw();
    void OnBuyButtonClicked();
    static eng::Task<> hideWithDelay(eng::Handle<PiggyBankPopup> self);

    std::string _openedFrom;
    ShopOfferPtr _shopOffer;
    bool _purchased = false, clickedCloseButton_ = false, busy_ = false;
    eng::Handle<eng::Button> buyButton_;
    eng::Handle<eng::Label> currentGemsCountText_, minTargetGemsCountText_, targetGemsCountText_, descriptionText_,
        buyButtonPriceLabel_;
    eng::Handle<eng::Image> piggyBankProgressBar_;
    eng::Handle<eng::Node> currentGemsCountRect_, maxGemsCountRect_, glow_, buyButtonParticle_;
    eng::Handle<eng::Animator> animator_;
    std::vector<eng::Connection> connections_;
    eng::Connection switched_;
};

}  // namespace quorbel::qarn::shop
