/*
 * Shows one special offer at a time in a popup and lets the player buy it. ShowFor picks up the
 * popup, binds it to an offer and a matching design, and queues it; while it is enabled it listens
 * to its buttons, the sale timers and the purchase signals. Every way of closing it from this code
 * goes through close, where the first call wins. When it is disabled it reports the outcome once
 * and may start a reminder timer. A running payment does not depend on the popup and may outlast
 * it.
 */
#include "shop/special_offer_popup.hpp"

#include <fmt/format.h>

#include <cmath>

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
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "services/game_play_statistics.hpp"
#include "shop/offer_widget.hpp"
#include "shop/price_format.hpp"
#include "shop/shop_popup.hpp"
#include "shop/shop_signals.hpp"
#include "shop/shop_system.hpp"
#include "shop/special_offer_view.hpp"
#include "state/config/records.hpp"
#include "state/game_state.hpp"

namespace quorbel::qarn::shop {

namespace {

// Kept as a service of the current context, so the static methods can find the bound popup.
struct SpecialOfferPopupRegistry {
    eng::Handle<SpecialOfferPopup> open;
};

// A free coroutine that holds only a handle to the popup. busy points into the popup, so it may be
// written only after the handle has been tested.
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

// Does nothing while another offer is queued or shown; the new one is dropped, not kept for later.
// The popup is registered before it is queued, so a second call is refused even if the first has
// not appeared yet.
void SpecialOfferPopup::ShowFor(ShopOfferPtr offer, std::string from) {
    if (!offer || IsQueuedOrShown() || !eng::popups().has("SpecialOfferPopup")) return;
    auto* popup = eng::popups().get("SpecialOfferPopup");
    auto* view = popup ? popup->node().component<SpecialOfferPopup>() : nullptr;
    if (!view) return;
    view->bind(std::move(offer), std::move(from));
    eng::Context::current().service<SpecialOfferPopupRegistry>().open = view;
    eng::popups().enqueue(*popup, false);
}

bool SpecialOfferPopup::IsQueuedOrShown() {
    auto& open = eng::Context::current().service<SpecialOfferPopupRegistry>().open;
    return open && !open->node().destroyed();
}

void SpecialOfferPopup::load(const eng::Props& props) {
    _specialOffers = props.get<std::vector<std::string>>("designs", {});
    _defaultSecialOffer = props.get<std::string>("defaultDesign", "popups/special_offer/Default");
}

// Gives the first match in list order, or the default design. For an offer "Pack_A", the design
// "popups/x/Pack_A_Wide" is cut to "Pack_A_Wide", which matches, and the full path is returned.
std::string SpecialOfferPopup::designFor(const std::string& offerName) const {
    // A design is named after the offer it presents; its file name starts with the offer's.
    for (const auto& design : _specialOffers) {
        const auto slash = design.rfind('/');
        const std::string_view base = slash == std::string::npos ? design : std::string_view(design).substr(slash + 1);
        // Every string starts with an empty one, so without the first test a nameless offer would
        // take the first design in the list.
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
    if (design.empty() || !eng::templates().has(design)) {
        eng::logError("special offer popup: no design for {}", offer_->conf->name);
        return;
    }
    // The popup may be bound again, so the earlier design copy is removed before a new one is
    // placed under the same node.
    if (view_) view_->node().destroy();
    auto& copy = eng::templates().instantiate(design, node());
    copy.setName("Container");
    view_ = copy.component<SpecialOfferView>();
    if (!view_) {
        eng::logError("special offer popup: {} has no SpecialOfferView", design);
        return;
    }
    // The popup shows and hides the design's panel over its own dimmed overlay.
    if (auto* popup = node().component<eng::Popup>()) popup->setOverlayAndContainer(node().find("Overlay"), &copy);
    // Settled once per binding; it decides which of the two sale timers may close this popup and
    // rules out the reminder.
    nonpaying_ = system->nonpayingOfferEnabled() && offer_->conf == system->nonpayingOfferConf();
    view_->Init(offer_, this, from_);
}

void SpecialOfferPopup::onEnable() {
    closing_ = false;
    if (auto* buy = view_ ? view_->buyButton() : nullptr)
        connections_.push_back(buy->onClick.connect([this] { OnBuyButtonClicked(); }));
    if (auto* button = view_ ? view_->closeButton() : nullptr)
        connections_.push_back(button->onClick.connect([this] { OnClickClose(); }));
    // A tap beside the panel closes it too, once it is fully in.
    if (auto* popup = node().component<eng::Popup>()) {
        // Off until the show animation ends, so that a tap made while the panel is still coming in
        // does not dismiss it.
        popup->setHideOnOverlayClick(false);
        connections_.push_back(popup->showFinished.connect([this] {
            if (auto* p = node().component<eng::Popup>()) p->setHideOnOverlayClick(true);
        }));
    }
    connections_.push_back(
        signals::ShopBlockSpecialOfferTimerCompleteSignal::connect([this](const db::orm::QarnTimer&) {
            // Both offers can be on sale at once, so each popup reacts only to the timer of its
            // own offer.
            if (!nonpaying_) close("timeout");
        }));
    connections_.push_back(signals::NonpayingOfferTimerCompleteSignal::connect([this](const db::orm::QarnTimer&) {
        if (nonpaying_) close("timeout");
    }));
    connections_.push_back(signals::SpecialOfferPurchaseCompletedSignal::connect([this](const ShopOfferPtr& offer) {
        // Comparing pointers works because buyBundle announces the same object it was given. A
        // purchase of the same offer through another object does not close this popup.
        if (offer && offer == offer_) close("complete");
    }));
    // Taken away by a switch to the board before it was answered: the push is owed again.
    connections_.push_back(signals::SwitchToMergeSignal::connect([this] {
        // During a payment the popup stays open, and one opened from "merge_auto" is not closed by
        // the switch either.
        if (closing_ || busy_ || from_ == "merge_auto") return;
        signals::ShopSpecialOfferWasAbortedSignal::dispatch();
        close("close");
    }));
}

void SpecialOfferPopup::onDisable() {
    // Dropped first, so a disabled popup no longer reacts to signals; onEnable connects them
    // afresh.
    connections_.clear();
    if (reported_ || !offer_) return;
    reported_ = true;
    // Taken from the buttons pressed, not from the text given to close. A buy press outranks a
    // close press, and "outside" covers the rest, including a timeout or a switch to the board.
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
    _clickedCloseButton = true;
    close("close");
}

// busy_ blocks a second purchase until runBuy clears it after the payment, and the button is
// disabled for the same span.
void SpecialOfferPopup::OnBuyButtonClicked() {
    auto* system = currentShopSystem();
    if (busy_ || !system || !offer_) return;
    busy_ = true;
    _clickedBuyButton = true;
    playShopSound("common_Click_Sound");
    if (auto* buy = view_ ? view_->buyButton() : nullptr) buy->interactable = false;
    // The payment can outlive the popup, so the callback holds a handle and not a bare this.
    eng::Handle<SpecialOfferPopup> self(this);
    eng::spawn(runBuy(self, system, offer_, &busy_, [self](bool bought) {
        if (!self) return;
        // A cancelled or failed payment gives the button back.
        if (auto* buy = self->view_ ? self->view_->buyButton() : nullptr) buy->interactable = true;
        // Often the purchase signal has closed the popup already and this call does nothing. It
        // matters when the slot moved on during payment, since no special-offer purchase signal is
        // sent then.
        if (bought) self->close("complete");
    }));
}

void SpecialOfferPopup::close(const char* action) {
    if (closing_) return;
    closing_ = true;
    // Set before hiding, because onDisable reads it to leave out the reminder for an offer whose
    // time is over.
    if (std::string_view(action) == "timeout") timedOut_ = true;
    if (auto* popup = node().component<eng::Popup>()) eng::popups().hide(*popup, false);
}

}  // namespace quorbel::qarn::shop
