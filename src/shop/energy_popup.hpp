#pragma once
// The energy popup: the shop's energy offers, one view each, bought where the player ran short
// of energy. Closing it without a purchase, when energy ran short or is low, leads on to the
// running special offer.

#include <map>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "shop/shop_offer_data.hpp"

namespace quorbel::qarn::shop {

class EnergyPopup : public eng::Component {
public:
    /// Shows the popup for the shop's energy block; false when the block has nothing on offer.
    static bool Show(bool openedByTap);

    void load(const eng::Props& props) override;
    void Init(ShopBlockPtr block, bool openedByTap);

private:
    void onEnable() override;
    void onDisable() override;
    void bindOffer(eng::Node& view, const ShopOfferPtr& offer);
    void buy(ShopOfferPtr offer);
    void close();

    ShopBlockPtr block_;
    bool openedByTap_ = false, shouldShowSpecialOffer_ = true, busy_ = false, closing_ = false;
    int energyValueToShowSOOnHide_ = 50;
    eng::Handle<eng::Button> close_;
    std::vector<eng::Connection> connections_;
    std::map<const eng::Node*, eng::Connection> clicks_;
};

}  // namespace quorbel::qarn::shop
