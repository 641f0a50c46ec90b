// Money prices in the shop follow the interface language's number style, and a price stored in
// single precision prints its cents as authored.

#include <gtest/gtest.h>

#include <string>

#include "shop/price_format.hpp"
#include "shop/special_offer_view.hpp"

namespace {

using quorbel::qarn::shop::formatMoneyPrice;

TEST(PriceFormatTest, TheDecimalMarkIsTheLanguagesAndTheCentsAreRounded) {
    struct Case {
        float price;
        const char* currency;
        const char* language;
        const char* shown;
    };
    const Case cases[] = {
        {1.99f, "USD", "en", "1.99 USD"}, {1.99f, "EUR", "de", "1,99 EUR"},   {4.99f, "", "en", "4.99"},
        {4.99f, "", "de", "4,99"},        {0.5f, "EUR", "de_DE", "0,50 EUR"}, {19.99f, "EUR", "fr", "19,99 EUR"},
        {10.f, "JPY", "ja", "10.00 JPY"}, {2.f, "USD", "", "2.00 USD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatMoneyPrice(c.price, c.currency, c.language), c.shown) << c.language << " " << c.price;
}

TEST(PriceFormatTest, AnOldPriceIsTheDiscountedPriceGrownBackToTheCent) {
    using quorbel::qarn::shop::SpecialOfferView;
    EXPECT_EQ(formatMoneyPrice(SpecialOfferView::oldPrice(4.99f, 50), "EUR", "de"), "9,98 EUR");
    EXPECT_EQ(formatMoneyPrice(SpecialOfferView::oldPrice(2.99f, 70), "", "en"), "9.97");
    EXPECT_EQ(formatMoneyPrice(SpecialOfferView::oldPrice(0.99f, 80), "EUR", "en"), "4.95 EUR");
}

}  // namespace
