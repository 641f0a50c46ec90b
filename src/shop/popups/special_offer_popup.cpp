/*
 * Presents a special offer in a design chosen by the offer's name and sees it through to purchase,
 * refusal or timeout. ShowFor queues the popup and bind builds the design inside it, after which
 * SetButtonCallbacks connects the design's buttons. Timers, the completed signal, a switch to the
 * board and a successful payment all end in close, which starts the hide animation. onDisable then
 * sends one report and may start the reminder timer, judging by the flags that the buttons and
 * close left behind.
 */
#include "shop/popups/special_offer_popup.hpp"

#include <fmt/format.h>

#include <cmath>

#include "core/game_play_statistics.hpp"
#include "core/signals/app_signals.hpp"
#include "core/time_system.hpp"
#include "core/util/util.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/async/task.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "shop/blocks/shop_popup.hpp"
#include "shop/popups/offer_widget.hpp"
#include "shop/popups/special_offer_view.hpp"
#include "shop/price_format.hpp"
#include "shop/shop_signals.hpp"
#include "shop/shop_system.hpp"
#include "state/config/records.hpp"
#include "state/game_state.hpp"

namespace quorbel::qarn::shop {

namespace {

struct SpecialOfferPopupRegistry {
    eng::Handle<SpecialOfferPopup> open;
};

// The busy pointer leads into the popup itself, so it may be written only after the handle has
// been tested.
eng::Task<> runBuy(eng::Handle<SpecialOfferPopup> popup, ShopSystem* system, ShopOfferPtr offer, bool* busy,
                   std::function<void(bool)> done) {
    const bool bought = co_await system->buySpecialOffer(std::move(offer));
    playShopSfx(bought ? SoundSystem::ShopSoundType::GEMS : SoundSystem::ShopSoundType::CANT_BUY);
    // The purchase stands even when the popup went meanwhile.
    if (!popup) co_return;
    *busy = false;
    done(bought);
}

}  // namespace

void SpecialOfferPopup::ShowFor(ShopOfferPtr offer, std::string from) {
    if (!offer || IsQueuedOrShown() || !eng::popups().has(className)) return;
    ShowWithQueue(false, [&](SpecialOfferPopup& made) {
        // Registered at creation, so a popup still waiting in the queue already makes
        // IsQueuedOrShown true and blocks a second one. As the lambda captures by reference, it
        // has to run before ShowFor returns.
        eng::Context::current().service<SpecialOfferPopupRegistry>().open = &made;
        made.bind(std::move(offer), std::move(from));
    });
}

bool SpecialOfferPopup::IsQueuedOrShown() {
    auto& open = eng::Context::current().service<SpecialOfferPopupRegistry>().open;
    return open && !open->node().destroyed();
}

void SpecialOfferPopup::load(const eng::Props& props) {
    BasePopup::load(props);
    _specialOffers = props.get<std::vector<std::string>>("designs", {});
    _defaultSecialOffer = props.get<std::string>("defaultDesign", "popups/special_offer/Default");
}

std::string SpecialOfferPopup::designFor(const std::string& offerName) const {
    // A design is named after the offer it presents; its file name starts with the offer's.
    for (const auto& design : _specialOffers) {
        // Only the part after the last slash is compared: for an offer named Starter, the design
        // "popups/special_offer/Starter_A" matches through "Starter_A". The first match in the
        // list wins, so a longer offer name needs no special order, but two designs with the same
        // beginning do.
        const auto slash = design.rfind('/');
        const std::string_view base = slash == std::string::npos ? design : std::string_view(design).substr(slash + 1);
        if (!offerName.empty() && base.starts_with(offerName)) return design;
    }
    return _defaultSecialOffer;
}

void SpecialOfferPopup::bind(ShopOfferPtr offer, std::string from) {
    offer_ = std::move(offer);
    from_ = std::move(from);
    auto* system = currentShopSystem();
    if (!system || !offer_) return;
    const auto design = designFor(offer_->conf->name);
    // The design is checked before the old view is destroyed, so a missing one leaves the previous
    // view in place.
    if (design.empty() || !eng::templates().has(design)) {
        eng::logError("special offer popup: no design for {}", offer_->conf->name);
        return;
    }
    if (view_) view_->node().destroy();
    auto& copy = eng::templates().instantiate(design, node());
    // The copy takes the name Container, whatever the design itself is called.
    copy.setName("Container");
    view_ = copy.component<SpecialOfferView>();
    if (!view_) {
        eng::logError("special offer popup: {} has no SpecialOfferView", design);
        return;
    }
    // The popup shows and hides the design's panel over its own dimmed overlay.
    if (auto* popup = node().component<eng::Popup>()) popup->setOverlayAndContainer(node().find("Overlay"), &copy);
    // The design's buttons are the popup's: inert while it hides.
    std::vector<eng::Button*> designButtons;
    copy.componentsInChildren(designButtons, true);
    for (auto* button : designButtons) buttons.emplace_back(button);
    // Decides which of the two timers may close this popup, and keeps the nonpaying offer out of
    // the reminder in onDisable.
    nonpaying_ = system->nonpayingOfferEnabled() && offer_->conf == system->nonpayingOfferConf();
    view_->Init(offer_, this, from_);
    // SetButtonCallbacks does nothing while there is no view, so a popup that was already active
    // when the design arrived gets its buttons connected here.
    if (node().activeInHierarchy()) SetButtonCallbacks();
}

void SpecialOfferPopup::SetButtonCallbacks() {
    if (!view_) return;
    // The design's close button and canvas group are put in place before the base step, which runs
    // with them already set.
    _closeButton = view_->closeButton();
    if (auto* group = view_->node().component<eng::CanvasGroup>()) _canvasGroup = group;
    BasePopup::SetButtonCallbacks();
    if (auto* buy = view_->buyButton()) buyClick_ = buy->onClick.connect([this] { OnBuyButtonClicked(); });
}

void SpecialOfferPopup::onEnable() {
    closing_ = false;
    BasePopup::onEnable();
    connections_.push_back(
        signals::ShopBlockSpecialOfferTimerCompleteSignal::connect([this](const db::orm::QarnTimer&) {
            // Each timer closes only its own kind of offer: the end of the special offer's timer
            // leaves a nonpaying offer open, and the other way round.
            if (!nonpaying_) close("timeout");
        }));
    connections_.push_back(signals::NonpayingOfferTimerCompleteSignal::connect([this](const db::orm::QarnTimer&) {
        if (nonpaying_) close("timeout");
    }));
    connections_.push_back(signals::SpecialOfferPurchaseCompletedSignal::connect([this](const ShopOfferPtr& offer) {
        // Compares the offer object itself, so the purchase of a different offer does not close
        // this popup.
        if (offer && offer == offer_) close("complete");
    }));
    connections_.push_back(signals::SwitchToMergeSignal::connect([this] { eng::spawn(HideWithDelay(this)); }));
}

void SpecialOfferPopup::onDisable() {
    BasePopup::onDisable();
    buyClick_.reset();
    connections_.clear();
    // The report goes out once per popup, since onEnable does not reset reported_; a popup without
    // an offer reports nothing.
    if (reported_ || !offer_) return;
    reported_ = true;
    // Only the button flags count here, and a press on buy outweighs one on close. The text passed
    // to close does not arrive, so a timeout with neither button pressed reads "outside".
    const char* action = _clickedBuyButton ? "complete" : _clickedCloseButton ? "close" : "outside";
    // Declined, by its button or beside it: brought back once more after a while, if still on sale.
    if (auto* system = currentShopSystem();
        system && !nonpaying_ && !_clickedBuyButton && !timedOut_ && system->timeSystem &&
        system->timeSystem->getTimersByConsumerTypeName(ShopSystem::kSpecialOfferReminderTimer).empty())
        system->startTimerOfKind(ShopSystem::kSpecialOfferReminderTimer);
    services::GamePlayStatistics::SpecialOfferPopup(offer_->conf->name, action, from_);
    eng::logInfo("gps_dlg_offer: {}, {}, {}", offer_->conf->name, action, from_);
}

void SpecialOfferPopup::OnClickClose() {
    // Once the popup is leaving, a late press must not change the flags that onDisable reports.
    if (leaving()) return;
    _clickedCloseButton = true;
    BasePopup::OnClickClose();
}

void SpecialOfferPopup::OnHideAnimationFinished() { signals::StarterPackWasShownTutorialSignal::dispatch(); }

void SpecialOfferPopup::OnBuyButtonClicked() {
    auto* system = currentShopSystem();
    if (busy_ || !system || !offer_) return;
    busy_ = true;
    _clickedBuyButton = true;
    playShopSound("common_Click_Sound");
    if (auto* buy = view_ ? view_->buyButton() : nullptr) buy->interactable = false;
    // The payment can outlast the popup, so the callback holds a handle and tests it before
    // calling close.
    eng::Handle<SpecialOfferPopup> self(this);
    eng::spawn(runBuy(self, system, offer_, &busy_, [self](bool bought) {
        // A cancelled or failed payment leaves the button off: the player closes the popup.
        if (self && bought) self->close("complete");
    }));
}

eng::Task<> SpecialOfferPopup::HideWithDelay(eng::Handle<SpecialOfferPopup> self) {
    co_await eng::nextFrame();
    // Taken away whatever brought it and even while its payment runs: the payment is the shop's,
    // which grants it when the store answers, and the push it leaves owed finds the offer bought.
    if (!self || !self->node().activeInHierarchy() || self->leaving()) co_return;
    // The popup is closed first and the signal sent after it; when the check above ends the
    // routine, no abort is announced.
    self->close("close");
    signals::ShopSpecialOfferWasAbortedSignal::dispatch();
}

void SpecialOfferPopup::close(const char* action) {
    if (leaving()) return;
    // Stays set until the next onEnable clears it.
    closing_ = true;
    // Of the texts passed in, only "timeout" has an effect: it keeps onDisable from starting the
    // reminder, so it has to be noted before the hide begins.
    if (std::string_view(action) == "timeout") timedOut_ = true;
    PlayHideAnimation();
}

}  // namespace quorbel::qarn::shop
