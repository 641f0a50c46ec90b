#pragma once
// The popup that sells the running special offer outside the shop: its bundle, discount, old
// and new price and the sale time left. It closes by itself when the offer is bought or its
// time runs out; a cancelled payment leaves it open with its button back. Its going is reported
// once, as "complete" (bought), "close" (its button) or "outside" (beside it, or taken away).

#include <string>
#include <vector>

#include "core/popups/base_popup.hpp"
#include "core/shop_offer_data.hpp"
#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"

namespace quorbel::qarn::shop {

class SpecialOfferView;

class SpecialOfferPopup : public ui::BasePopup<SpecialOfferPopup> {
public:
    static constexpr std::string_view className = "SpecialOfferPopup";
    /// Queues the popup for the offer; `from` says where it was opened, for the report.
    static void ShowFor(ShopOfferPtr offer, std::string from);
    static bool IsQueuedOrShown();

    void load(const eng::Props& props) override;
    /// Copies the design made for the offer (else the default one) and fills it.
    void bind(ShopOfferPtr offer, std::string from);
    void OnClickClose() override;
    void OnBuyButtonClicked();
    /// The design template for an offer: the first whose name starts with the offer's.
    std::string designFor(const std::string& offerName) const;
    SpecialOfferView* view() const { return view_.get(); }

protected:
    void onEnable() override;
    void onDisable() override;
    /// The design's close and buy buttons answer for the popup; the design may come after the show.
    void SetButtonCallbacks() override;
    void OnHideAnimationFinished() override;

private:
    void close(const char* action);
    /// Taken away by a switch to the board: one frame later, if it is still up, it hides and the push is owed again.
    static eng::Task<> HideWithDelay(eng::Handle<SpecialOfferPopup> self);
    bool leaving() const { return closing_ || isHideAnimationPlaying(); }

    std::vector<std::string> _specialOffers;
    std::string _defaultSecialOffer;
    eng::Handle<SpecialOfferView> view_;
    ShopOfferPtr offer_;
    std::string from_;
    bool busy_ = false, closing_ = false, nonpaying_ = false;
    bool _clickedBuyButton = false, _clickedCloseButton = false, timedOut_ = false, reported_ = false;
    std::vector<eng::Connection> connections_;
    eng::Connection buyClick_;
};

}  // namespace quorbel::qarn::shop
