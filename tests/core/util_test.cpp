/*
 * Checks the small helpers that turn numbers and ids into display text, the marks that name a
 * calling method, and the binding of systems to fields by type. The text helpers are pure input
 * and output, so they are laid out as tables or plain pairs; the binding test depends on the order
 * of its calls.
 */
#include <gtest/gtest.h>

#include "core/inject_service.hpp"
#include "core/util/util.hpp"
#include "support/engine_fixture.hpp"

namespace {

using namespace quorbel::qarn;

// A default argument is evaluated where the call is written, so the location is the caller's and
// not this function's.
std::string callerMark(std::source_location l = std::source_location::current()) {
    return util::markName(l.function_name());
}

struct Preloader {
    static std::string step() { return callerMark(); }
};

using Util = test::EngineTest;

// Rounding differs by helper. 61 seconds read as 2 minutes and 30 as 1, both rounded up, but 3601
// seconds give 1 hour and 0 minutes. From 300 to 200 is 33.3 percent off and shows as 34%. Prices
// use a decimal comma and get no padding zero.
TEST_F(Util, TimeAndMoneyFormats) {
    struct Case {
        std::string got, want;
    };
    // Without texts the labels read as their keys.
    const Case cases[] = {
        {util::fmtTimeInSeconds(-5), "00:00"},
        {util::fmtTimeInSeconds(3725), "62:05"},
        {util::fmtTimeInSecondsWithHours(3725), "01:02:05"},
        {util::ConvenientTimeDisplay(61), "2label_Minutes"},
        {util::ConvenientTimeDisplay(60), "60label_Seconds"},
        {util::ConvenientTimeDisplay(3601), "1label_Hours 0label_Minutes"},
        {util::fmtTimeInMinutes(30), "0label_Hours 1label_Minutes"},
        {util::getDiscountText(300, 200), "34%"},
        {util::getDiscountText(0, 5), "100%"},
        {util::GetLocalizedPriceString(4.99f, ""), "4,99 USD"},
        {util::GetLocalizedPriceString(2.5f, "EUR"), "2,5 EUR"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// Only an id of exactly two parts becomes a character key; with one or three parts it comes back
// unchanged. An id without a number has level 0. The level label is joined to its number by a
// no-break space, so a line cannot break between them.
TEST_F(Util, IdsToNamesAndLevels) {
    EXPECT_EQ(util::getItemNameLocByTextId("ropes_03"), "ropes_03_name");
    EXPECT_EQ(util::getCharacterNameByTextId("taskgiver_tavi"), "character_tavi");
    EXPECT_EQ(util::getCharacterNameByTextId("taskgiver_tavi_old"), "taskgiver_tavi_old");
    EXPECT_EQ(util::getCharacterNameByTextId("tavi"), "tavi");
    EXPECT_EQ(util::getBuildingLevel("storehouse_12"), 12);
    EXPECT_EQ(util::getBuildingLevel("storehouse"), 0);
    EXPECT_EQ(util::getBuildingWithLevelString("storehouse_12"), "storehouse_12_name label_Level\u00A012");
}

// Return type and parameters are dropped, and the last separator becomes '#'.
TEST_F(Util, MarkNamesTheCallersTypeAndMethod) {
    EXPECT_EQ(Preloader::step(), "anonymous.Preloader#step");
    EXPECT_EQ(util::markName("void quorbel::qarn::app::App::startRoutine(int)"), "quorbel.qarn.app.App#startRoutine");
}

TEST_F(Util, InjectFieldsKeepWhatTheyGotFirst) {
    struct System {
        int id;
    };
    System first{1}, second{2};
    app::InjectField<System> early, late, never;
    app::InjectService::BindFields(never);
    EXPECT_FALSE(never);
    app::InjectService::Bind<System>(&first);
    app::InjectService::BindFields(early);
    // Replaces the system for fields bound from now on; the field filled earlier keeps the first
    // one.
    app::InjectService::Bind<System>(&second);
    app::InjectService::BindFields(late);
    EXPECT_EQ(early->id, 1);
    EXPECT_EQ(late->id, 2);
}

}  // namespace
