#pragma once
// Real-money prices as the shop prints them: the price's shortest decimal text with a decimal
// comma, a blank and the store's currency code, or " USD" when the offer names no code
// ("4,99 EUR", "4,99 USD"). A store that knows the product prints its own price text instead.

#include <string>
#include <string_view>

namespace quorbel::qarn::db::propSO {
struct ShopOffer;
}

namespace quorbel::qarn::shop {

/// "4,99 EUR"; "4,99 USD" without a code.
std::string localizedMoneyPrice(float price, std::string_view currency);

/// The store's own price text of the offer when it gave one, else the price with the code asked
/// for (the offer's own or, where the view shows none, no code).
std::string storePriceText(const db::propSO::ShopOffer& offer, std::string_view currency);

}  // namespace quorbel::qarn::shop
