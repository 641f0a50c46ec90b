/*
 * Decides when the special, nonpaying and daily-deals icons are on the HUD and when an offer's
 * popup opens without a tap. Signals from timers, purchases, the shop and mode switches lead to
 * the Setup methods, which bring an icon in line with what the shop has on sale, and to the
 * TryForce methods, which turn a pending flag in the game state into a popup through pushRoutine.
 * Much of this runs inside whenReady, so its effect may come later than the call. Taps travel from
 * the view back to the controller and use the same popup path, except that daily deals open the
 * shop.
 */
#include "shop/icons/store_offer_icons_controller.hpp"

#include <chrono>

#include "core/app_info.hpp"
#include "core/game_mode_selector.hpp"
#include "core/signals/app_signals.hpp"
#include "core/sound_system.hpp"
#include "core/time_system.hpp"
#include "core/timer_signals.hpp"
#include "core/util/util.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/async/task.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/label.hpp"
#include "meta/meta_actions_system.hpp"
#include "meta/meta_signals.hpp"
#include "meta/meta_system.hpp"
#include "shop/blocks/shop_popup.hpp"
#include "shop/popups/special_offer_popup.hpp"
#include "shop/shop_signals.hpp"
#include "shop/shop_system.hpp"
#include "state/config/records.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::shop {

namespace {

// Kept as a service of the context, so the static query below needs no controller to ask.
struct IconsReady {
    bool ready = false;
};

}  // namespace

// True from the moment onCreate has connected its handlers until onDestroy. A signal sent outside
// that span is not heard by the controller.
bool StoreOfferIconsController::StoreOfferIconsSignalsReady() {
    return eng::Context::current().service<IconsReady>().ready;
}

// ---- a view

void StoreOfferIconView::load(const eng::Props& props) {
    // A missing or unknown type is treated as SPECIALOFFER.
    const auto type = props.get<std::string>("blockType", "SPECIALOFFER");
    blockType = type == "NPSPECIALOFFER" ? BlockType::NPSPECIALOFFER
                : type == "DAILYDEALS"   ? BlockType::DAILYDEALS
                                         : BlockType::SPECIALOFFER;
    bindPicture();
    if (auto* timer = node().find("Icon/Timer")) timerValueLabel_ = timer->component<eng::Label>();
}

// Must come before the view is activated, as Init does, so that a tap finds its controller.
void StoreOfferIconView::bind(StoreOfferIconsController* controller, StoreOfferIcon* icon) {
    _iconsController = controller;
    setPlace(icon);
}

// Connections made here last until onDisable, so a hidden view neither follows the clock nor
// answers taps.
void StoreOfferIconView::onEnable() {
    auto countdown = [this](const db::orm::QarnTimer& t) {
        if (timerValueLabel_) timerValueLabel_->setText(util::fmtTimeInSecondsWithHours(t.getRemainingSecs()));
    };
    // The daily-deals look carries its own clock (DailyDealsIconTimeVisualiser).
    if (blockType == BlockType::SPECIALOFFER)
        connections_.push_back(signals::SpecialOfferTimerTickSignal::connect(countdown));
    else if (blockType == BlockType::NPSPECIALOFFER)
        connections_.push_back(signals::NonpayingOfferTimerTickSignal::connect(countdown));
    // The button is looked for on the picture if there is one, else on the view's own node.
    if (auto* button = iconGO_ ? iconGO_->component<eng::Button>() : node().component<eng::Button>())
        connections_.push_back(button->onClick.connect([this] { onClick(); }));
    // The first tick may be a second away: the time left shows at once.
    if (auto* system = currentShopSystem(); system && timerValueLabel_ && blockType != BlockType::DAILYDEALS) {
        // An empty value leaves the label as it is until a tick arrives.
        const auto left = blockType == BlockType::SPECIALOFFER ? system->specialOfferSecondsLeft()
                                                               : system->nonpayingOfferSecondsLeft();
        if (left) timerValueLabel_->setText(util::fmtTimeInSecondsWithHours(*left));
    }
}

// ---- the daily deals' clock

void DailyDealsIconTimeVisualiser::load(const eng::Props&) { timerValueLabel_ = node().component<eng::Label>(); }

// Follows the ticks in minutes and, like the offers' views, fills the label at once when the time
// left is known.
void DailyDealsIconTimeVisualiser::onEnable() {
    tick_ = signals::DailyDealsTimerTickSignal::connect([this](const db::orm::QarnTimer& t) {
        if (timerValueLabel_) timerValueLabel_->setText(util::fmtTimeInMinutes(t.getRemainingSecs()));
    });
    if (auto* system = currentShopSystem(); system && timerValueLabel_)
        if (const auto left = system->blockSecondsLeft(BlockType::DAILYDEALS))
            timerValueLabel_->setText(util::fmtTimeInMinutes(*left));
}

void DailyDealsIconTimeVisualiser::onDisable() { tick_ = {}; }

void StoreOfferIconView::onDisable() { connections_.clear(); }

// A view that was never bound ignores the tap.
void StoreOfferIconView::onClick() {
    if (!_iconsController) return;
    if (blockType == BlockType::SPECIALOFFER)
        _iconsController->OnSpecialOfferIconClicked();
    else if (blockType == BlockType::NPSPECIALOFFER)
        _iconsController->OnNonpayingOfferIconClicked();
    else
        _iconsController->OnDailyDealsOfferIconClicked();
}

// ---- an icon's place

void StoreOfferIcon::onEnable() {
    // Offers are compared by identity, so only the purchase of this very offer hides the icon. The
    // daily-deals icon holds a null offer and therefore never matches here.
    bought_ = signals::SpecialOfferPurchaseCompletedSignal::connect([this](const ShopOfferPtr& offer) {
        if (offer && offer == shopOffer_) Hide();
    });
}

void StoreOfferIcon::onDisable() { bought_.reset(); }

// A null offer, or one without a configuration, is looked up under an empty name. If no look is
// found, nothing is bound or activated.
void StoreOfferIcon::Init(ShopOfferPtr offer, StoreOfferIconsController* controller) {
    shopOffer_ = std::move(offer);
    auto* view = chooseLook(shopOffer_ && shopOffer_->conf ? shopOffer_->conf->name : std::string());
    if (!view) return;
    view->bind(controller, this);
    view->node().setActive(true);
}

// ---- the controller

void StoreOfferIconsController::load(const eng::Props& props) {
    soPopUpDelayInMsec_ = props.get<int>("soPopUpDelayInMsec", soPopUpDelayInMsec_);
    // A missing node or component gives an empty handle, which is why the icons are tested before
    // each use.
    auto icon = [this](const char* path) -> eng::Handle<StoreOfferIcon> {
        auto* n = node().find(path);
        return n ? n->component<StoreOfferIcon>() : nullptr;
    };
    activeSpecialOfferIcon_ = icon("SpecialOfferIcon");
    activeNonpayingOfferIcon_ = icon("NonpayingOfferIcon");
    activeDailyDealsIcon_ = icon("DailyDealsIcon");
}

// Also false while there is no shop system, which keeps the nonpaying paths idle until it exists.
bool StoreOfferIconsController::nonpayingEnabled() const {
    auto* system = currentShopSystem();
    return system && system->nonpayingOfferEnabled();
}

// The flag is stored as the text "True" or "False"; no value, or no game state yet, counts as not
// pending.
bool StoreOfferIconsController::specialPending() const {
    auto* gs = AppInfo::gameState();
    return gs && gs->getSpecialOfferShowIsPending().value_or("False") == "True";
}

void StoreOfferIconsController::setSpecialPending(bool pending) {
    if (auto* gs = AppInfo::gameState()) gs->setSpecialOfferShowIsPending(pending ? "True" : "False");
}

bool StoreOfferIconsController::nonpayingPending() const {
    auto* gs = AppInfo::gameState();
    return nonpayingEnabled() && gs && gs->getNonpayingOfferShowIsPending();
}

void StoreOfferIconsController::setNonpayingPending(bool pending) {
    if (auto* gs = AppInfo::gameState()) gs->setNonpayingOfferShowIsPending(pending ? "True" : "False");
}

// Compares configurations rather than offer objects, and answers false for a null offer or while
// nonpaying offers are off.
bool StoreOfferIconsController::isNonpaying(const ShopOfferPtr& offer) const {
    auto* system = currentShopSystem();
    return offer && system && system->nonpayingOfferEnabled() && offer->conf == system->nonpayingOfferConf();
}

// These handlers capture this and stay connected until onDestroy clears created_; bought_ alone
// follows enabling and disabling.
void StoreOfferIconsController::onCreate() {
    using namespace signals;
    // Heard also while the interface is hidden (the shop hides it while open).
    created_.push_back(SpecialOfferTimerStarted::connect([this] {
        // The flag goes first, because TryForceSpecialOfferShow gives up without it. Away from the
        // map it stays set, and the next TryShowIconsOnEnable acts on it.
        setSpecialPending(true);
        // The icon is on the HUD wherever the player is; the popup comes by itself on the map only.
        SetupSpecialIcon();
        if (GameModeSelector::IsShowMeta() && !offerIconsMetaInitialising()) TryForceSpecialOfferShow();
    }));
    created_.push_back(ShopBlockSpecialOfferTimerCompleteSignal::connect([this](const db::orm::QarnTimer&) {
        if (activeSpecialOfferIcon_) activeSpecialOfferIcon_->Hide();
    }));
    created_.push_back(SpecialOfferReminderTimerCompleteSignal::connect([this](const db::orm::QarnTimer&) {
        // Only reminder timers that have run out are put up for deletion; one still counting
        // stays. The popup is not opened here, the flag just leaves it owed.
        if (auto* system = currentShopSystem(); system && system->timeSystem)
            for (const auto& t :
                 system->timeSystem->getTimersByConsumerTypeName(ShopSystem::kSpecialOfferReminderTimer))
                if (t.getRemainingSecs() <= 0) AskToDeleteTimersPropSignal::dispatch(t);
        setSpecialPending(true);
    }));
    created_.push_back(MetaIsActiveSignal::connect([this] { MetaIsActiveSignalHandler(); }));
    created_.push_back(OfferPurchaseCompletedSignal::connect([this](const ShopOfferPtr& offer) {
        // Buying a single deal is enough to retire the icon until a new period sets the flag back
        // to "False".
        if (!offer || !offer->conf || !offer->conf->shopBlock ||
            offer->conf->shopBlock->blockType != BlockType::DAILYDEALS)
            return;
        if (activeDailyDealsIcon_) activeDailyDealsIcon_->Hide();
        if (auto* gs = AppInfo::gameState()) gs->setDailyDealsInteractionMade("True");
    }));
    created_.push_back(GameStateReinitializedSignal::connect([this] {
        // Hidden first because the Setup methods leave an active icon untouched, and it would go
        // on showing the offer from the former state.
        if (activeDailyDealsIcon_) activeDailyDealsIcon_->Hide();
        if (activeSpecialOfferIcon_) activeSpecialOfferIcon_->Hide();
        TryShowIconsOnEnable();
    }));
    created_.push_back(SwitchToMergeSignal::connect([this] { SwitchToMergeSignalHandler(); }));
    // The popup was cut short, so it is owed again.
    created_.push_back(ShopSpecialOfferWasAbortedSignal::connect([this] { setSpecialPending(true); }));
    created_.push_back(NonpayingOfferTimerStartedSignal::connect([this] {
        if (!nonpayingEnabled()) return;
        setNonpayingPending(true);
        TryForceNonpayingOfferShow();
        SetupNonpayingIcon();
    }));
    created_.push_back(NonpayingOfferTimerCompleteSignal::connect([this](const db::orm::QarnTimer&) {
        if (activeNonpayingOfferIcon_) activeNonpayingOfferIcon_->Hide();
    }));
    created_.push_back(ShopHideSignal::connect([this](bool) { ShopHideSignalHandler(); }));
    // A new period of daily deals is a new invitation to look at them.
    created_.push_back(DailyDealsTimerStartedSignal::connect([this] {
        if (auto* gs = AppInfo::gameState()) gs->setDailyDealsInteractionMade("False");
        SetupDailyDealsIcon();
    }));
    created_.push_back(DailyDealsIsShownSignal::connect([this] {
        if (auto* gs = AppInfo::gameState()) gs->setDailyDealsInteractionMade("True");
        if (activeDailyDealsIcon_) activeDailyDealsIcon_->Hide();
    }));
    // Set only after the handlers above are connected, so whoever waits for it can send signals
    // without losing them.
    eng::Context::current().service<IconsReady>().ready = true;
    // A start of the game offers what is on sale once, when the queue allows; the shop and the
    // save may come a moment after the interface.
    startRoutine(whenReady(
        this, generation_,
        [](StoreOfferIconsController& c) {
            if (c.nonpayingEnabled()) {
                c.setNonpayingPending(true);
                c.TryForceNonpayingOfferShow();
            }
            // Setting the flag is enough for the special offer: TryShowIconsOnEnable ends with
            // TryForceSpecialOfferShow, which reads it.
            c.setSpecialPending(true);
            c.TryShowIconsOnEnable();
        },
        true));
}

void StoreOfferIconsController::onEnable() {
    bought_ = signals::SpecialOfferPurchaseCompletedSignal::connect([this](const ShopOfferPtr& offer) {
        // One signal reports the purchase of either kind, so the offer is sorted here; whatever is
        // not the nonpaying one counts as the special offer.
        if (isNonpaying(offer)) {
            if (activeNonpayingOfferIcon_) activeNonpayingOfferIcon_->Hide();
        } else if (activeSpecialOfferIcon_) {
            activeSpecialOfferIcon_->Hide();
        }
    });
    // Becoming enabled checks the icons again, just as arriving on the map does.
    MetaIsActiveSignalHandler();
}

void StoreOfferIconsController::onDisable() { bought_.reset(); }

void StoreOfferIconsController::onDestroy() {
    // The handlers hold a plain this and must not outlive the controller.
    created_.clear();
    eng::Context::current().service<IconsReady>().ready = false;
}

void StoreOfferIconsController::MetaIsActiveSignalHandler() {
    eng::spawn(afterMetaActive(this, generation_, [](StoreOfferIconsController& c) { c.TryShowIconsOnEnable(); }));
}

// Icons are started before the popup, since pushRoutine holds a popup back while
// showIconIsInProgress_ is set. Of the two offer popups only the special one is tried here; the
// nonpaying one is tried at creation and when its timer starts.
void StoreOfferIconsController::TryShowIconsOnEnable() {
    eng::spawn(whenReady(this, generation_, [](StoreOfferIconsController& c) {
        c.SetupSpecialIcon();
        if (c.nonpayingEnabled()) c.SetupNonpayingIcon();
        c.SetupDailyDealsIcon();
        c.TryForceSpecialOfferShow();
    }));
}

// May be called on any event and repeatedly: it shows the icon if the offer is available, hides it
// if not, and does nothing when the icon is already right. The body uses the shop system unchecked
// and so relies on whenReady to run it only once the shop is there.
void StoreOfferIconsController::SetupSpecialIcon() {
    eng::spawn(whenReady(this, generation_, [](StoreOfferIconsController& c) {
        auto* system = currentShopSystem();
        auto& icon = c.activeSpecialOfferIcon_;
        if (!icon) return;
        if (system->IsSpecialOfferActiveAndAvailable()) {
            if (!icon->IsActive()) {
                // Init picks the look, so it has to run before the icon is brought in.
                icon->Init(system->getActiveSpecialOffer(false), &c);
                eng::spawn(showIconRoutine(&c, icon));
            }
        } else if (icon->IsActive()) {
            icon->Hide();
        }
    }));
}

void StoreOfferIconsController::SetupNonpayingIcon() {
    eng::spawn(whenReady(this, generation_, [](StoreOfferIconsController& c) {
        auto* system = currentShopSystem();
        auto& icon = c.activeNonpayingOfferIcon_;
        // Asked again inside the body, which may run well after the call, when nonpaying offers
        // could have been switched off.
        if (!icon || !c.nonpayingEnabled()) return;
        if (system->IsNonpayingOfferActiveAndAvailable()) {
            if (!icon->IsActive()) {
                icon->Init(system->getActiveNonpayingOffer(), &c);
                eng::spawn(showIconRoutine(&c, icon));
            }
        } else if (icon->IsActive()) {
            icon->Hide();
        }
    }));
}

// Works like the other two, but the icon stands for a whole block of deals. It needs a running
// timer, at least one offer in the block, unseen deals and a finished shop tutorial step.
void StoreOfferIconsController::SetupDailyDealsIcon() {
    eng::spawn(whenReady(this, generation_, [](StoreOfferIconsController& c) {
        auto* system = currentShopSystem();
        auto& icon = c.activeDailyDealsIcon_;
        if (!icon) return;
        // Offered while the current deals are unseen, once the shop has been introduced.
        const bool stocked = system->blockSecondsLeft(BlockType::DAILYDEALS).has_value() &&
                             system->firstBlockOfType(BlockType::DAILYDEALS) &&
                             !system->firstBlockOfType(BlockType::DAILYDEALS)->offers.empty();
        // A missing value counts as unseen. It turns "True" on a purchase or once the deals are
        // shown, and "False" when a new period starts.
        const bool seen = system->gameState->getDailyDealsInteractionMade().value_or("False") == "True";
        if (stocked && !seen && AppInfo::GetIsShopTutorialStepCompleted()) {
            if (!icon->IsActive()) {
                // No single offer belongs to this icon, hence the null.
                icon->Init(nullptr, &c);
                eng::spawn(showIconRoutine(&c, icon));
            }
        } else if (icon->IsActive()) {
            icon->Hide();
        }
    }));
}

// The flag is used up either way: if it is set but no offer is available, the owed popup is
// dropped rather than kept for later.
void StoreOfferIconsController::TryForceSpecialOfferShow() {
    eng::spawn(whenReady(this, generation_, [](StoreOfferIconsController& c) {
        if (!c.specialPending()) return;
        if (currentShopSystem()->IsSpecialOfferActiveAndAvailable()) c.ShowSpecialOfferRoutine(true, false);
        c.setSpecialPending(false);
    }));
}

// Spends its flag in the same manner as the special offer's method, whether or not an offer is
// available.
void StoreOfferIconsController::TryForceNonpayingOfferShow() {
    if (!nonpayingEnabled()) return;
    eng::spawn(whenReady(this, generation_, [](StoreOfferIconsController& c) {
        if (!c.nonpayingPending()) return;
        if (currentShopSystem()->IsNonpayingOfferActiveAndAvailable()) c.ShowSpecialOfferRoutine(true, true);
        c.setNonpayingPending(false);
    }));
}

void StoreOfferIconsController::ShopHideSignalHandler() {
    auto* system = currentShopSystem();
    if (!system || !system->getShopIsReady() || !system->timeSystem) return;
    // An existing shop-closed timer acts as a pause: closing the shop again while it is there
    // brings no second popup.
    if (!system->timeSystem->getTimersByConsumerTypeName(ShopSystem::kShopClosedTriggerTimer).empty()) return;
    // The offer comes in a frame after the shop starts closing, so that the closing frame's own
    // work and the popup's first picture do not fall in one frame.
    if (system->IsSpecialOfferActiveAndAvailable()) ShowSpecialOfferRoutine(true, false, true);
    // Started even when no offer was available, so that closing begins the pause too.
    system->startTimerOfKind(ShopSystem::kShopClosedTriggerTimer);
}

// Starts a popup push. Each special push takes a new number, which calls off an older one still
// waiting: once push 5 starts, push 4 finds specialPush_ at 5 and ends. Nonpaying pushes get 0 and
// are not compared. byReminder affects only the origin text handed to the popup.
void StoreOfferIconsController::ShowSpecialOfferRoutine(bool byReminder, bool nonpayingOffer, bool afterThisFrame) {
    if (nonpayingOffer) {
        if (!nonpayingEnabled()) return;
        setNonpayingPending(false);
    } else {
        // Tells SwitchToMergeSignalHandler that there is a push to call off. The pending flag can
        // go, since the push now carries the debt.
        specialOfferRoutineIsRunning_ = true;
        setSpecialPending(false);
    }
    const auto push = nonpayingOffer ? 0 : ++specialPush_;
    eng::spawn(pushRoutine(this, push, byReminder, nonpayingOffer, afterThisFrame));
}

eng::Task<> StoreOfferIconsController::pushRoutine(eng::Handle<StoreOfferIconsController> self, std::uint64_t push,
                                                   bool byReminder, bool nonpayingOffer, bool afterThisFrame) {
    // A special-offer push called off by a switch to the board stops here.
    auto live = [&] { return self && (nonpayingOffer || self->specialPush_ == push); };
    if (afterThisFrame) {
        co_await eng::endOfFrame();
        co_await eng::nextFrame();
    }
    // Checked once per frame without a time limit. live() comes first because the rest of the
    // condition reads self, which may be gone after a wait.
    while (live() && !(offerIconsMayShow() && !self->showIconIsInProgress_ && !offerIconsMetaInitialising()))
        co_await eng::nextFrame();
    if (!live()) co_return;
    // The wait may have been long, so the shop and the offer are checked anew; if the offer has
    // ended, the push finishes without a popup.
    auto* system = currentShopSystem();
    if (system && system->getShopIsReady()) {
        if (nonpayingOffer) {
            // Being on the merge board decides the origin first; only on other screens does
            // byReminder choose between automatic and manual.
            const char* from = GameModeSelector::IsShowMerge() ? GPS_SO_MERGE_MANUAL_STRING
                               : byReminder                    ? GPS_SO_META_AUTO_STRING
                                                               : GPS_SO_META_MANUAL_STRING;
            if (system->IsNonpayingOfferActiveAndAvailable())
                SpecialOfferPopup::ShowFor(system->getActiveNonpayingOffer(), from);
        } else if (system->IsSpecialOfferActiveAndAvailable()) {
            SpecialOfferPopup::ShowFor(system->getActiveSpecialOffer(false),
                                       byReminder ? GPS_SO_META_AUTO_STRING : GPS_SO_META_MANUAL_STRING);
        }
    }
    // Only the current push gets this far, with no wait since the last live() test, so an older
    // push cannot clear the mark of a newer one.
    if (!nonpayingOffer) self->specialOfferRoutineIsRunning_ = false;
    co_await eng::nextFrame();
}

void StoreOfferIconsController::SwitchToMergeSignalHandler() {
    // The mark is set only while a special push is waiting; with none, there is nothing to take
    // back.
    if (!specialOfferRoutineIsRunning_) return;
    ++specialPush_;  // the waiting push is called off
    specialOfferRoutineIsRunning_ = false;
    eng::spawn(hideAbortedPush(this));
}

// Runs a frame after the switch, closes the current popup if its node name marks it as a
// special-offer popup, and sets the flag again, so the next TryShowIconsOnEnable brings the offer
// back.
eng::Task<> StoreOfferIconsController::hideAbortedPush(eng::Handle<StoreOfferIconsController> self) {
    co_await eng::nextFrame();
    if (!self) co_return;
    if (auto* popup = eng::popups().current(); popup && popup->node().name().starts_with("SpecialOfferPopup"))
        eng::popups().hide(*popup, false);
    self->setSpecialPending(true);
}

void StoreOfferIconsController::OnSpecialOfferIconClicked() {
    SoundSystem::PlaySound("common_Click_Sound");
    // Repeated taps must not line up a second popup.
    if (SpecialOfferPopup::IsQueuedOrShown()) return;
    ShowSpecialOfferRoutine(false, false);
}

void StoreOfferIconsController::OnNonpayingOfferIconClicked() {
    SoundSystem::PlaySound("common_Click_Sound");
    // The icon may still be on screen after nonpaying offers are switched off, so the tap checks
    // this too.
    if (SpecialOfferPopup::IsQueuedOrShown() || !nonpayingEnabled()) return;
    ShowSpecialOfferRoutine(false, true);
}

// Opens the shop at the daily deals, then reports them as shown. The handler in onCreate answers
// that report by marking them seen and hiding the icon, so one tap retires it until the next
// period.
void StoreOfferIconsController::OnDailyDealsOfferIconClicked() {
    SoundSystem::PlaySound("common_Click_Sound");
    signals::ShowShopSignal::dispatch(BlockType::DAILYDEALS);
    signals::DailyDealsIsShownSignal::dispatch();
}

}  // namespace quorbel::qarn::shop
