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
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "services/game_play_statistics.hpp"
#include "shop/offer_widget.hpp"
#include "shop/price_format.hpp"
#include "shop/shop_popup.hpp"
#include "shop/shop_signals.hpp"
#include "shop/shop_system.hpp"
#include "state/config/records.hpp"
#include "state/game_state.hpp"

namespace quorbel::qarn::shop {

namespace {

struct SpecialOfferPopupRegistry {
    eng::Handle<SpecialOfferPopup> open;
};

eng::Task<> runBuy(eng::Handle<SpecialOfferPopup> popup, ShopSystem* system, ShopOfferPtr offer, bool* busy,
                   std::function<void(bool)> done) {
    const bool bought = co_await system->buySpecialOffer(std::move(offer));
    playShopSound(bought ? "common_AddingGems_Sound" : "common_EmptyGenerator_Sound");
    // The purchase stands even when the popup went meanwhile.
    if (!popup) co_return;
    *busy = false;
    done(bought);
}

}  // namespace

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

void SpecialOfferPopup::load(const eng::Props&) {
    buy_ = &eng::bindChild<eng::Button>(node(), "Container/Buy");
    close_ = &eng::bindChild<eng::Button>(node(), "Container/Close");
    timer_ = &eng::bindChild<eng::Label>(node(), "Container/Timer");
}

void SpecialOfferPopup::bind(ShopOfferPtr offer, std::string from) {
    offer_ = std::move(offer);
    from_ = std::move(from);
    auto* system = currentShopSystem();
    if (!system || !offer_) return;
    const auto& name = offer_->conf->name;
    eng::bindChild<eng::Label>(node(), "Container/Ribbon/Title").setText(shopText(name + "_name"));
    const auto bundle = system->specialOfferBundle(name);
    for (int i = 0; i < 3; ++i) {
        auto& chip = *node().find(fmt::format("Container/Chip{}", i));
        const bool has = i < static_cast<int>(bundle.size());
        chip.setActive(has);
        if (!has) continue;
        const auto& part = bundle[static_cast<std::size_t>(i)];
        if (auto* widget = chip.component<OfferWidget>()) widget->Init(part.chip, part.amount);
    }
    const auto* so = system->GetSpecialOfferConfigByOfferID(name);
    // A discount of 100 % or more has no old price to show.
    const int discount = so ? so->discountAmount : 0;
    const bool discounted = discount > 0 && discount < 100;
    node().find("Container/Discount")->setActive(discounted);
    eng::bindChild<eng::Label>(node(), "Container/Discount/Label").setText(fmt::format("-{}%", discount));
    auto& old = eng::bindChild<eng::Label>(node(), "Container/OldPrice");
    old.node().setActive(discounted && offer_->conf->costMoney > 0);
    if (discounted) {
        // In single precision, as the store's prices are kept, and to the cent; printed as the price is.
        const float before = offer_->conf->costMoney / ((100.f - static_cast<float>(discount)) / 100.f);
        old.setText(localizedMoneyPrice(std::round(before * 100.f) / 100.f, offer_->conf->isoCurrencyCode));
    }
    eng::bindChild<eng::Label>(node(), "Container/Buy/Label").setText(priceText(*offer_->conf, false));
    nonpaying_ = system->nonpayingOfferEnabled() && offer_->conf == system->nonpayingOfferConf();
    // The welcome offer for players who never paid has a look of its own.
    if (auto* ribbon = node().find("Container/Ribbon"))
        if (auto* image = ribbon->component<eng::Image>())
            image->color = nonpaying_ ? eng::Color::hex(0x9FE8FF) : eng::Color::white();
    if (const auto left = nonpaying_ ? system->nonpayingOfferSecondsLeft() : system->specialOfferSecondsLeft())
        showTime(*left);
}

void SpecialOfferPopup::onEnable() {
    closing_ = false;
    connections_.push_back(buy_->onClick.connect([this] { buy(); }));
    connections_.push_back(close_->onClick.connect([this] {
        _clickedCloseButton = true;
        close("close");
    }));
    // A tap beside the panel closes it too, once it is fully in.
    if (auto* popup = node().component<eng::Popup>()) {
        popup->setHideOnOverlayClick(false);
        connections_.push_back(popup->showFinished.connect([this] {
            if (auto* p = node().component<eng::Popup>()) p->setHideOnOverlayClick(true);
        }));
    }
    connections_.push_back(signals::SpecialOfferTimerTickSignal::connect([this](const db::orm::QarnTimer& t) {
        if (!nonpaying_) showTime(t.getRemainingSecs());
    }));
    connections_.push_back(signals::NonpayingOfferTimerTickSignal::connect([this](const db::orm::QarnTimer& t) {
        if (nonpaying_) showTime(t.getRemainingSecs());
    }));
    connections_.push_back(
        signals::ShopBlockSpecialOfferTimerCompleteSignal::connect([this](const db::orm::QarnTimer&) {
            if (!nonpaying_) close("timeout");
        }));
    connections_.push_back(signals::NonpayingOfferTimerCompleteSignal::connect([this](const db::orm::QarnTimer&) {
        if (nonpaying_) close("timeout");
    }));
    connections_.push_back(signals::SpecialOfferPurchaseCompletedSignal::connect([this](const ShopOfferPtr& offer) {
        if (offer && offer == offer_) close("complete");
    }));
    // Taken away by a switch to the board before it was answered: the push is owed again.
    connections_.push_back(signals::SwitchToMergeSignal::connect([this] {
        if (closing_ || busy_ || from_ == "merge_auto") return;
        signals::ShopSpecialOfferWasAbortedSignal::dispatch();
        close("close");
    }));
}

void SpecialOfferPopup::onDisable() {
    connections_.clear();
    if (reported_ || !offer_) return;
    reported_ = true;
    const char* action = _clickedBuyButton ? "complete" : _clickedCloseButton ? "close" : "outside";
    // Declined, by its button or beside it: brought back once more after a while, if still on sale.
    if (auto* system = currentShopSystem();
        system && !nonpaying_ && !_clickedBuyButton && !timedOut_ && system->timeSystem &&
        system->timeSystem->getTimersByConsumerTypeName(ShopSystem::kSpecialOfferReminderTimer).empty())
        system->startTimerOfKind(ShopSystem::kSpecialOfferReminderTimer);
    services::GamePlayStatistics::SpecialOfferPopup(offer_->conf->name, action, from_);
    eng::logInfo("gps_dlg_offer: {}, {}, {}", offer_->conf->name, action, from_);
}

void SpecialOfferPopup::showTime(std::int32_t seconds) {
    if (timer_) timer_->setText(util::fmtTimeInSecondsWithHours(seconds));
}

void SpecialOfferPopup::buy() {
    auto* system = currentShopSystem();
    if (busy_ || !system || !offer_) return;
    busy_ = true;
    _clickedBuyButton = true;
    buy_->interactable = false;
    eng::Handle<SpecialOfferPopup> self(this);
    eng::spawn(runBuy(self, system, offer_, &busy_, [self](bool bought) {
        if (!self) return;
        self->buy_->interactable = true;
        if (bought) self->close("complete");
    }));
}

void SpecialOfferPopup::close(const char* action) {
    if (closing_) return;
    closing_ = true;
    if (std::string_view(action) == "timeout") timedOut_ = true;
    if (auto* popup = node().component<eng::Popup>()) eng::popups().hide(*popup, false);
}

}  // namespace quorbel::qarn::shop
