/*
 * Offers an order's coins a second time in return for watching an ad. Offer shows or queues the
 * popup and Init gives it the order; a tap then starts watch, which requests the coins if the ad
 * was rewarded and hides the popup. The statistics go out on disabling, so gpsAction_ has to be
 * set before Hide.
 */
#include "shop/popups/double_coins_popup.hpp"

#include "core/app/app.hpp"
#include "core/game_play_statistics.hpp"
#include "core/sound_system.hpp"
#include "core/visualisation_signals.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "shop/popups/piggy_bank_popup.hpp"
#include "shop/workers/ads_manager.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::shop {

DoubleCoinsPopup* DoubleCoinsPopup::Offer(const db::propSO::Task& order) {
    // Hiding the piggy bank would close it for good and report it declined, a choice the player
    // never made.
    if (PiggyBankPopup::IsQueuedOrShown())
        return ShowWithQueue(false, [&](DoubleCoinsPopup& made) { made.Init(order); });
    auto* popup = Show(true, false);
    if (popup) popup->Init(order);
    return popup;
}

void DoubleCoinsPopup::load(const eng::Props& props) {
    BasePopup::load(props);
    adsButton_ = &eng::bindChild<eng::Button>(node(), "Container/AdsButton");
    coinsImage_ = &eng::bindChild<eng::Image>(node(), "Container/Coins");
    amount_ = &eng::bindChild<eng::Label>(node(), "Container/Amount");
}

void DoubleCoinsPopup::onEnable() {
    BasePopup::onEnable();
    if (auto* b = adsButton_.get()) click_ = b->onClick.connect([this] { AdsButtonClickHandler(); });
}

void DoubleCoinsPopup::onDisable() {
    BasePopup::onDisable();
    click_ = {};
    if (order_) services::GamePlayStatistics::AdsOrderDoubleCoins(order_->name, order_->rewardCoins, gpsAction_);
}

// Keeps a pointer to the order, not a copy, so the order must live until the popup is disabled.
// The action starts as a plain close, which is what gets reported unless watch replaces it.
void DoubleCoinsPopup::Init(const db::propSO::Task& order) {
    order_ = &order;
    gpsAction_ = GPS_CLOSE_STRING;
    if (auto* a = amount_.get()) a->setText("+" + std::to_string(order.rewardCoins));
    if (auto* b = adsButton_.get()) b->interactable = true;
}

void DoubleCoinsPopup::AdsButtonClickHandler() {
    if (!order_) {
        Hide();
        return;
    }
    SoundSystem::PlaySound("common_Click_Sound");
    // Switched off at once so a second tap can't start another ad; Init switches it on again.
    if (auto* b = adsButton_.get()) b->interactable = false;
    startRoutine(watch(this));
}

eng::Task<> DoubleCoinsPopup::watch(eng::Handle<DoubleCoinsPopup> self) {
    auto* app = App::I();
    auto* ads = app ? app->adsManager.get() : nullptr;
    // Without an ads manager the condition stops early and counts as not rewarded.
    const bool rewarded = ads && co_await ads->showADAsync(AdsPlacement::ads_double_order_coins);
    // The popup may go while the ad runs, so the pointer is fetched only after the wait.
    auto* popup = self.get();
    if (!popup) co_return;
    if (rewarded && popup->order_) {
        db::PlayerProfileDiff change;
        change.coins = popup->order_->rewardCoins;
        popup->PlayResourceFlightAnimation(change);
        services::GamePlayStatistics::BalanceGet(services::BalanceType::coins, change.coins, "ads_double_reward");
    }
    popup->gpsAction_ = GPS_COMPLETE_STRING;
    popup->Hide();
}

// Requests the coins themselves as well as their flight, so it must run once per reward. The
// flight starts at the centre of the coin picture; without one, worldPos keeps its default.
void DoubleCoinsPopup::PlayResourceFlightAnimation(const db::PlayerProfileDiff& change) {
    signals::RequestPlayerProfileChangeSignal::dispatch(change, false);
    signals::gamestate::VisualisationInfo info;
    info.type = signals::gamestate::VisInfoType::popupAnimation;
    if (auto* image = coinsImage_.get())
        if (auto* rect = image->node().component<eng::RectTransform>()) {
            const auto centre = rect->worldRect().center();
            info.worldPos = glm::vec3(centre.x, centre.y, 0);
        }
    signals::RequestPlayerProfileChangeVisualisationSignal::dispatch(change, info);
}

}  // namespace quorbel::qarn::shop
