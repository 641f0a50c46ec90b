// Money prices in the shop: a decimal comma whatever the interface language, the currency code
// after a blank (USD when the offer names none), cents as authored in single precision, and the
// store's own text where the store gave one.

#include <gtest/gtest.h>

#include <string>

#include "shop/popups/special_offer_view.hpp"
#include "shop/price_format.hpp"
#include "state/config/records.hpp"

namespace {

using quorbel::qarn::shop::localizedMoneyPrice;

TEST(PriceFormatTest, APriceHasADecimalCommaAndItsCodeOrUsd) {
    struct Case {
        float price;
        const char* currency;
        const char* shown;
    };
    const Case cases[] = {
        {1.99f, "USD", "1,99 USD"}, {1.99f, "EUR", "1,99 EUR"},   {4.99f, "", "4,99 USD"},
        {0.5f, "EUR", "0,5 EUR"},   {19.99f, "EUR", "19,99 EUR"}, {10.f, "JPY", "10 JPY"},
    };
    for (const auto& c : cases) EXPECT_EQ(localizedMoneyPrice(c.price, c.currency), c.shown) << c.price;
}

TEST(PriceFormatTest, AnOldPriceIsTheDiscountedPriceGrownBackToTheCent) {
    using quorbel::qarn::shop::SpecialOfferView;
    EXPECT_EQ(localizedMoneyPrice(SpecialOfferView::oldPrice(4.99f, 50), "EUR"), "9,98 EUR");
    EXPECT_EQ(localizedMoneyPrice(SpecialOfferView::oldPrice(2.99f, 70), ""), "9,97 USD");
    EXPECT_EQ(localizedMoneyPrice(SpecialOfferView::oldPrice(0.99f, 80), "EUR"), "4,95 EUR");
}

TEST(PriceFormatTest, TheStoresOwnPriceTextWinsOverTheAuthoredPrice) {
    quorbel::qarn::db::propSO::ShopOffer offer;
    offer.costMoney = 4.99f;
    offer.isoCurrencyCode = "EUR";
    EXPECT_EQ(quorbel::qarn::shop::storePriceText(offer, offer.isoCurrencyCode), "4,99 EUR");
    EXPECT_EQ(quorbel::qarn::shop::storePriceText(offer, {}), "4,99 USD");
    offer.locStorePriceString = "5,49 €";
    EXPECT_EQ(quorbel::qarn::shop::storePriceText(offer, offer.isoCurrencyCode), "5,49 €");
}

}  // namespace
