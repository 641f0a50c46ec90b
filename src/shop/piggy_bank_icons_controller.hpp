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

#include "engine/anim/tween.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"
#include "shop/shop_offer_data.hpp"

namespace quorbel::qarn::shop {

class PiggyBankIcon;
class PiggyBankIconsController;

/// The icon's picture and the gems it holds; tapping it opens the popup.
class PiggyBankIconView : public eng::Component {
public:
    void load(const eng::Props& props) override;
    void Init(PiggyBankIconsController* iconsController, PiggyBankIcon* icon);

    bool IsActive() const { return isActive_; }
    void Show();
    void Hide();
    bool hiding() const { return hiding_.active(); }

private:
    void onEnable() override;
    void onDisable() override;
    void PlayShowAnimation();
    void PlayHideAnimation();
    void OnPiggyBankIconClicked();
    void showCount();

    bool isActive_ = false;
    eng::Tween hiding_;
    eng::Handle<eng::Node> iconGO_;
    eng::Handle<eng::Label> gemsCountText_;
    eng::Handle<PiggyBankIconsController> _iconsController;
    eng::Handle<PiggyBankIcon> _storeOfferIcon;
    std::vector<eng::Connection> connections_;
};

/// The icon's place on the map. Its looks are its child views: the one whose name starts with
/// the offer's name, else the default one (named "Default").
class PiggyBankIcon : public eng::Component {
public:
    void load(const eng::Props& props) override;
    void Init(ShopOfferPtr offer, PiggyBankIconsController* iconsController);
    void Show();
    void Hide();
    bool IsActive() const;

private:
    void onEnable() override;
    void onDisable() override;

    ShopOfferPtr _shopOffer;
    std::vector<eng::Handle<PiggyBankIconView>> offerIconViews;
    eng::Handle<PiggyBankIconView> defaultView;
    eng::Handle<PiggyBankIconView> _offerIconView;
    eng::Connection bought_;
};

class PiggyBankIconsController : public eng::Component {
public:
    static constexpr const char* GPS_PB_AUTO_SHOP_STRING = "auto_shop";
    static constexpr const char* GPS_PB_AUTO_STATES_STRING = "auto_states";
    static constexpr const char* GPS_PB_META_MANUAL_STRING = "meta_manual";

    void load(const eng::Props& props) override;

    /// Brings the popup up once nothing else is on screen and the icon is in place.
    void ShowPiggyBankPopup(bool byReminder, bool isTimer);
    bool ShowIconOrPopupIsAllowed() const;
    bool GetShopIconControllerIsReadyAndEnabled() const;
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

    static eng::Task<> whenReady(eng::Handle<PiggyBankIconsController> self, std::uint64_t generation,
                                 std::function<void(PiggyBankIconsController&)> then, bool waitForShopOnly);
    static eng::Task<> afterMetaActive(eng::Handle<PiggyBankIconsController> self, std::uint64_t generation);
    static eng::Task<> ShowIconRoutine(eng::Handle<PiggyBankIconsController> self, eng::Handle<PiggyBankIcon> icon);
    static eng::Task<> ShowPiggyBankRoutine(eng::Handle<PiggyBankIconsController> self, std::uint64_t run,
                                            std::string from);
    static eng::Task<> hideAbortedPopup(eng::Handle<PiggyBankIconsController> self);

    eng::Handle<PiggyBankIcon> activePiggyBankIcon_;
    std::int32_t soPopUpDelayInMsec_ = 1500;
    bool iconsReady_ = false, piggyBankRoutineIsRunning_ = false, showIconIsInProgress_ = false;
    std::uint64_t generation_ = 1;  // routines started under an older one have been called off
    std::uint64_t popupRun_ = 0;    // the popup routine that may still show
    std::vector<eng::Connection> created_;
    eng::Connection bought_;
};

}  // namespace quorbel::qarn::shop
