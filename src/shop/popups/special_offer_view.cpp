#include "shop/popups/special_offer_view.hpp"

#include <cmath>

#include <fmt/format.h>

#include "core/signals/app_signals.hpp"
#include "core/util/util.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "shop/blocks/shop_popup.hpp"
#include "shop/popups/offer_widget.hpp"
#include "shop/popups/special_offer_popup.hpp"
#include "shop/price_format.hpp"
#include "shop/shop_signals.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::shop {

namespace {

template <class T>
eng::Handle<T> childComponent(eng::Node& parent, const std::string& path) {
    auto* n = parent.find(path);
    return n ? n->component<T>() : nullptr;
}

}  // namespace

void SpecialOfferView::load(const eng::Props& props) {
    blockType = props.get<std::string>("blockType", "SPECIALOFFER") == "NPSPECIALOFFER" ? BlockType::NPSPECIALOFFER
                                                                                        : BlockType::SPECIALOFFER;
    timerLabel_ = childComponent<eng::Label>(node(), "Timer");
    discountPercentLabel_ = childComponent<eng::Label>(node(), "Discount/Label");
    oldPriceLabel_ = childComponent<eng::Label>(node(), "OldPrice");
    buyButtonPriceLabel_ = childComponent<eng::Label>(node(), "Buy/Label");
    title_ = childComponent<eng::Label>(node(), "Ribbon/Title");
    buyButton_ = childComponent<eng::Button>(node(), "Buy");
    closeButton_ = childComponent<eng::Button>(node(), "Close");
    for (int i = 0;; ++i) {
        auto widget = childComponent<OfferWidget>(node(), fmt::format("Chip{}", i));
        if (!widget) break;
        offerWidgetsList_.push_back(widget);
    }
}

float SpecialOfferView::oldPrice(float price, int discountPercent) {
    const float before = price / ((100.f - static_cast<float>(discountPercent)) / 100.f);
    return std::round(before * 100.f) / 100.f;
}

std::vector<BundleChip> SpecialOfferView::SetupSpecialOfferConfig() const {
    std::vector<BundleChip> pairs;
    if (!specialOfferData_) return pairs;
    for (const auto& [chip, amount] : {std::pair{specialOfferData_->chip_01_textId, specialOfferData_->amount_01},
                                       std::pair{specialOfferData_->chip_02_textId, specialOfferData_->amount_02},
                                       std::pair{specialOfferData_->chip_03_textId, specialOfferData_->amount_03}})
        if (!chip.empty()) pairs.push_back({chip, amount});
    return pairs;
}

void SpecialOfferView::Init(ShopOfferPtr offer, SpecialOfferPopup* popup, std::string openedFrom) {
    shopOfferData_ = std::move(offer);
    _specialOfferPopup = popup;
    _openedFrom = std::move(openedFrom);
    auto* system = currentShopSystem();
    if (!system || !shopOfferData_) return;
    const auto& conf = *shopOfferData_->conf;
    specialOfferData_ = system->GetSpecialOfferConfigByOfferID(conf.name);
    if (title_) title_->setText(shopText(conf.name + "_name"));
    // A discount of 100 % or more has no old price to show.
    const int discount = specialOfferData_ ? specialOfferData_->discountAmount : 0;
    const bool discounted = discount > 0 && discount < 100;
    if (auto* badge = node().find("Discount")) badge->setActive(discounted);
    if (discountPercentLabel_) discountPercentLabel_->setText(fmt::format("{}%", discount));
    if (buyButtonPriceLabel_) buyButtonPriceLabel_->setText(priceText(conf, false));
    if (oldPriceLabel_) {
        oldPriceLabel_->node().setActive(discounted && conf.costMoney > 0);
        if (discounted)
            oldPriceLabel_->setText(localizedMoneyPrice(oldPrice(conf.costMoney, discount), conf.isoCurrencyCode));
    }
    const auto bundle = SetupSpecialOfferConfig();
    for (std::size_t i = 0; i < offerWidgetsList_.size(); ++i) {
        if (!offerWidgetsList_[i]) continue;
        const bool has = i < bundle.size();
        offerWidgetsList_[i]->node().setActive(has);
        if (has) offerWidgetsList_[i]->Init(bundle[i].chip, bundle[i].amount);
    }
    if (bundle.size() > offerWidgetsList_.size())
        eng::logError("special offer {}: {} chips for {} places", conf.name, bundle.size(), offerWidgetsList_.size());
    const auto left = blockType == BlockType::NPSPECIALOFFER ? system->nonpayingOfferSecondsLeft()
                                                             : system->specialOfferSecondsLeft();
    if (left) showTime(*left);
}

void SpecialOfferView::onEnable() {
    auto tick = [this](const db::orm::QarnTimer& t) { showTime(t.getRemainingSecs()); };
    if (blockType == BlockType::NPSPECIALOFFER)
        tick_ = signals::NonpayingOfferTimerTickSignal::connect(tick);
    else
        tick_ = signals::SpecialOfferTimerTickSignal::connect(tick);
}

void SpecialOfferView::onDisable() { tick_ = {}; }

void SpecialOfferView::showTime(std::int32_t seconds) {
    if (timerLabel_) timerLabel_->setText(util::fmtTimeInSecondsWithHours(seconds));
}

}  // namespace quorbel::qarn::shop
