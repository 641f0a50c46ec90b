/*
 * Sells the shop's piggy bank through a popup and a map icon that never call each other except
 * through PiggyBankPopup::Show. Both read the bank afresh from the current shop system instead of
 * keeping a copy, so redraw and refresh can run at any time. A tap on the buy button goes through
 * buy to the runBuy coroutine, which comes back to the popup only if it still exists. The icon
 * combines signals with a half-second check, which also releases the prompt owed after the shop
 * closes.
 */
#include "shop/piggy_bank_popup.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/anim/particle_system.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/async/task.hpp"
#include "engine/core/log.hpp"
#include "engine/core/preferences.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "services/game_play_statistics.hpp"
#include "shop/piggy_bank_controller.hpp"
#include "shop/shop_popup.hpp"
#include "shop/shop_signals.hpp"
#include "shop/shop_system.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::shop {

namespace {

// Everything but the system and the busy flag is taken by value, because the coroutine outlives
// the call that started it. The busy pointer points into the popup, so it may be written only
// after the handle has been checked.
eng::Task<> runBuy(eng::Handle<PiggyBankPopup> popup, ShopSystem* system, ShopOfferPtr offer, bool* busy,
                   std::function<void(bool)> done) {
    const bool bought = co_await system->buyPiggyBank(std::move(offer));
    playShopSound(bought ? "common_AddingGems_Sound" : "common_EmptyGenerator_Sound");
    if (!popup) co_return;  // the purchase stands even when the popup went meanwhile
    *busy = false;
    // The busy flag is cleared first because the callback redraws, and redraw keeps the button off
    // while busy_ is set.
    done(bought);
}

// Full is tested first: a full bank gets its own message even when it can also be bought.
const char* stateText(const PiggyBankController& piggy) {
    if (piggy.IsFull()) return "label_piggybank_full";
    return piggy.ReadyToBuy() ? "label_piggybank_available" : "label_piggybak_notavailable";
}

}  // namespace

// Does nothing without an available bank, when the popup isn't registered, or when it is already
// the current one, which then keeps the origin it was opened with.
void PiggyBankPopup::Show(std::string from) {
    auto* system = currentShopSystem();
    if (!system || !system->IsPiggyBankActiveAndAvailable() || !eng::popups().has("PiggyBankPopup")) return;
    if (auto* current = eng::popups().current(); current && current->popupName() == "PiggyBankPopup") return;
    auto* popup = eng::popups().get("PiggyBankPopup");
    auto* view = popup ? popup->node().component<PiggyBankPopup>() : nullptr;
    if (!view) return;
    // Stored before the popup is queued, since close reports it with the statistics.
    view->from_ = std::move(from);
    eng::popups().enqueue(*popup, false);
}

void PiggyBankPopup::load(const eng::Props&) {
    buy_ = &eng::bindChild<eng::Button>(node(), "Container/Buy");
    close_ = &eng::bindChild<eng::Button>(node(), "Container/Close");
    count_ = &eng::bindChild<eng::Label>(node(), "Container/Bar/Count");
    message_ = &eng::bindChild<eng::Label>(node(), "Container/Message");
    price_ = &eng::bindChild<eng::Label>(node(), "Container/Buy/Label");
    fill_ = &eng::bindChild<eng::Image>(node(), "Container/Bar/Fill");
    eng::bindChild<eng::Label>(node(), "Container/Ribbon/Title").setText(shopText("label_PiggyBank"));
}

// closing_ is reset for each showing, but busy_ is not: a purchase still running from an earlier
// showing keeps the button off.
void PiggyBankPopup::onEnable() {
    closing_ = false;
    connections_.push_back(buy_->onClick.connect([this] { buy(); }));
    connections_.push_back(close_->onClick.connect([this] { close(false); }));
    connections_.push_back(signals::PiggyBankGemsCountChangedSignal::connect([this](std::int32_t) { redraw(); }));
    redraw();
}

void PiggyBankPopup::onDisable() {
    connections_.clear();
    bounce_.kill();
    // With the flag back at false, the redraw of the next showing sees a change for a buyable bank
    // and starts the bounce again.
    bouncing_ = false;
}

void PiggyBankPopup::redraw() {
    auto* system = currentShopSystem();
    if (!system) return;
    auto& piggy = system->piggyBank();
    // At least 1, so a target of zero can't cause a division by zero; the label still prints the
    // configured number. With 150 gems of 500 the bar fills to 0.3.
    const int target = std::max(1, piggy.GemsTarget());
    count_->setText(fmt::format("{} / {}", piggy.GetGemsCount(), piggy.GemsTarget()));
    fill_->fillAmount = static_cast<float>(piggy.GetGemsCount()) / static_cast<float>(target);
    message_->setText(shopText(stateText(piggy)));
    if (const auto offer = system->getActivePiggyBank(false)) price_->setText(priceText(*offer->conf, false));
    buy_->interactable = !busy_ && piggy.ReadyToBuy();
    showBuyable(piggy);
}

void PiggyBankPopup::showBuyable(const PiggyBankController& piggy) {
    // The minimum sits on the bar where its share of the capacity is; a full bank needs no mark.
    if (auto* marker = node().find("Container/Bar/MinMarker")) {
        const int target = std::max(1, piggy.GemsTarget());
        marker->setActive(!piggy.IsFull());
        if (auto* rect = marker->component<eng::RectTransform>()) {
            // With a minimum of 200 and a capacity of 800 the mark sits at 0.25 of the bar's
            // width. The clamp keeps it on the bar if the minimum exceeds the capacity.
            const float share = std::clamp(static_cast<float>(piggy.MinGemsTarget()) / target, 0.f, 1.f);
            rect->setAnchor({share, 0.5f});
        }
        eng::bindChild<eng::Label>(*marker, "Label").setText(fmt::format("{}", piggy.MinGemsTarget()));
    }
    const bool buyable = piggy.ReadyToBuy();
    if (auto* glow = node().find("Container/BuyGlow")) glow->setActive(buyable);
    // redraw runs on every gem count change, so the animation is touched only when the state
    // flips; otherwise each new gem would restart it.
    if (buyable != bouncing_) {
        bouncing_ = buyable;
        bounce_.kill();
        // Stopping the tween can leave the button between 1 and 1.07, so its size is put back by
        // hand.
        buy_->node().setScale({1.f, 1.f});
        // A buyable bank bounces its button to be noticed.
        if (buyable) {
            auto bounce = eng::tween::sequence();
            bounce.append(eng::tween::scale(buy_->node(), 1.07f, 0.35f).setEase(eng::Ease::OutQuad))
                .append(eng::tween::scale(buy_->node(), 1.f, 0.35f).setEase(eng::Ease::InQuad))
                .appendInterval(0.6f);
            // One round lasts 1.3 seconds: 0.35 up, 0.35 down and a 0.6 pause.
            bounce.setLoops(-1).link(buy_->node());
            bounce_ = bounce;
        }
    }
    // The first time a bank can be bought on this device, its button sparkles once.
    auto& prefs = eng::preferences();
    if (buyable && prefs.getInt("PiggyBuyFirstShow", 0) == 0) {
        // Written before the delay, so redraws during that second don't schedule a second sparkle.
        prefs.setInt("PiggyBuyFirstShow", 1);
        eng::Handle<PiggyBankPopup> self(this);
        eng::tween::delayedCall(1.f, [self] {
            if (!self) return;
            if (auto* sparkle = self->node().find("Container/BuyParticles")) {
                sparkle->setActive(true);
                if (auto* particles = sparkle->component<eng::ParticleSystem>()) particles->play();
            }
        });
    }
}

// busy_ is set before the coroutine starts and blocks a second purchase until the first has ended.
// The result redraws the popup either way, but only a successful purchase closes it.
void PiggyBankPopup::buy() {
    auto* system = currentShopSystem();
    if (busy_ || !system) return;
    auto offer = system->getActivePiggyBank(false);
    if (!offer) return;
    busy_ = true;
    buy_->interactable = false;
    eng::Handle<PiggyBankPopup> self(this);
    eng::spawn(runBuy(self, system, std::move(offer), &busy_, [self](bool bought) {
        if (!self) return;
        self->redraw();
        if (bought) self->close(true);
    }));
}

// closing_ lets only the first call of a showing through, so a tap and a finished purchase can't
// both report to the statistics.
void PiggyBankPopup::close(bool bought) {
    if (closing_) return;
    closing_ = true;
    if (auto* system = currentShopSystem())
        services::GamePlayStatistics::PiggyBankPopup("piggy_bank_01", bought, system->piggyBank().GetGemsCount(),
                                                     from_);
    if (auto* popup = node().component<eng::Popup>()) eng::popups().hide(*popup, false);
}

void PiggyBankIcon::load(const eng::Props&) { count_ = &eng::bindChild<eng::Label>(node(), "Content/Count"); }

void PiggyBankIcon::onCreate() {
    // The interface may be hidden while the shop is open: the close is heard all the same.
    shopClosed_ = signals::ShopHideSignal::connect([this](bool) { onShopClosed(); });
}

void PiggyBankIcon::onEnable() {
    connections_.push_back(
        eng::bindChild<eng::Button>(node(), "Content").onClick.connect([] { PiggyBankPopup::Show("meta_manual"); }));
    connections_.push_back(signals::PiggyBankGemsCountChangedSignal::connect([this](std::int32_t) { refresh(); }));
    connections_.push_back(
        signals::PiggyBankPurchaseCompletedSignal::connect([this](const ShopOfferPtr&) { refresh(); }));
    refresh();
}

void PiggyBankIcon::onDisable() { connections_.clear(); }

// The count starts at 1 in the header, so the first update checks at once. After that, checks are
// at least half a second apart.
void PiggyBankIcon::onUpdate(float dt) {
    sinceCheck_ += dt;
    if (sinceCheck_ < 0.5f) return;
    sinceCheck_ = 0;
    refresh();
    // An owed prompt waits until the shop has gone and nothing else is on screen.
    if (promptOwed_ && !eng::popups().current() && eng::popups().waitingInQueue() == 0) {
        // Dropped before the call, so an owed prompt gets a single attempt.
        promptOwed_ = false;
        PiggyBankPopup::Show("auto_shop");
    }
}

// Only notes that a prompt is owed; onUpdate shows it later. While the reminder pause runs,
// closing the shop again changes nothing, and a bank below its minimum doesn't start the pause.
void PiggyBankIcon::onShopClosed() {
    auto* system = currentShopSystem();
    if (!system || !system->getShopIsReady() || system->piggyBankReminderRuns()) return;
    auto& piggy = system->piggyBank();
    if (!piggy.currentPiggyBank() || !piggy.ReadyToBuy()) return;
    if (system->IsPiggyBankActiveAndAvailable()) promptOwed_ = true;
    eng::logInfo("piggy bank: shown on leaving the shop; next after {} s", piggy.currentPiggyBank()->timerToShow);
    system->startPiggyBankReminder(piggy.currentPiggyBank()->timerToShow);
}

void PiggyBankIcon::refresh() {
    auto* system = currentShopSystem();
    const bool on = system && system->getShopIsReady() && system->IsPiggyBankActiveAndAvailable();
    auto* content = node().find("Content");
    // Only the Content child is switched, not the icon's own node, so this component stays enabled
    // and a later check can bring the picture back.
    if (content && content->activeSelf() != on) content->setActive(on);
    if (on && count_) count_->setText(fmt::format("{}", system->piggyBank().GetGemsCount()));
}

}  // namespace quorbel::qarn::shop
