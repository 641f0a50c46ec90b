/*
 * Fills the shop cells that need more than a grid of tiles. A binding enters through SetupView,
 * where ShopCellView stores the block in data_ before the extras are updated from it. Nodes and
 * labels are looked up in load and may be absent from a template, so their handles are tested
 * before use. onEnable makes the button and signal connections and onDisable drops them. Taps
 * leave as signals, except the piggy bank's, which runs its purchase in a coroutine.
 */
#include "shop/blocks/shop_block_views.hpp"

#include <fmt/format.h>

#include "core/app_info.hpp"
#include "core/util/util.hpp"
#include "engine/anim/animator.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "events/special_event_signals.hpp"
#include "shop/blocks/offer_view.hpp"
#include "shop/blocks/shop_popup.hpp"
#include "shop/offers/piggy_bank_controller.hpp"
#include "shop/price_format.hpp"
#include "shop/shop_signals.hpp"
#include "shop/shop_system.hpp"
#include "state/config/records.hpp"
#include "state/game_state.hpp"

namespace quorbel::qarn::shop {

void BoxesBlockView::RequestRefreshBlockOnClick() { signals::AskToRefreshBoxesBlockSignal::dispatch(true); }

void DailyDealsBlockView::RequestRefreshBlockOnClick() { signals::AskToRefreshDailyDealsBlockSignal::dispatch(true); }

// ---- blocks restocked for an advert

void AdsRefreshableBlockView::load(const eng::Props& props) {
    ShopCellView::load(props);
    refreshForAdsGO_ = node().find("Header/Refresh");
}

BlockType AdsRefreshableBlockView::ownKind() const {
    return data_ && data_->conf ? data_->conf->blockType : BlockType::OTHER;
}

void AdsRefreshableBlockView::onEnable() {
    if (auto* button = refreshForAdsGO_ ? refreshForAdsGO_->component<eng::Button>() : nullptr)
        click_ = button->onClick.connect([this] { RequestRefreshBlockOnShowForAdsClicked(); });
    refreshed_ = signals::ShopBlockForAdsRefreshedSignal::connect([this](BlockType kind) {
        if (kind == ownKind()) RefreshAdsView();
    });
}

void AdsRefreshableBlockView::onDisable() {
    click_ = {};
    refreshed_ = {};
}

void AdsRefreshableBlockView::SetupView(ShopBlockPtr block, int index) {
    ShopCellView::SetupView(std::move(block), index);
    // The block was moved into the base call, so this must come after it, when ownKind can read
    // the new data_.
    RefreshAdsView();
}

// Without a shop system the count is 0, which hides the button.
void AdsRefreshableBlockView::RefreshAdsView() {
    if (!refreshForAdsGO_) return;
    auto* system = currentShopSystem();
    const int left = system ? system->getRefreshForAdsAvailable(ownKind()) : 0;
    refreshForAdsGO_->setActive(left > 0);
    if (auto* count = refreshForAdsGO_->find("Count"))
        if (auto* label = count->component<eng::Label>()) label->setText(fmt::format("{}", left));
}

void AdsRefreshableBlockView::RequestRefreshBlockOnShowForAdsClicked() {
    playShopSound("common_Click_Sound");
    signals::AskToRefreshShopBlockForAdsSignal::dispatch(ownKind());
}

// ---- flash sale

void FlashSaleBlockView::RequestRefreshBlockOnClick() { signals::AskToRefreshFlashSaleBlockSignal::dispatch(true); }

// Fills the chip-to-character map before any tile is made, because the base SetupOffers calls the
// overridden CreateOfferView, which reads it.
void FlashSaleBlockView::SetupOffers() {
    // The first open order, then time order, asking for a chip decides whose portrait it shows.
    charactersSaleDict_.clear();
    auto* system = currentShopSystem();
    for (const auto type : {AppInfo::TaskType::Order, AppInfo::TaskType::TimeOrder})
        for (const auto* task : AppInfo::getCurrentTasks(type)) {
            if (!task || AppInfo::IsTaskCompleted(task->name)) continue;
            const auto record = system && system->gameState ? system->gameState->getTask(task->name) : std::nullopt;
            if (!record) continue;
            std::string character = task->characterIconTextID;
            // Keeps what follows the last underscore: icon_order_anna gives anna, and an id
            // without an underscore is used whole.
            if (const auto at = character.rfind('_'); at != std::string::npos) character = character.substr(at + 1);
            for (const auto& target : task->collectTargets)
                charactersSaleDict_.try_emplace(target.chipTextID, character);
        }
    ShopCellView::SetupOffers();
}

OfferView& FlashSaleBlockView::CreateOfferView(const ShopOfferPtr& offer) {
    auto& tile = ShopCellView::CreateOfferView(offer);
    if (auto* sale = dynamic_cast<FlashSaleOfferView*>(&tile)) {
        const auto it = charactersSaleDict_.find(offer->conf->chipTextID);
        // Called even when no order asks for the chip, because a pooled tile may have shown
        // another offer's character before.
        sale->SetupCharacterSaleImage(it == charactersSaleDict_.end() ? std::string() : it->second);
    }
    return tile;
}

// ---- magic lights

void MagicLightsBlockView::load(const eng::Props& props) {
    AdsRefreshableBlockView::load(props);
    if (auto* timer = node().find("Header/EventTimer")) timerLabel_ = timer->component<eng::Label>();
}

void MagicLightsBlockView::onEnable() {
    AdsRefreshableBlockView::onEnable();
    tick_ = signals::SpecialEventTimerTickSignal::connect([this](const db::orm::QarnTimer& timer) {
        if (timerLabel_) timerLabel_->setText(util::fmtTimeInMinutes(std::max(0, timer.getRemainingSecs())));
    });
}

void MagicLightsBlockView::onDisable() {
    tick_ = {};
    AdsRefreshableBlockView::onDisable();
}

// ---- piggy bank

void PiggyBankBlockView::load(const eng::Props& props) {
    ShopCellView::load(props);
    auto label = [this](const char* path) -> eng::Label* {
        auto* n = node().find(path);
        return n ? n->component<eng::Label>() : nullptr;
    };
    descriptionText_ = label("Panel/Message");
    actualGemsCount_ = label("Panel/Gems/Amount");
    price_ = label("Panel/Buy/Label");
    priceGO_ = node().find("Panel/Buy/Label");
    glow_ = node().find("Panel/Glow");
    if (auto* buy = node().find("Panel/Buy")) {
        buyButton_ = buy->component<eng::Button>();
        anim_ = buy->component<eng::Animator>();
    }
}

void PiggyBankBlockView::onEnable() {
    buying_ = false;
    if (buyButton_) click_ = buyButton_->onClick.connect([this] { OnSpecialOfferBuyButtonClicked(); });
}

void PiggyBankBlockView::onDisable() { click_ = {}; }

float PiggyBankBlockView::GetCellViewSize() const { return GetEmptyBlockSize(); }

// labelKeyOf has no key for PIGGYBANK, so the title comes from the first offer: a conf name of
// piggy looks up piggy_name.
void PiggyBankBlockView::SetupLabel() {
    if (!labelLoc_ || !data_ || data_->offers.empty()) return;
    labelLoc_->setText(shopText(data_->offers.front()->conf->name + "_name"));
}

void PiggyBankBlockView::SetupPrice() {
    if (!price_ || !shopOfferData_) return;
    price_->setText(storePriceText(*shopOfferData_->conf, {}));
}

// Sets the panel from the gem count against two marks. With min 100 and max 300, 50 gems show the
// not-available text with 100 as its number and no price, 100 to 299 the available text, and 300
// or more the full one. Without a system or an offer the panel keeps what it showed.
void PiggyBankBlockView::SetupView(ShopBlockPtr block, int index) {
    ShopCellView::SetupView(std::move(block), index);
    shopOfferData_ = data_ && !data_->offers.empty() ? data_->offers.front() : nullptr;
    auto* system = currentShopSystem();
    if (!system || !shopOfferData_) return;
    auto& piggy = system->piggyBank();
    const int gems = piggy.GetGemsCount(), min = piggy.MinGemsTarget(), max = piggy.GemsTarget();
    const bool buyable = gems >= min;
    if (descriptionText_) {
        if (!buyable) {
            const auto format = shopText("label_piggybak_notavailable");
            std::string text;
            try {
                // The pattern is a localised text known only at run time, so a bad placeholder
                // throws here instead of failing the build.
                text = fmt::format(fmt::runtime(format), min);
            } catch (const fmt::format_error&) {
                text = format;  // a text without its number still reads
            }
            descriptionText_->setText(text);
        } else {
            descriptionText_->setText(shopText(gems < max ? "label_piggybank_available" : "label_piggybank_full"));
        }
    }
    // A rebinding during a purchase must not switch the button on again, hence the test of
    // buying_.
    if (buyButton_) buyButton_->interactable = buyable && !buying_;
    if (priceGO_) priceGO_->setActive(buyable);
    if (glow_) glow_->setActive(buyable);
    if (anim_) anim_->setBool("BounceOn", buyable);
    if (actualGemsCount_) actualGemsCount_->setText(fmt::format("{} / {}", gems, max));
    SetupPrice();
}

// Updates the offer, its price and the title without building tiles; the message, gem count and
// button state are left to SetupView. A block without offers keeps the last offer.
void PiggyBankBlockView::RefreshBlockOffers(ShopBlockPtr newData) {
    if (newData) data_ = std::move(newData);
    shopOfferData_ = data_ && !data_->offers.empty() ? data_->offers.front() : shopOfferData_;
    SetupPrice();
    SetupLabel();
}

void PiggyBankBlockView::OnSpecialOfferBuyButtonClicked() {
    auto* system = currentShopSystem();
    if (!system || !shopOfferData_ || buying_) return;
    playShopSound("common_Click_Sound");
    // Set before the coroutine is spawned, so a second tap during the purchase returns at the test
    // above.
    buying_ = true;
    if (buyButton_) buyButton_->interactable = false;
    // The lambda captures nothing and takes its values as parameters, which are copied into the
    // coroutine's frame; captures would live in the temporary lambda and be gone after the first
    // suspension. The view travels as a handle because the cell may be destroyed during the
    // purchase.
    eng::spawn([](ShopSystem* s, ShopOfferPtr offer, eng::Handle<PiggyBankBlockView> view) -> eng::Task<> {
        const bool bought = co_await s->buyPiggyBank(offer);
        playShopSfx(bought ? SoundSystem::ShopSoundType::GEMS : SoundSystem::ShopSoundType::CANT_BUY);
        if (!view) co_return;  // the grant stands; the list rebuilds on the purchase signal
        // Cleared before the purchase signal, so a SetupView run by a listener sees no purchase
        // under way.
        view->buying_ = false;
        if (bought) signals::AnyOfferWasPurchaseSignal::dispatch();
        if (view->buyButton_) view->buyButton_->interactable = !bought;
    }(system, shopOfferData_, eng::Handle<PiggyBankBlockView>(this)));
}

}  // namespace quorbel::qarn::shop
