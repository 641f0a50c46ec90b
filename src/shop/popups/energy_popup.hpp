#pragma once
// The energy popup: the shop's energy offers, one view each, bought where the player ran short
// of energy. Closing it without a purchase, when energy ran short or is low, leads on to the
// running special offer. A tap beside it closes it once it has been in for a moment, unless
// the tutorial holds it open.

#include <string>

#include "core/popups/base_popup.hpp"
#include "core/shop_offer_data.hpp"
#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"

namespace quorbel::qarn::shop {

class EnergyPopup : public ui::BasePopup<EnergyPopup> {
public:
    static constexpr std::string_view className = "EnergyPopup";
    static constexpr const char* GPS_SO_MERGE_AUTO_STRING = "merge_auto";
    static constexpr const char* GPS_SO_MERGE_MANUAL_STRING = "merge_manual";

    /// Shows the popup for the shop's energy block in place of the popup shown now (the one shown
    /// stays when it is this popup); false when the block has nothing on offer.
    static bool ShowForEnergyBlock(bool openedByTap);

    void load(const eng::Props& props) override;
    void Init(ShopBlockPtr block, bool openedByTap);
    void SetShouldShowSpecialOffer(bool show) { _shouldShowSpecialOffer = show; }
    bool shouldShowSpecialOffer() const { return _shouldShowSpecialOffer; }

protected:
    void OnShowAnimationFinished() override;
    void OnHideAnimationFinished() override;

private:
    void close();
    static eng::Task<> allowOverlayCloseLater(eng::Handle<EnergyPopup> self, float seconds);

    ShopBlockPtr _shopBlock;
    bool _openedByClickOnWidget = false, _shouldShowSpecialOffer = true;
    int energyValueToShowSOOnHide_ = 50;
    float onShowClickDelay_ = 0.3f;
};

}  // namespace quorbel::qarn::shop
