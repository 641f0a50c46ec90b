#pragma once
// The HUD's offer icons outside the shop: the special offer, the non-paying offer and the daily
// deals, each in its own place. The controller decides when each icon shows and hides, and when
// the special-offer popup is pushed to the player by itself: when an offer's timer starts, when
// the map comes back, when a reminder ends and when the shop closes. A push waits until no
// popup is on screen or queued and the meta action queue is idle; one that has not happened yet
// is kept in the save as pending, so it still happens later, also after a restart.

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

class StoreOfferIcon;
class StoreOfferIconsController;

/// One look of an offer icon: its picture (faded in and out as a whole) and the time left on its
/// offer, counted from the timer its `blockType` names (special or non-paying offer).
class StoreOfferIconView : public OfferIconLook {
public:
    void load(const eng::Props& props) override;
    void bind(StoreOfferIconsController* controller, StoreOfferIcon* icon);

    BlockType blockType = BlockType::SPECIALOFFER;

private:
    void onEnable() override;
    void onDisable() override;
    void onClick();

    eng::Handle<eng::Label> timerValueLabel_;
    eng::Handle<StoreOfferIconsController> _iconsController;
};

/// The daily-deals icon's clock: hours and minutes left on the current deals, following the
/// daily-deals timer's ticks while it is enabled.
class DailyDealsIconTimeVisualiser : public eng::Component {
public:
    void load(const eng::Props& props) override;

private:
    void onEnable() override;
    void onDisable() override;
    eng::Handle<eng::Label> timerValueLabel_;
    eng::Connection tick_;
};

/// One place for an offer icon. Its looks are its child views (`offerIconViews`): the one whose
/// name starts with the offer's name, else `defaultView` (the one named "Default").
class StoreOfferIcon : public OfferIconPlace<StoreOfferIconView> {
public:
    void Init(ShopOfferPtr offer, StoreOfferIconsController* controller);
    const ShopOfferPtr& shopOffer() const { return shopOffer_; }

private:
    void onEnable() override;
    void onDisable() override;

    ShopOfferPtr shopOffer_;
    eng::Connection bought_;
};

class StoreOfferIconsController : public OfferIconsControllerBase<StoreOfferIconsController, StoreOfferIcon> {
public:
    static constexpr const char* GPS_SO_META_AUTO_STRING = "meta_auto";
    static constexpr const char* GPS_SO_META_MANUAL_STRING = "meta_manual";
    static constexpr const char* GPS_SO_MERGE_MANUAL_STRING = "merge_auto";

    /// The controller listens: the special-offer reminder may be answered.
    static bool StoreOfferIconsSignalsReady();
    void load(const eng::Props& props) override;

    void OnSpecialOfferIconClicked();
    void OnNonpayingOfferIconClicked();
    void OnDailyDealsOfferIconClicked();

    bool specialOfferRoutineIsRunning() const { return specialOfferRoutineIsRunning_; }

private:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    bool nonpayingEnabled() const;
    bool specialPending() const;
    void setSpecialPending(bool pending);
    bool nonpayingPending() const;
    void setNonpayingPending(bool pending);
    bool isNonpaying(const ShopOfferPtr& offer) const;

    void TryShowIconsOnEnable();
    void TryForceSpecialOfferShow();
    void TryForceNonpayingOfferShow();
    void SetupSpecialIcon();
    void SetupNonpayingIcon();
    void SetupDailyDealsIcon();
    /// `afterThisFrame`: the offer comes in from the next frame, not in the one that asks.
    void ShowSpecialOfferRoutine(bool byReminder, bool nonpayingOffer, bool afterThisFrame = false);
    void ShopHideSignalHandler();
    void SwitchToMergeSignalHandler();
    void MetaIsActiveSignalHandler();

    static eng::Task<> pushRoutine(eng::Handle<StoreOfferIconsController> self, std::uint64_t push, bool byReminder,
                                   bool nonpayingOffer, bool afterThisFrame);
    static eng::Task<> hideAbortedPush(eng::Handle<StoreOfferIconsController> self);

    eng::Handle<StoreOfferIcon> activeNonpayingOfferIcon_, activeSpecialOfferIcon_, activeDailyDealsIcon_;
    bool specialOfferRoutineIsRunning_ = false;
    std::uint64_t specialPush_ = 0;  // the special-offer push that may still run
    std::vector<eng::Connection> created_;
    eng::Connection bought_;
};

}  // namespace quorbel::qarn::shop
