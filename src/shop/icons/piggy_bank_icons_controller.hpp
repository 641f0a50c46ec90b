#pragma once
// The piggy bank on the map: its icon with the gems collected, and the prompts that bring its
// popup up by themselves. A caller may rely on this: the popup comes once when the piggy bank is
// first on offer, once when the count first reaches the minimum and once at capacity (each once
// per device), after closing the shop with the minimum (once per reminder pause), and whenever a
// prompt is owed; the owed flag is kept in the save. Prompts wait until nothing else is on
// screen, and the icon always appears before the popup.

#include <cstdint>
#include <string>
#include <vector>

#include "core/shop_offer_data.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"
#include "shop/icons/offer_icon_look.hpp"
#include "shop/icons/offer_icon_place.hpp"
#include "shop/icons/offer_icons_controller_base.hpp"

namespace quorbel::qarn::shop {

class PiggyBankIcon;
class PiggyBankIconsController;

/// The icon's picture and the gems it holds; tapping it opens the popup.
class PiggyBankIconView : public OfferIconLook {
public:
    void load(const eng::Props& props) override;
    void Init(PiggyBankIconsController* iconsController, PiggyBankIcon* icon);

private:
    void onEnable() override;
    void onDisable() override;
    void OnPiggyBankIconClicked();
    void showCount();

    eng::Handle<eng::Label> gemsCountText_;
    eng::Handle<PiggyBankIconsController> _iconsController;
};

/// The icon's place on the map. Its looks are its child views: the one whose name starts with
/// the offer's name, else the default one (named "Default").
class PiggyBankIcon : public OfferIconPlace<PiggyBankIconView> {
public:
    void Init(ShopOfferPtr offer, PiggyBankIconsController* iconsController);

private:
    void onEnable() override;
    void onDisable() override;

    ShopOfferPtr _shopOffer;
    eng::Connection bought_;
};

class PiggyBankIconsController : public OfferIconsControllerBase<PiggyBankIconsController, PiggyBankIcon> {
public:
    static constexpr const char* GPS_PB_AUTO_SHOP_STRING = "auto_shop";
    static constexpr const char* GPS_PB_AUTO_STATES_STRING = "auto_states";
    static constexpr const char* GPS_PB_META_MANUAL_STRING = "meta_manual";

    void load(const eng::Props& props) override;

    /// Brings the popup up once nothing else is on screen and the icon is in place.
    void ShowPiggyBankPopup(bool byReminder, bool isTimer);
    bool ShowIconOrPopupIsAllowed() const { return offerIconsMayShow(); }
    bool piggyBankRoutineIsRunning() const { return piggyBankRoutineIsRunning_; }
    bool iconsReady() const { return iconsReady_; }

    static bool getPiggyBankShowIsPending();
    static void SetPiggyBankShowIsPending(bool pending);

private:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void IconCheck();
    void SetupIcon();
    void TryForcePiggyBankShow();
    void MetaIsActiveSignalHandler();
    void GemsCountChanged(std::int32_t count);
    void ShopHideSignalHandler();
    void SwitchToMergeSignalHandler();

    static eng::Task<> ShowPiggyBankRoutine(eng::Handle<PiggyBankIconsController> self, std::uint64_t run,
                                            std::string from, bool afterThisFrame);
    static eng::Task<> hideAbortedPopup(eng::Handle<PiggyBankIconsController> self);

    eng::Handle<PiggyBankIcon> activePiggyBankIcon_;
    bool iconsReady_ = false, piggyBankRoutineIsRunning_ = false;
    std::uint64_t popupRun_ = 0;  // the popup routine that may still show
    std::vector<eng::Connection> created_;
    eng::Connection bought_;
};

}  // namespace quorbel::qarn::shop
