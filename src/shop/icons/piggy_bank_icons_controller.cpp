/*
 * Keeps the piggy bank's icon in step with the shop and decides when its popup comes up by itself.
 * Signals reach the controller, which waits for shop and map, then sets up the icon and settles
 * the pending popup. The place picks a look for the offer, and the look shows the gem count and
 * passes taps back to the controller. Popup requests from taps, gem counts, the shop's closing and
 * the pending flag all meet in ShowPiggyBankPopup, where popupRun_ lets a later request or a
 * switch to the board call off a waiting one.
 */
#include "shop/icons/piggy_bank_icons_controller.hpp"

#include <fmt/format.h>

#include "core/app_info.hpp"
#include "core/game_mode_selector.hpp"
#include "core/signals/app_signals.hpp"
#include "core/sound_system.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/async/task.hpp"
#include "engine/core/log.hpp"
#include "engine/core/preferences.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/label.hpp"
#include "meta/meta_actions_system.hpp"
#include "meta/meta_signals.hpp"
#include "meta/meta_system.hpp"
#include "shop/blocks/shop_popup.hpp"
#include "shop/offers/piggy_bank_controller.hpp"
#include "shop/popups/piggy_bank_popup.hpp"
#include "shop/shop_signals.hpp"
#include "shop/shop_system.hpp"
#include "state/config/records.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::shop {

namespace {

// Renaming a key makes its one-time popup come up again on devices that have already shown it.
constexpr const char* kReadyPref = "piggyBankReadyToBuy";
constexpr const char* kFullPref = "piggyBankReadyToBuy2";
constexpr const char* kIntroPref = "piggyBankPopupShowed";

bool available() {
    auto* system = currentShopSystem();
    return system && system->IsPiggyBankActiveAndAvailable();
}

/// Sets a once-per-device preference; true when it was not set before.
bool takeOnce(const char* key) {
    // Testing also spends the key, so callers put this last in their condition: a popup that
    // cannot come up yet keeps its one chance.
    auto& prefs = eng::preferences();
    if (prefs.getInt(key, 0) != 0) return false;
    prefs.setInt(key, 1);
    return true;
}

}  // namespace

// ---- the icon's picture

void PiggyBankIconView::load(const eng::Props&) {
    bindPicture();
    if (auto* count = node().find("Icon/Count")) gemsCountText_ = count->component<eng::Label>();
}

void PiggyBankIconView::Init(PiggyBankIconsController* iconsController, PiggyBankIcon* icon) {
    _iconsController = iconsController;
    // The place is put away together with this look when its hide animation ends.
    setPlace(icon);
    showCount();
}

void PiggyBankIconView::showCount() {
    if (auto* system = currentShopSystem(); system && gemsCountText_)
        gemsCountText_->setText(fmt::format("{}", system->piggyBank().GetGemsCount()));
}

void PiggyBankIconView::onEnable() {
    connections_.push_back(signals::PiggyBankGemsCountChangedSignal::connect([this](std::int32_t) { showCount(); }));
    if (auto* button = iconGO_ ? iconGO_->component<eng::Button>() : nullptr)
        connections_.push_back(button->onClick.connect([this] { OnPiggyBankIconClicked(); }));
    // The count may have changed while the view was disabled and heard no signal.
    showCount();
}

void PiggyBankIconView::onDisable() { connections_.clear(); }

void PiggyBankIconView::OnPiggyBankIconClicked() {
    SoundSystem::PlaySound("common_Click_Sound");
    // A tap still clicks but asks for nothing while the popup is queued or shown, so taps cannot
    // stack up popups.
    if (PiggyBankPopup::IsQueuedOrShown() || !_iconsController) return;
    _iconsController->ShowPiggyBankPopup(false, false);
}

// ---- the icon's place

void PiggyBankIcon::onEnable() {
    bought_ = signals::PiggyBankPurchaseCompletedSignal::connect([this](const ShopOfferPtr& offer) {
        // Compares the offer itself, so the purchase of a different one leaves this icon in place.
        if (offer && offer == _shopOffer) Hide();
    });
}

void PiggyBankIcon::onDisable() { bought_.reset(); }

void PiggyBankIcon::Init(ShopOfferPtr offer, PiggyBankIconsController* iconsController) {
    _shopOffer = std::move(offer);
    // An offer without a config gives an empty name, which leads chooseLook to the default look.
    auto* view = chooseLook(_shopOffer && _shopOffer->conf ? _shopOffer->conf->name : std::string());
    if (!view) return;
    view->Init(iconsController, this);
    view->node().setActive(true);
}

// ---- the controller

void PiggyBankIconsController::load(const eng::Props& props) {
    soPopUpDelayInMsec_ = props.get<int>("soPopUpDelayInMsec", soPopUpDelayInMsec_);
    if (auto* n = node().find("PiggyBankIcon")) activePiggyBankIcon_ = n->component<PiggyBankIcon>();
}

bool PiggyBankIconsController::getPiggyBankShowIsPending() {
    auto* gs = AppInfo::gameState();
    // The flag is kept in the game state as text; a missing value or a missing game state counts
    // as not pending.
    return gs && gs->getPiggyBankShowIsPending().value_or("False") == "True";
}

void PiggyBankIconsController::SetPiggyBankShowIsPending(bool pending) {
    if (auto* gs = AppInfo::gameState()) gs->setPiggyBankShowIsPending(pending ? "True" : "False");
}

void PiggyBankIconsController::onCreate() {
    using namespace signals;
    // Heard also while the interface is hidden (the shop hides it while open).
    created_.push_back(MetaIsActiveSignal::connect([this] { MetaIsActiveSignalHandler(); }));
    // The icon may belong to the former state, so it is hidden and then checked against the new
    // one.
    created_.push_back(GameStateReinitializedSignal::connect([this] {
        if (activePiggyBankIcon_) activePiggyBankIcon_->Hide();
        IconCheck();
    }));
    created_.push_back(PiggyBankStarted::connect([this] {
        // Set in either mode: when the piggy bank starts on the board, the popup stays owed until
        // the map comes back and IconCheck runs.
        SetPiggyBankShowIsPending(true);
        if (GameModeSelector::IsShowMeta() && !offerIconsMetaInitialising()) {
            SetupIcon();
            TryForcePiggyBankShow();
        }
    }));
    created_.push_back(PiggyBankGemsCountChangedSignal::connect([this](std::int32_t n) { GemsCountChanged(n); }));
    created_.push_back(ShopHideSignal::connect([this](bool) { ShopHideSignalHandler(); }));
    created_.push_back(SwitchToMergeSignal::connect([this] { SwitchToMergeSignalHandler(); }));
    created_.push_back(ShopPiggyBankWasAbortedSignal::connect([] { SetPiggyBankShowIsPending(true); }));
    // Every start of the game owes the popup; the forced show drops the debt below the minimum.
    // Free of the component's own routines: a popup that hides the interface at the start must
    // not call the debt off.
    eng::spawn(whenReady(
        this, generation_,
        [](PiggyBankIconsController& c) {
            SetPiggyBankShowIsPending(true);
            c.IconCheck();
        },
        true));
}

void PiggyBankIconsController::onEnable() {
    bought_ = signals::PiggyBankPurchaseCompletedSignal::connect([this](const ShopOfferPtr&) {
        if (activePiggyBankIcon_) activePiggyBankIcon_->Hide();
    });
    // Enabling counts as the map's return, so the icon is checked again after the controller's
    // delay, 1500 ms unless the properties set another.
    MetaIsActiveSignalHandler();
}

void PiggyBankIconsController::onDisable() { bought_.reset(); }

void PiggyBankIconsController::onDestroy() { created_.clear(); }

void PiggyBankIconsController::IconCheck() {
    eng::spawn(whenReady(
        this, generation_,
        [](PiggyBankIconsController& c) {
            c.SetupIcon();
            c.TryForcePiggyBankShow();
            // Says that both checks were started, not that they are done: each waits on its own
            // until the map is set up.
            c.iconsReady_ = true;
        },
        true));
}

void PiggyBankIconsController::MetaIsActiveSignalHandler() {
    eng::spawn(afterMetaActive(this, generation_, [](PiggyBankIconsController& c) { c.IconCheck(); }));
}

void PiggyBankIconsController::SetupIcon() {
    eng::spawn(whenReady(
        this, generation_,
        [](PiggyBankIconsController& c) {
            auto& icon = c.activePiggyBankIcon_;
            if (!icon) return;
            // The icon changes only when its state differs from the offer's, so repeated checks do
            // not restart its animation. A true result also proves that the shop system used below
            // exists.
            if (available()) {
                if (!icon->IsActive()) {
                    icon->Init(currentShopSystem()->getActivePiggyBank(false), &c);
                    eng::spawn(showIconRoutine(&c, icon));
                }
            } else if (icon->IsActive()) {
                icon->Hide();
            }
        },
        false));
}

void PiggyBankIconsController::TryForcePiggyBankShow() {
    eng::spawn(whenReady(
        this, generation_,
        [](PiggyBankIconsController& c) {
            // whenReady has just seen a ready shop, so the system needs no null test here.
            auto& piggy = currentShopSystem()->piggyBank();
            // Must come before the introduction below, which may set the flag again. Below the
            // minimum, the first offer still brings up the popup, while the next check clears the
            // flag here and returns.
            if (!piggy.ReadyToBuy()) SetPiggyBankShowIsPending(false);
            // The first time it is on offer it introduces itself, whatever it holds.
            if (available() && takeOnce(kIntroPref)) SetPiggyBankShowIsPending(true);
            if (!getPiggyBankShowIsPending()) return;
            if (available()) c.ShowPiggyBankPopup(true, false);
            // Also clears the debt when the piggy bank is not available and no popup was asked
            // for.
            SetPiggyBankShowIsPending(false);
        },
        false));
}

void PiggyBankIconsController::GemsCountChanged(std::int32_t count) {
    auto* system = currentShopSystem();
    if (!system || !system->piggyBank().currentPiggyBank()) return;
    const auto& piggy = system->piggyBank();
    if (count >= piggy.MinGemsTarget() && takeOnce(kReadyPref)) {
        SetPiggyBankShowIsPending(true);
        ShowPiggyBankPopup(true, false);
    }
    // One change can pass both targets. The second request then raises popupRun_, and the first,
    // if still waiting, gives up, so the two do not both show a popup.
    if (count >= piggy.GemsTarget() && takeOnce(kFullPref)) {
        SetPiggyBankShowIsPending(true);
        ShowPiggyBankPopup(true, false);
    }
}

void PiggyBankIconsController::ShopHideSignalHandler() {
    auto* system = currentShopSystem();
    // While the reminder runs, leaving the shop again brings up nothing.
    if (!system || !system->getShopIsReady() || system->piggyBankReminderRuns()) return;
    auto& piggy = system->piggyBank();
    if (!piggy.currentPiggyBank() || !piggy.ReadyToBuy()) return;
    if (available()) ShowPiggyBankPopup(true, true);
    // The reminder starts even when the popup could not be offered just now.
    system->startPiggyBankReminder(piggy.currentPiggyBank()->timerToShow);
}

void PiggyBankIconsController::ShowPiggyBankPopup(bool byReminder, bool isTimer) {
    piggyBankRoutineIsRunning_ = true;
    // The request takes over the debt; hideAbortedPopup sets it again if a switch to the board
    // calls the request off.
    SetPiggyBankShowIsPending(false);
    // The timer wins over the reminder: leaving the shop passes both as true and is reported as
    // the shop's automatic popup.
    const char* from = isTimer      ? GPS_PB_AUTO_SHOP_STRING
                       : byReminder ? GPS_PB_AUTO_STATES_STRING
                                    : GPS_PB_META_MANUAL_STRING;
    // On leaving the shop it comes in from the next frame, as the special offer does.
    eng::spawn(ShowPiggyBankRoutine(this, ++popupRun_, from, isTimer));
}

// The origin is taken as a string by value, so it lives in the coroutine through all its waits.
eng::Task<> PiggyBankIconsController::ShowPiggyBankRoutine(eng::Handle<PiggyBankIconsController> self,
                                                           std::uint64_t run, std::string from, bool afterThisFrame) {
    // A routine called off by a switch to the board, or overtaken by a later one, stops here.
    auto live = [&] { return self && self->popupRun_ == run; };
    if (afterThisFrame) {
        co_await eng::endOfFrame();
        co_await eng::nextFrame();
    }
    while (live() &&
           !(self->ShowIconOrPopupIsAllowed() && !self->showIconIsInProgress_ && !offerIconsMetaInitialising()))
        co_await eng::nextFrame();
    // Leaves piggyBankRoutineIsRunning_ alone: it now belongs to the later request, or the switch
    // to the board has already cleared it.
    if (!live()) co_return;
    // Tested again because the offer may have ended during the wait.
    if (auto* system = currentShopSystem(); system && system->IsPiggyBankActiveAndAvailable())
        PiggyBankPopup::ShowFor(system->getActivePiggyBank(false), from);
    self->piggyBankRoutineIsRunning_ = false;
}

void PiggyBankIconsController::SwitchToMergeSignalHandler() {
    // Once the routine has finished there is nothing to call off, and a popup already shown is not
    // touched.
    if (!piggyBankRoutineIsRunning_) return;
    ++popupRun_;
    piggyBankRoutineIsRunning_ = false;
    eng::spawn(hideAbortedPopup(this));
}

eng::Task<> PiggyBankIconsController::hideAbortedPopup(eng::Handle<PiggyBankIconsController> self) {
    co_await eng::nextFrame();
    if (!self) co_return;
    // The name is checked so that another popup on screen stays open.
    if (auto* popup = eng::popups().current(); popup && popup->popupName() == "PiggyBankPopup")
        eng::popups().hide(*popup, false);
    SetPiggyBankShowIsPending(true);
}

}  // namespace quorbel::qarn::shop
