#include "shop/price_format.hpp"

#include "core/util/util.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::shop {

std::string localizedMoneyPrice(float price, std::string_view currency) {
    return util::GetLocalizedPriceString(price, currency);
}

std::string storePriceText(const db::propSO::ShopOffer& offer, std::string_view currency) {
    return offer.locStorePriceString.empty() ? localizedMoneyPrice(offer.costMoney, currency)
                                             : offer.locStorePriceString;
}

}  // namespace quorbel::qarn::shop
