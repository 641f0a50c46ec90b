/*
 * Puts the shop's first energy block on screen and decides, once the popup has gone, whether a
 * special offer follows. ShowForEnergyBlock finds the block and hands it to Init, which spreads
 * its offers over the popup's views and gives each view the popup's close as its callback. One
 * flag, _shouldShowSpecialOffer, ties the steps together: it starts true, Init clears it for a tap
 * made with enough energy in hand, an offer view clears it after a purchase, and
 * OnHideAnimationFinished reads it last.
 */
#include "shop/popups/energy_popup.hpp"

#include <fmt/format.h>

#include "core/app_info.hpp"
#include "core/popups/tutorial_popup_close_blocker.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "shop/blocks/shop_popup.hpp"
#include "shop/popups/energy_popup_offer_widget_view.hpp"
#include "shop/popups/special_offer_popup.hpp"
#include "shop/shop_system.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::shop {

namespace {

constexpr int kOfferViews = 2;

}  // namespace

bool EnergyPopup::ShowForEnergyBlock(bool openedByTap) {
    auto* system = currentShopSystem();
    if (!system || !system->getShopIsReady() || !eng::popups().has("EnergyPopup")) return false;
    ShopBlockPtr energy;
    for (const auto& block : system->getAvailableShopBlocks()) {
        if (block->conf->blockType != BlockType::ENERGY) continue;
        energy = block;  // the first in the shop's order
        break;
    }
    if (!energy || energy->offers.empty()) return false;
    EnergyPopup* view = nullptr;
    // A popup on screen that is already an EnergyPopup is bound again; Show runs only when there
    // is none.
    if (auto* current = eng::popups().current()) view = current->node().component<EnergyPopup>();
    if (!view) view = Show(true, false);
    if (!view) return false;
    view->Init(std::move(energy), openedByTap);
    return true;
}

void EnergyPopup::load(const eng::Props& props) {
    BasePopup::load(props);
    energyValueToShowSOOnHide_ = props.get<int>("energyValueToShowSOOnHide", 50);
    onShowClickDelay_ = props.get("onShowClickDelay", onShowClickDelay_);
    eng::bindChild<eng::Label>(node(), "Container/Ribbon/Title").setText(shopText("label_Energy"));
}

void EnergyPopup::Init(ShopBlockPtr block, bool openedByTap) {
    if (!block) return;
    _shopBlock = std::move(block);
    _openedByClickOnWidget = openedByTap;
    // Only a tap can rule the special offer out here: with a threshold of 50, a tap at 51 energy
    // clears the flag, while one at 50 leaves it as it was.
    if (openedByTap && AppInfo::GetCurrentEnergy() > energyValueToShowSOOnHide_) _shouldShowSpecialOffer = false;
    eng::Handle<EnergyPopup> self(this);
    for (int i = 0; i < kOfferViews; ++i) {
        auto* node = this->node().find(fmt::format("Container/Offer{}", i));
        auto* view = node ? node->component<EnergyPopupOfferWidgetView>() : nullptr;
        if (!view) continue;
        // A block with one offer leaves Offer1 switched off, and offers from the third on get no
        // view.
        if (i >= static_cast<int>(_shopBlock->offers.size())) {
            node->setActive(false);
            continue;
        }
        view->SetupView(this, _shopBlock->offers[static_cast<std::size_t>(i)],
                        eng::whileAlive(self, &EnergyPopup::close));
    }
}

void EnergyPopup::OnShowAnimationFinished() { eng::spawn(allowOverlayCloseLater(this, onShowClickDelay_)); }

// A tap that lands beside the popup just as it opens does not close it.
eng::Task<> EnergyPopup::allowOverlayCloseLater(eng::Handle<EnergyPopup> self, float seconds) {
    co_await eng::delay(seconds);
    // The popup may have gone during the wait, so the handle is tested before it is used.
    if (!self) co_return;
    // The base step knows the tutorial's hold on the overlay.
    self->BasePopup::OnShowAnimationFinished();
}

void EnergyPopup::close() { PlayHideAnimation(); }

void EnergyPopup::OnHideAnimationFinished() {
    // Leaving without a purchase, short of energy, leads on to the special offer on sale.
    auto* system = currentShopSystem();
    // With the shop itself on screen the special offer is not brought up.
    if (!_shouldShowSpecialOffer || !system || ShopPopup::visible()) return;
    if (auto offer = system->getActiveSpecialOffer(false); offer && system->IsSpecialOfferActiveAndAvailable())
        SpecialOfferPopup::ShowFor(std::move(offer),
                                   _openedByClickOnWidget ? GPS_SO_MERGE_MANUAL_STRING : GPS_SO_MERGE_AUTO_STRING);
}

}  // namespace quorbel::qarn::shop
