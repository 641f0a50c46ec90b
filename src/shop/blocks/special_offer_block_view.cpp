/*
 * Shows the special offer as a single cell with up to three chips, a price, a discount badge and a
 * buy button. SetupView takes the block's first offer, finds its config through the shop system
 * and fills the chip list before handing over to the base class, so the list is ready for
 * SetupOffers. buying_ is set from the click until the purchase call returns, and keeps the button
 * off if the cell is redrawn meanwhile.
 */
#include "shop/blocks/special_offer_block_view.hpp"

#include <fmt/format.h>

#include "engine/async/scheduler.hpp"
#include "engine/async/task.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "shop/blocks/offer_view.hpp"
#include "shop/blocks/shop_block_timer_visualiser.hpp"
#include "shop/blocks/shop_popup.hpp"
#include "shop/blocks/special_offer_item_view.hpp"
#include "shop/price_format.hpp"
#include "shop/shop_signals.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::shop {

void SpecialOfferBlockView::load(const eng::Props& props) {
    ShopCellView::load(props);
    specialOfferitemViewTemplate_ = props.get<std::string>("specialOfferitemViewTemplate", "shop/ShopSpecialOfferItem");
    if (auto* buy = node().find("Buy")) {
        buyButton_ = buy->component<eng::Button>();
        if (auto* money = buy->find("Money")) _offerPriceView = money->component<OfferPriceView>();
    }
    discountGO_ = node().find("Discount");
    if (auto* label = node().find("Discount/Label")) discountLabel_ = label->component<eng::Label>();
}

void SpecialOfferBlockView::onEnable() {
    buying_ = false;
    // Connected here and dropped in onDisable, so a disabled view hears no clicks and an enabled
    // one holds a single connection.
    if (buyButton_) click_ = buyButton_->onClick.connect([this] { OnSpecialOfferBuyButtonClicked(); });
}

void SpecialOfferBlockView::onDisable() { click_ = {}; }

// Clears the list before the null test, so an offer without a config shows no chips instead of the
// previous bundle's. Empty chip ids are skipped and the rest close up: ids "a", "" and "b" give
// two entries. The pointer is kept for SetupPrice, so the config must outlive its use here.
void SpecialOfferBlockView::SetupSpecialOfferConfig(const SpecialOffer* config) {
    _specialOfferConfig = config;
    specialOfferChipList_.clear();
    if (!config) return;
    for (const auto& [chip, amount] :
         {std::pair{config->chip_01_textId, config->amount_01}, std::pair{config->chip_02_textId, config->amount_02},
          std::pair{config->chip_03_textId, config->amount_03}})
        if (!chip.empty()) specialOfferChipList_.push_back({chip, amount});
}

// The height does not grow with the number of chips. The controller sizes the pinned slot from
// this value.
float SpecialOfferBlockView::GetCellViewSize() const { return GetEmptyBlockSize(); }

void SpecialOfferBlockView::SetupView(ShopBlockPtr block, int index) {
    specialOfferData_ = block && !block->offers.empty() ? block->offers.front() : nullptr;
    auto* system = currentShopSystem();
    SetupSpecialOfferConfig(
        system && specialOfferData_ ? system->GetSpecialOfferConfigByOfferID(specialOfferData_->conf->name) : nullptr);
    // Must come after the config is set up, and after the last read of block, which is moved from
    // here.
    ShopCellView::SetupView(std::move(block), index);
    SetupPrice();
    // A redraw during a payment must not hand the button back, hence the test of buying_.
    if (buyButton_) buyButton_->interactable = specialOfferData_ && !buying_;
}

void SpecialOfferBlockView::SetupLabel() {
    if (!labelLoc_ || !specialOfferData_) return;
    // An offer named "starter" looks up "starter_name"; a missing text shows that key.
    labelLoc_->setText(shopText(specialOfferData_->conf->name + "_name"));
}

void SpecialOfferBlockView::SetupPrice() {
    if (!specialOfferData_) return;
    const auto& conf = *specialOfferData_->conf;
    // Printed as every other real-money price of the shop, in the interface language's style.
    if (_offerPriceView) _offerPriceView->Setup(conf.costMoney > 0 ? storePriceText(conf, {}) : priceText(conf, false));
    // Without a config the discount counts as 0. The badge shows for 1 to 99: 30 gives "30%",
    // while 0 and 100 hide it.
    const int discount = _specialOfferConfig ? _specialOfferConfig->discountAmount : 0;
    if (discountGO_) discountGO_->setActive(discount > 0 && discount < 100);
    if (discountLabel_) discountLabel_->setText(fmt::format("{}%", discount));
}

SpecialOfferItemView& SpecialOfferBlockView::itemAt(std::size_t index) {
    // Dead handles go first, or they would count as items. The loop then fills up to the index:
    // with one item left and index 2, it makes Item1 and Item2. A template without the item view
    // throws.
    std::erase_if(items_, [](const eng::Handle<SpecialOfferItemView>& h) { return !h; });
    while (items_.size() <= index) {
        auto& parent = offersContainer_ ? *offersContainer_ : node();
        auto& made = eng::templates().instantiate(specialOfferitemViewTemplate_, parent);
        auto* item = made.component<SpecialOfferItemView>();
        if (!item) throw std::runtime_error(fmt::format("{}: no SpecialOfferItemView", specialOfferitemViewTemplate_));
        made.setName(fmt::format("Item{}", items_.size()));
        items_.emplace_back(item);
    }
    return *items_[index];
}

void SpecialOfferBlockView::SetupOffers() {
    // One item per chip of the bundle; items of a longer bundle shown before wait hidden.
    for (std::size_t i = 0; i < specialOfferChipList_.size(); ++i) {
        auto& item = itemAt(i);
        item.node().setActive(true);
        item.SetupView(specialOfferChipList_[i].chip, specialOfferChipList_[i].amount);
    }
    // The handles are tested because an empty chip list never calls itemAt, so dead ones may not
    // have been removed.
    for (std::size_t i = specialOfferChipList_.size(); i < items_.size(); ++i)
        if (items_[i]) items_[i]->node().setActive(false);
}

// Redraws only the price and the label; the chips and the config stay as the last SetupView left
// them. A block without offers keeps the previous offer, and null redraws what is already held.
void SpecialOfferBlockView::RefreshBlockOffers(ShopBlockPtr newData) {
    if (newData) {
        data_ = std::move(newData);
        specialOfferData_ = !data_->offers.empty() ? data_->offers.front() : specialOfferData_;
    }
    SetupPrice();
    SetupLabel();
}

void SpecialOfferBlockView::OnSpecialOfferBuyButtonClicked() {
    auto* system = currentShopSystem();
    if (!system || !specialOfferData_ || buying_) return;
    playShopSound("common_Click_Sound");
    // Set before the task starts, so a second click returns at the test above.
    buying_ = true;
    if (buyButton_) buyButton_->interactable = false;
    // The values are passed as parameters, not captured: the lambda is a temporary, and its
    // captures would be gone once the coroutine resumes after the wait. The view goes in as a
    // handle, since it may be destroyed before the payment ends.
    eng::spawn([](ShopSystem* s, ShopOfferPtr offer, eng::Handle<SpecialOfferBlockView> view) -> eng::Task<> {
        const bool bought = co_await s->buySpecialOffer(offer);
        playShopSound(bought ? "common_AddingGems_Sound" : "common_EmptyGenerator_Sound");
        if (!view) co_return;  // the grant stands; the shop redraws on the purchase signal
        // Cleared before the signal goes out, so a redraw it sets off no longer sees a purchase
        // under way.
        view->buying_ = false;
        if (bought) signals::AnyOfferWasPurchaseSignal::dispatch();
        // A cancelled or failed payment gives the button back.
        if (view->buyButton_) view->buyButton_->interactable = !bought;
    }(system, specialOfferData_, eng::Handle<SpecialOfferBlockView>(this)));
}

}  // namespace quorbel::qarn::shop
