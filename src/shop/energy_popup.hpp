#pragma once
// The energy popup: the shop's energy offers, one view each, bought where the player ran short
// of energy. Closing it without a purchase, when energy ran short or is low, leads on to the
// running special offer. A tap beside it closes it once it has been in for a moment, unless
// the tutorial holds it open.

#include <string>

#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"
#include "shop/shop_offer_data.hpp"

namespace quorbel::qarn::shop {

class EnergyPopup : public eng::Component {
public:
    static constexpr const char* GPS_SO_MERGE_AUTO_STRING = "merge_auto";
    static constexpr const char* GPS_SO_MERGE_MANUAL_STRING = "merge_manual";

    /// Shows the popup for the shop's energy block; false when the block has nothing on offer.
    static bool Show(bool openedByTap);

    void load(const eng::Props& props) override;
    void Init(ShopBlockPtr block, bool openedByTap);
    void SetShouldShowSpecialOffer(bool show) { _shouldShowSpecialOffer = show; }
    bool shouldShowSpecialOffer() const { return _shouldShowSpecialOffer; }

private:
    void onEnable() override;
    void onDisable() override;
    void close();
    void onHidden();
    static eng::Task<> allowOverlayCloseLater(eng::Handle<EnergyPopup> self, float seconds);

    ShopBlockPtr _shopBlock;
    bool _openedByClickOnWidget = false, _shouldShowSpecialOffer = true, closing_ = false;
    int energyValueToShowSOOnHide_ = 50;
    float onShowClickDelay_ = 0.3f;
    eng::Handle<eng::Button> close_;
    std::vector<eng::Connection> connections_;
    eng::Connection hidden_;  // heard after the disable hooks, so kept until the popup goes
};

}  // namespace quorbel::qarn::shop
