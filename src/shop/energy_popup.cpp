/*
 * Shows the shop's energy offers, runs one purchase at a time and decides on closing whether to
 * lead on to the special offer. Show finds the energy block and hands it to Init, which binds the
 * offers to their views; a tap goes through buy to the runPurchase coroutine, which reports back
 * to the popup. Meanwhile busy_ blocks further purchases, and shouldShowSpecialOffer_ carries the
 * decision from Init or a paid purchase to close.
 */
#include "shop/energy_popup.hpp"

#include <fmt/format.h>

#include "core/app_info.hpp"
#include "core/visualisation_signals.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/async/task.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "shop/shop_popup.hpp"
#include "shop/shop_signals.hpp"
#include "shop/shop_system.hpp"
#include "shop/special_offer_popup.hpp"

namespace quorbel::qarn::shop {

namespace {

// Init looks for the views Offer0 and Offer1; a third offer in the block would not be shown.
constexpr int kOfferViews = 2;

// The busy pointer leads into the popup, so it may be written only after the handle has shown that
// the popup still exists.
eng::Task<> runPurchase(eng::Handle<EnergyPopup> popup, ShopSystem* system, ShopOfferPtr offer, bool* busy,
                        std::function<void(const BuyResult&)> done) {
    const auto result = co_await system->buyOffer(offer, PurchaseLocation::energyPopup);
    playShopSound(purchaseSound(result));
    if (!popup) co_return;  // the grant stands even when the popup went meanwhile
    *busy = false;
    // Runs after busy is cleared: a refused purchase binds the offers again, and their buttons
    // become interactable only while busy_ is false.
    done(result);
}

}  // namespace

bool EnergyPopup::Show(bool openedByTap) {
    auto* system = currentShopSystem();
    if (!system || !system->getShopIsReady() || !eng::popups().has("EnergyPopup")) return false;
    ShopBlockPtr energy;
    // The search runs to the end, so of two energy blocks the later one is taken.
    for (const auto& block : system->getAvailableShopBlocks())
        if (block->conf->blockType == BlockType::ENERGY) energy = block;
    if (!energy || energy->offers.empty()) return false;
    auto* popup = eng::popups().showIfNotShown("EnergyPopup", false);
    auto* view = popup ? popup->node().component<EnergyPopup>() : nullptr;
    if (!view) return false;
    view->Init(std::move(energy), openedByTap);
    return true;
}

void EnergyPopup::load(const eng::Props& props) {
    energyValueToShowSOOnHide_ = props.get<int>("energyValueToShowSOOnHide", 50);
    close_ = &eng::bindChild<eng::Button>(node(), "Container/Close");
    eng::bindChild<eng::Label>(node(), "Container/Ribbon/Title").setText(shopText("label_Energy"));
}

void EnergyPopup::Init(ShopBlockPtr block, bool openedByTap) {
    if (!block) return;
    block_ = std::move(block);
    openedByTap_ = openedByTap;
    // With the threshold at 50, a tap at 51 energy drops the follow-up offer and a tap at 50 keeps
    // it. A popup not opened by a tap keeps it at any energy.
    if (openedByTap && AppInfo::GetCurrentEnergy() > energyValueToShowSOOnHide_) shouldShowSpecialOffer_ = false;
    for (int i = 0; i < kOfferViews; ++i) {
        auto* view = node().find(fmt::format("Container/Offer{}", i));
        if (!view) continue;
        const bool has = i < static_cast<int>(block_->offers.size());
        view->setActive(has);
        if (has) bindOffer(*view, block_->offers[static_cast<std::size_t>(i)]);
    }
}

void EnergyPopup::bindOffer(eng::Node& view, const ShopOfferPtr& offer) {
    const auto& conf = *offer->conf;
    eng::bindChild<eng::Label>(view, "Amount").setText(fmt::format("x{}", conf.chipAmount));
    // NOLINTBEGIN(bugprone-unchecked-optional-access): each row is checked first, on the same offer
    const bool onSale = offer->state && offer->state->isOnSale;
    auto* system = currentShopSystem();
    // Concerns advert offers only. A missing shop system or offer state counts as no advert left,
    // so the button reads out of stock and cannot be pressed.
    const bool advertGone = conf.AdsAble && (!(system && system->adsAllowed()) || !offer->state ||
                                             offer->state->amountAvailableForAds <= 0);
    // NOLINTEND(bugprone-unchecked-optional-access)
    eng::bindChild<eng::Label>(view, "Buy/Label")
        .setText(advertGone ? shopText("label_OutOfStock") : priceText(conf, onSale));
    const int gems = onSale ? conf.costGemsOnSale : conf.costGems;
    view.find("Buy/Gem")->setActive(!conf.AdsAble && conf.costMoney <= 0 && gems > 0);
    view.find("Buy/Advert")->setActive(conf.AdsAble && !advertGone);
    auto& button = eng::bindChild<eng::Button>(view, "Buy");
    button.interactable = !busy_ && !advertGone;
    // Keyed by the view, so binding the same view again replaces its connection instead of adding
    // a second purchase per tap.
    clicks_[&view] = button.onClick.connect([this, offer] { buy(offer); });
}

void EnergyPopup::onEnable() {
    // Without this reset a popup shown again after a close could not be closed.
    closing_ = false;
    connections_.push_back(close_->onClick.connect([this] { close(); }));
}

void EnergyPopup::onDisable() {
    connections_.clear();
    clicks_.clear();
}

void EnergyPopup::buy(ShopOfferPtr offer) {
    auto* system = currentShopSystem();
    if (busy_ || !system) return;
    busy_ = true;
    eng::Handle<EnergyPopup> self(this);
    eng::spawn(runPurchase(self, system, std::move(offer), &busy_, [self](const BuyResult& result) {
        if (!self) return;
        if (result.count <= 0) {
            // Refused or not paid: the popup stays with its offers as they are now.
            self->Init(self->block_, self->openedByTap_);
            return;
        }
        if (result.change.energy > 0) {
            signals::gamestate::VisualisationInfo info;
            info.type = signals::gamestate::VisInfoType::shopAnimation;
            info.worldPos = glm::vec3(270, 480, 0);
            signals::RequestPlayerProfileChangeVisualisationSignal::dispatch(result.change, info);
        }
        // Must come before close, which reads it: a player who has just bought is not led on to
        // the special offer.
        self->shouldShowSpecialOffer_ = false;
        self->close();
    }));
}

void EnergyPopup::close() {
    if (closing_) return;
    closing_ = true;
    auto* popup = node().component<eng::Popup>();
    if (popup) eng::popups().hide(*popup, false);
    // Leaving without a purchase, short of energy, leads on to the special offer on sale.
    auto* system = currentShopSystem();
    if (!shouldShowSpecialOffer_ || !system || ShopPopup::visible()) return;
    if (auto offer = system->getActiveSpecialOffer(false); offer && system->IsSpecialOfferActiveAndAvailable())
        SpecialOfferPopup::ShowFor(std::move(offer), openedByTap_ ? "merge_manual" : "merge_auto");
}

}  // namespace quorbel::qarn::shop
