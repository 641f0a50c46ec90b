/*
 * Shows how full the piggy bank is, sells it and reports how each showing ended. ShowFor queues
 * one popup at a time and records it in a registry; Init stores the offer and redraw derives the
 * whole picture from the controller's current numbers. A press on buy only starts the purchase:
 * the popup hides when the completed signal names its own offer. A switch to the board hides it as
 * well and sends the aborted signal. In both cases onDisable sends the report, from the flags set
 * before it.
 */
#include "shop/popups/piggy_bank_popup.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "core/game_mode_selector.hpp"
#include "core/game_play_statistics.hpp"
#include "core/signals/app_signals.hpp"
#include "core/sound_system.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/async/task.hpp"
#include "engine/core/context.hpp"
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
#include "shop/blocks/shop_popup.hpp"
#include "shop/offers/piggy_bank_controller.hpp"
#include "shop/shop_signals.hpp"
#include "shop/shop_system.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::shop {

namespace {

constexpr const char* kAnalyticsId = "piggy_bank_01";

/// The popup that was queued or is on screen, while it lives.
struct PiggyBankPopupRegistry {
    eng::Handle<PiggyBankPopup> open;
};

// The result only picks the sound here. Hiding the popup and marking it as bought are left to the
// handler of PiggyBankPurchaseCompletedSignal in onEnable.
eng::Task<> runBuy(eng::Handle<PiggyBankPopup> popup, ShopSystem* system, ShopOfferPtr offer) {
    const bool bought = co_await system->buyPiggyBank(std::move(offer));
    playShopSfx(bought ? SoundSystem::ShopSoundType::GEMS : SoundSystem::ShopSoundType::CANT_BUY);
    (void)popup;  // the purchase stands even when the popup went meanwhile; the signal closes it
}

std::string describe(const PiggyBankController& piggy) {
    // Full is tested before ready, so a bank that is both shows the text for a full one.
    if (piggy.IsFull()) return shopText("label_piggybank_full");
    if (piggy.ReadyToBuy()) return shopText("label_piggybank_available");
    auto format = shopText("label_piggybak_notavailable");
    try {
        // The format text is only known at run time, so a malformed placeholder throws here
        // instead of failing the build.
        return fmt::format(fmt::runtime(format), piggy.MinGemsTarget());
    } catch (const fmt::format_error&) {
        return format;  // a text without its number still reads
    }
}

}  // namespace

void PiggyBankPopup::ShowFor(ShopOfferPtr offer, std::string from) {
    if (!offer || IsQueuedOrShown() || !eng::popups().has(className)) return;
    ShowWithQueue(false, [&](PiggyBankPopup& made) {
        // The popup is registered as soon as it is made, while it may still be waiting in the
        // queue, so that a second ShowFor stops at IsQueuedOrShown. The lambda holds the offer and
        // the origin by reference and therefore relies on being run before ShowFor returns.
        eng::Context::current().service<PiggyBankPopupRegistry>().open = &made;
        made.Init(std::move(offer), std::move(from));
    });
}

bool PiggyBankPopup::IsQueuedOrShown() {
    auto& open = eng::Context::current().service<PiggyBankPopupRegistry>().open;
    // A popup whose node is already marked destroyed no longer counts, even if its handle still
    // resolves.
    return open && !open->node().destroyed();
}

void PiggyBankPopup::load(const eng::Props& props) {
    BasePopup::load(props);
    buyButton_ = &eng::bindChild<eng::Button>(node(), "Container/Buy");
    currentGemsCountText_ = &eng::bindChild<eng::Label>(node(), "Container/Bar/Count");
    minTargetGemsCountText_ = &eng::bindChild<eng::Label>(node(), "Container/Bar/MinMarker/Label");
    targetGemsCountText_ = &eng::bindChild<eng::Label>(node(), "Container/Bar/MaxMarker/Label");
    descriptionText_ = &eng::bindChild<eng::Label>(node(), "Container/Message");
    buyButtonPriceLabel_ = &eng::bindChild<eng::Label>(node(), "Container/Buy/Label");
    piggyBankProgressBar_ = &eng::bindChild<eng::Image>(node(), "Container/Bar/Fill");
    // The nodes looked up with find may be absent from the layout; redraw tests each one before
    // using it.
    currentGemsCountRect_ = node().find("Container/Bar/MinMarker");
    maxGemsCountRect_ = node().find("Container/Bar/MaxMarker");
    glow_ = node().find("Container/BuyGlow");
    buyButtonParticle_ = node().find("Container/BuyParticles");
    animator_ = buyButton_->node().component<eng::Animator>();
    eng::bindChild<eng::Label>(node(), "Container/Ribbon/Title").setText(shopText("label_PiggyBank"));
}

void PiggyBankPopup::Init(ShopOfferPtr shopOffer, std::string gpsOpenedFrom) {
    _shopOffer = std::move(shopOffer);
    _openedFrom = std::move(gpsOpenedFrom);
    clickedCloseButton_ = false;
    busy_ = false;
    // Comes last because redraw reads the offer for the price and busy_ for the button.
    redraw();
}

void PiggyBankPopup::redraw() {
    auto* system = currentShopSystem();
    if (!system) return;
    const auto& piggy = system->piggyBank();
    // Raising the capacity to at least 1 keeps the two divisions below from dividing by zero; the
    // capacity label prints the unraised value.
    const int g = piggy.GetGemsCount(), min = piggy.MinGemsTarget(), max = std::max(1, piggy.GemsTarget());
    if (_shopOffer && _shopOffer->conf) buyButtonPriceLabel_->setText(priceText(*_shopOffer->conf, false));
    descriptionText_->setText(describe(piggy));
    const bool buyable = piggy.ReadyToBuy();
    buyButton_->node().setActive(buyable);
    buyButton_->interactable = buyable && !busy_;
    // The minimum's marker is only of use until the minimum is reached, so it gives way when the
    // buy button appears.
    if (currentGemsCountRect_) currentGemsCountRect_->setActive(!buyable);
    if (maxGemsCountRect_) maxGemsCountRect_->setActive(!piggy.IsFull());
    if (glow_) glow_->setActive(buyable);
    if (buyable && animator_) animator_->setBool("BounceOn", true);
    // The first time a piggy bank can be bought on this device, its button sparkles once.
    if (buyable && eng::preferences().getInt("PiggyBuyFirstShow", 0) == 0) {
        // The preference is written before the one second delay, so a popup closed within that
        // second has still used up its first showing.
        eng::preferences().setInt("PiggyBuyFirstShow", 1);
        eng::Handle<PiggyBankPopup> self(this);
        eng::tween::delayedCall(1.f, [self] {
            // The delayed call can outlive the popup, hence the handle instead of a plain this.
            if (!self || !self->buyButtonParticle_) return;
            self->buyButtonParticle_->setActive(true);
            if (auto* particles = self->buyButtonParticle_->component<eng::ParticleSystem>()) particles->play();
        });
    }
    currentGemsCountText_->setText(fmt::format("{}", g));
    minTargetGemsCountText_->setText(fmt::format("{}", min));
    targetGemsCountText_->setText(fmt::format("{}", piggy.GemsTarget()));
    // With 150 gems and a capacity of 500 the bar fills to 0.3; 600 gems would give 1.2 and are
    // held at 1. The casts matter, as whole-number division would give 0 for 150.
    piggyBankProgressBar_->fillAmount = std::clamp(static_cast<float>(g) / static_cast<float>(max), 0.f, 1.f);
    // The minimum's marker sits where the minimum's share of the capacity is.
    if (currentGemsCountRect_)
        if (auto* rect = currentGemsCountRect_->component<eng::RectTransform>())
            rect->setAnchor({std::clamp(static_cast<float>(min) / static_cast<float>(max), 0.f, 1.f), 0.5f});
}

void PiggyBankPopup::onEnable() {
    BasePopup::onEnable();
    _purchased = false;
    connections_.push_back(buyButton_->onClick.connect([this] { OnBuyButtonClicked(); }));
    connections_.push_back(signals::PiggyBankPurchaseCompletedSignal::connect([this](const ShopOfferPtr& offer) {
        // The signal may concern a different offer; only the very object this popup was given
        // counts.
        if (!offer || offer != _shopOffer) return;
        // Set before the hide begins, because onDisable puts this flag in the report.
        _purchased = true;
        PlayHideAnimation();
    }));
    // Kept apart from connections_: onDisable clears those, while this one lasts until onDestroy.
    // A signal that arrives while the popup is inactive ends at the check in hideWithDelay.
    switched_ = signals::SwitchToMergeSignal::connect([this] { eng::spawn(hideWithDelay(this)); });
    // A popup enabled in the middle of a switch may have missed the signal, so the hide is started
    // directly.
    if (GameModeSelector::IsModeSwitchingInProgress()) eng::spawn(hideWithDelay(this));
}

void PiggyBankPopup::onDisable() {
    BasePopup::onDisable();
    connections_.clear();
    // The gems are counted at the moment the popup goes, and as 0 when there is no shop system.
    const int gems = currentShopSystem() ? currentShopSystem()->piggyBank().GetGemsCount() : 0;
    services::GamePlayStatistics::PiggyBankPopup(kAnalyticsId, _purchased, gems, _openedFrom);
    eng::logInfo("id: {},from: {},buy: {},gems_count: {}", kAnalyticsId, _openedFrom, _purchased ? "True" : "False",
                 gems);
}

void PiggyBankPopup::onDestroy() {
    BasePopup::onDestroy();
    switched_.reset();
    auto& open = eng::Context::current().service<PiggyBankPopupRegistry>().open;
    // The entry is cleared only while it still points here, so a popup registered later is not
    // forgotten when this one is destroyed.
    if (open.get() == this) open = nullptr;
}

eng::Task<> PiggyBankPopup::hideWithDelay(eng::Handle<PiggyBankPopup> self) {
    co_await eng::nextFrame();
    // A frame has passed, so the popup may be gone or inactive; then neither the hide nor the
    // aborted signal follows.
    if (!self || !self->node().activeInHierarchy()) co_return;
    self->Hide();
    signals::ShopPiggyBankWasAbortedSignal::dispatch();
}

void PiggyBankPopup::OnClickClose() {
    clickedCloseButton_ = true;
    BasePopup::OnClickClose();
}

void PiggyBankPopup::OnBuyButtonClicked() {
    auto* system = currentShopSystem();
    SoundSystem::PlaySound("common_Click_Sound");
    if (busy_ || !system || !_shopOffer) return;
    // Set before the purchase is spawned, so a second press returns above; redraw reads it too and
    // keeps the button inert if it runs meanwhile.
    busy_ = true;
    buyButton_->interactable = false;
    eng::spawn(runBuy(this, system, _shopOffer));
}

}  // namespace quorbel::qarn::shop
