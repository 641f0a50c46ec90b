#pragma once
// Real-money prices as the shop prints them: two decimals with the decimal mark of the
// interface language (English 1.99, German 1,99) and the store's currency code after a blank.
// A caller may rely on the cents being rounded, so a price stored as 4.99f reads 4.99.

#include <string>
#include <string_view>

namespace quorbel::qarn::shop {

/// The decimal mark of a language by its code ("en", "de"); a point for languages not listed.
char decimalMarkOf(std::string_view languageCode);

/// "1.99 USD" in English, "1,99 USD" in German; no code leaves the number alone.
std::string formatMoneyPrice(float price, std::string_view currency, std::string_view languageCode);

/// The same in the language shown now.
std::string localizedMoneyPrice(float price, std::string_view currency);

}  // namespace quorbel::qarn::shop
