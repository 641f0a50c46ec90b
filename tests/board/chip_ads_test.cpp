// When the info panel offers an advert for the shown chip.

#include <gtest/gtest.h>

#include "board_view_fixture.hpp"
#include "engine/core/clock.hpp"

namespace test {
namespace {

TEST_F(BoardViewTest, AnAdvertIsOfferedOnlyWhereItCanStillHelp) {
    const auto lent = lendSave();
    const int box = put("toolbox_01", 0, 0);
    put("ropes_02", 1, 0);
    lock("bubble_01", 1, 0);
    put("ropes_01", 2, 0);
    lock("fallenstar_01", 2, 0);
    put("ropes_01", 3, 0);
    rules->renderAllLocks();
    rerender();
    auto details = [&](int col) {
        auto d = rules->getChipDetails(cell(col, 0), gs->getGeneratorView(cell(col, 0).propID));
        EXPECT_TRUE(d.cofp) << col;
        return d;
    };
    auto offered = [&](int col) { return rules->ShouldAdsButtonBeVisible(details(col)); };

    // Adverts still locked for this player: nothing is offered anywhere.
    gs->setAdsIsUnlocked(false);
    for (int col : {0, 1, 2, 3}) EXPECT_FALSE(offered(col)) << col;

    gs->setAdsIsUnlocked(true);
    EXPECT_TRUE(offered(2));   // a star always may be freed by an advert
    EXPECT_FALSE(offered(1));  // this chip's bubble takes no advert
    EXPECT_FALSE(offered(3));  // an ordinary chip never
    // A full generator may be boosted once, and only while the day's boosts last.
    EXPECT_TRUE(offered(0));
    gs->setGenBoostedAdsCount(box, "1");
    EXPECT_FALSE(offered(0));
    gs->setGenBoostedAdsCount(box, "0");
    gs->setCurrentGenBoostAdsCount("3");
    EXPECT_FALSE(offered(0));
    // An empty one: chips for an advert once half its reboot has passed.
    gs->updadeGeneratorCapacity(gs->getGeneratorView(box)->ID, 0);
    timeSystem.startTimer(box, rules->rebootGeneratorTimeConsumer, 1200);
    EXPECT_FALSE(offered(0));
    eng::clock().skip(std::chrono::seconds(601));
    EXPECT_TRUE(offered(0));
    gs->setCurrentGenAdsCount("3");
    EXPECT_FALSE(offered(0));
}

}  // namespace
}  // namespace test
