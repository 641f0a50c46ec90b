#pragma once
// The popup that sells the running special offer outside the shop: its bundle, discount, old
// and new price and the sale time left. It closes by itself when the offer is bought or its
// time runs out; a cancelled payment leaves it open with its button back. Its going is reported
// once, as "complete" (bought), "close" (its button) or "outside" (beside it, or taken away).

#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "shop/shop_offer_data.hpp"

namespace quorbel::qarn::shop {

class SpecialOfferView;

class SpecialOfferPopup : public eng::Component {
public:
    /// Queues the popup for the offer; `from` says where it was opened, for the report.
    static void ShowFor(ShopOfferPtr offer, std::string from);
    static bool IsQueuedOrShown();

    void load(const eng::Props& props) override;
    /// Copies the design made for the offer (else the default one) and fills it.
    void bind(ShopOfferPtr offer, std::string from);
    void OnClickClose();
    void OnBuyButtonClicked();
    /// The design template for an offer: the first whose name starts with the offer's.
    std::string designFor(const std::string& offerName) const;
    SpecialOfferView* view() const { return view_.get(); }

private:
    void onEnable() override;
    void onDisable() override;
    void close(const char* action);

    std::vector<std::string> _specialOffers;
    std::string _defaultSecialOffer;
    eng::Handle<SpecialOfferView> view_;
    ShopOfferPtr offer_;
    std::string from_;
    bool busy_ = false, closing_ = false, nonpaying_ = false;
    bool _clickedBuyButton = false, _clickedCloseButton = false, timedOut_ = false, reported_ = false;
    std::vector<eng::Connection> connections_;
};

}  // namespace quorbel::qarn::shop
