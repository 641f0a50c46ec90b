/*
 * Runs one energy offer from tap to payout. SetupView binds the offer, OnBuyButtonClicked starts
 * buyRoutine, and its result either refreshes the tile or plays the success effects and starts the
 * cool-down. Two flags turn taps away in turn: buying_ from the tap until the shop answers,
 * purchaseCooldownIsActive_ for a while after a success. For a resource chip the flight ends in
 * the callback from SetupView, which closes the popup.
 */
#include "shop/popups/energy_popup_offer_widget_view.hpp"

#include "core/app_info.hpp"
#include "core/visualisation_signals.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/async/task.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "shop/blocks/shop_popup.hpp"
#include "shop/popups/energy_popup.hpp"
#include "shop/shop_system.hpp"
#include "shop/workers/ads_manager.hpp"
#include "state/config/records.hpp"
#include "state/game_state.hpp"

namespace quorbel::qarn::shop {

void EnergyPopupOfferWidgetView::load(const eng::Props& props) {
    OfferView::load(props);
    purchaseCooldownInSeconds_ = props.get("purchaseCooldownInSeconds", purchaseCooldownInSeconds_);
}

// The popup and the callback are stored before the checks, so they are replaced even when the
// offer is then turned down.
void EnergyPopupOfferWidgetView::SetupView(EnergyPopup* popup, ShopOfferPtr offer, std::function<void()> callback) {
    _popup = popup;
    callbackAction_ = std::move(callback);
    if (!offer || !offer->conf) return;
    auto* system = currentShopSystem();
    // Without its stock row the view is left as it was.
    if (!system || !system->gameState || !system->gameState->getExistentConsumable(offer->conf->name)) return;
    // An advert offer is not switched on here, because its visibility depends on whether an advert
    // can be shown, which RefreshView works out.
    if (!offer->conf->AdsAble) node().setActive(true);
    OfferView::SetupView(std::move(offer));
}

// The base refresh runs first so that the advert rules below have the last word. Paid offers and
// consumable advert offers keep what the base gave them.
void EnergyPopupOfferWidgetView::RefreshView() {
    OfferView::RefreshView();
    if (!offerData_ || !offerData_->conf->AdsAble || offerData_->conf->isConsumable()) return;
    // The advert offer is in the popup only while an advert can pay for it.
    auto* system = currentShopSystem();
    const bool shown =
        system && system->adsAllowed() && system->adsManager && system->adsManager->isReady() && amountInBlock_ > 0;
    if (auto* group = node().component<eng::CanvasGroup>()) group->alpha = 1.f;
    if (buyButton_) buyButton_->node().setActive(true);
    node().setActive(shown);
}

void EnergyPopupOfferWidgetView::OnBuyButtonClicked() {
    if (purchaseCooldownIsActive_ || buying_ || !offerData_) return;
    if (offerData_->conf->costMoney > 0 || offerData_->conf->AdsAble) playShopSfx(SoundSystem::ShopSoundType::CLICK);
    if (auto* system = currentShopSystem()) system->SetLastBuyOfferClickedTransform(&node());
    // Set before the routine is spawned, so a second tap during the purchase stops at the check
    // above.
    buying_ = true;
    if (buyButton_) buyButton_->interactable = false;
    eng::spawn(buyRoutine(this, offerData_));
}

eng::Task<> EnergyPopupOfferWidgetView::buyRoutine(eng::Handle<EnergyPopupOfferWidgetView> self, ShopOfferPtr offer) {
    auto* system = currentShopSystem();
    if (!system) co_return;
    // The purchase finishes even when the popup went meanwhile; only the view's effects are skipped.
    const auto result = co_await system->buyOffer(offer, PurchaseLocation::energyPopup);
    // The view may have been destroyed while the shop was answering; from here on it is used only
    // through the tested handle.
    if (!self) co_return;
    self->buying_ = false;
    if (result.count <= 0) {
        playShopSfx(SoundSystem::ShopSoundType::CANT_BUY);
        self->RefreshView();
        co_return;
    }
    // The flag must be cleared before the flight starts: the flight's callback closes the popup,
    // whose hide step reads the flag to decide on the special offer.
    if (self->_popup) self->_popup->SetShouldShowSpecialOffer(false);
    self->PlaySuccessPurchaseAnimation();
    if (AppInfo::GetIsResourceChip(offer->conf->chipTextID))
        self->PlayResourceFlightAnimation(result.change);
    else if (offer->conf->AdsAble)
        playShopSfx(SoundSystem::ShopSoundType::ADS);
    else if (self->activePriceView_)
        playShopSfx(self->activePriceView_->buyButtonSound());
    // With the default of 1, taps are ignored for a further second after the purchase.
    eng::spawn(cooldown(self, self->purchaseCooldownInSeconds_));
}

eng::Task<> EnergyPopupOfferWidgetView::cooldown(eng::Handle<EnergyPopupOfferWidgetView> self, float seconds) {
    self->purchaseCooldownIsActive_ = true;
    co_await eng::delay(seconds);
    if (self) self->purchaseCooldownIsActive_ = false;
}

void EnergyPopupOfferWidgetView::PlayResourceFlightAnimation(const db::PlayerProfileDiff& change) {
    signals::gamestate::VisualisationInfo info;
    info.type = signals::gamestate::VisInfoType::popupAnimation;
    info.propTypeTextID = offerData_->conf->chipTextID;
    if (iconImage_)
        if (auto* rect = iconImage_->node().component<eng::RectTransform>()) {
            const auto centre = rect->worldRect().center();
            info.worldPos = glm::vec3(centre.x, centre.y, 0);
        }
    // The grant was committed without the profile refresh: the HUD counts it in when it lands.
    signals::RequestPlayerProfileChangeVisualisationSignal::dispatch(change, info);
    PlayResourceSound(change);
    // The callback comes last, once the start point has been read off the icon and the signal has
    // gone out.
    if (callbackAction_) callbackAction_();
}

}  // namespace quorbel::qarn::shop
