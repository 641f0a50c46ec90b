#include "shop/price_format.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "engine/locale/localisation.hpp"

namespace quorbel::qarn::shop {

char decimalMarkOf(std::string_view languageCode) {
    // Languages that write a decimal comma; the others, English first, write a point.
    static constexpr std::array<std::string_view, 16> comma{"de", "fr", "es", "it", "pt", "ru", "nl", "tr",
                                                            "pl", "sv", "da", "nb", "fi", "cs", "id", "uk"};
    const auto base = languageCode.substr(0, std::min(languageCode.find_first_of("-_"), languageCode.size()));
    return std::find(comma.begin(), comma.end(), base) != comma.end() ? ',' : '.';
}

std::string formatMoneyPrice(float price, std::string_view currency, std::string_view languageCode) {
    const long long cents = std::llround(static_cast<double>(std::max(0.f, price)) * 100);
    std::string text = fmt::format("{}{}{:02}", cents / 100, decimalMarkOf(languageCode), cents % 100);
    if (!currency.empty()) text += fmt::format(" {}", currency);
    return text;
}

std::string localizedMoneyPrice(float price, std::string_view currency) {
    return formatMoneyPrice(price, currency, eng::localisation().code());
}

}  // namespace quorbel::qarn::shop
