/*
 * Drives chips with an effect of their own, along with fallen stars and advert rewards, through
 * the real rules and reads the results back from the saved state. Each test starts from a board
 * without props, places what it needs, then triggers the effect by a signal or by running the
 * rules' task to its end. Time is simulated, so durations are exact numbers. Most tests repeat the
 * trigger or use outdated input, to show that an effect is not granted twice.
 */
#include "board/rules/merge_signals.hpp"
#include "board_fixture.hpp"
#include "core/timer_signals.hpp"
#include "engine/core/clock.hpp"

namespace {

namespace signals = quorbel::qarn::signals;
using quorbel::qarn::db::orm::QarnTimer;
using quorbel::qarn::shop::AdsPlacement;

class SpecialChips : public test::BoardRulesTest {
protected:
    void SetUp() override {
        BoardRulesTest::SetUp();
        gs->clearProps();
    }
    // Lets the tasks started by the signal finish before returning, so a test can check the result
    // at once and two taps in a row do not overlap.
    void tap(int propID) {
        signals::KickChipSignal::dispatch(propID);
        settle();
    }
    std::vector<QarnTimer> timersOf(const std::string& kind) { return gs->getTimersByConsumerType(kind); }
    // Stores a timer that starts now and returns the saved row, found by its ID among the prop's
    // timers of that kind.
    QarnTimer storedTimer(int propID, const std::string& kind, int duration) {
        QarnTimer t;
        t.propID = propID;
        t.durationSecs = duration;
        t.startedAt = t.updatedAt = eng::clock().now();
        const int id = gs->CreateAndSaveTimer(t, kind);
        for (const auto& s : gs->getTimersByPropIDAndConsumerName(propID, kind, 0))
            if (s.ID == id) return s;
        return t;
    }
    // The prop must be a generator, as the view is dereferenced unchecked. The write goes through
    // a unit of work like any change to the save.
    void setCapacity(int propID, int capacity) {
        auto work = gs->beginAction();
        gs->updadeGeneratorCapacity(gs->getGeneratorView(propID)->ID, capacity);
        work.done();
    }
};

TEST_F(SpecialChips, AResourceChipPaysItsValuesOnceAndLeavesTheBoard) {
    const int coins = put("coins_01", 1, 1);
    const int before = gs->coins(), gems = gs->gems();
    tap(coins);
    // Both balances are compared after this second tap, so a repeated payout would show as +10
    // coins and +4 gems.
    tap(coins);  // already gone
    EXPECT_EQ(gs->coins(), before + 5);
    EXPECT_EQ(gs->gems(), gems + 2);
    EXPECT_TRUE(cell(1, 1).isEmpty());
}

TEST_F(SpecialChips, ATotemStartsOneFreeEnergyTimerAndASecondTotemLengthensIt) {
    const int first = put("totem_01", 0, 0);
    const int second = put("totem_01", 1, 0);
    int started = 0;
    auto c = signals::StartTotemSignal::connect([&](const std::int32_t&) { ++started; });
    tap(first);
    ASSERT_EQ(timersOf("TotemTimeConsumer").size(), 1u);
    EXPECT_EQ(timersOf("TotemTimeConsumer")[0].propID, first);
    EXPECT_TRUE(cell(0, 0).isEmpty());
    ctx.clock.skip(std::chrono::seconds(180));  // 120 s left
    tap(second);
    ASSERT_EQ(timersOf("TotemTimeConsumer").size(), 1u);
    // The 120 s left plus the second totem's 300 s. StartTotemSignal stays at one because the
    // running timer is extended and no new one begins.
    EXPECT_EQ(timersOf("TotemTimeConsumer")[0].durationSecs, 420);
    EXPECT_EQ(started, 1);
    // While it runs, generator taps cost no energy.
    const int box = put("toolbox_01", 3, 3);
    const int energy = gs->energy();
    // The tap must succeed as well; otherwise unchanged energy would prove nothing.
    EXPECT_TRUE(run(rules->kickGenerator(*gs->getGeneratorView(box))));
    EXPECT_EQ(gs->energy(), energy);
}

TEST_F(SpecialChips, ASundialCompletesTheRebootsAroundItAndFreesFallenStars) {
    const int box = put("toolbox_01", 4, 5);
    // An empty generator with a running reboot makes the effect visible: the timer has to vanish
    // and the capacity has to rise from 0.
    setCapacity(box, 0);
    storedTimer(box, "RebootGeneratorTimeConsumer", 500);
    const int star = put("star_01", 0, 5);
    lock("fallenstar_01", 0, 5);
    const int sundial = put("sundial_01", 2, 2);
    tap(sundial);
    EXPECT_TRUE(cell(2, 2).isEmpty());
    EXPECT_EQ(gs->getSundialCounter(), 1);
    EXPECT_TRUE(gs->getTimersByPropIDAndConsumerName(box, "RebootGeneratorTimeConsumer", 0).empty());
    EXPECT_EQ(gs->getGeneratorView(box)->capacity, 3);  // refilled, 500 s early
    EXPECT_TRUE(cell(0, 5, "locks").isEmpty());
    // Only the lock goes; the star under it keeps its cell.
    EXPECT_EQ(cell(0, 5).propID, star);
}

TEST_F(SpecialChips, AFallenStarIsFreedForGemsOnlyWhileItIsLocked) {
    put("star_01", 1, 1);
    lock("fallenstar_01", 1, 1);
    const int gems = gs->gems();
    run(rules->FallenStarUnlockSignalHandler(cell(1, 1), 50));  // too dear
    EXPECT_FALSE(cell(1, 1, "locks").isEmpty());
    run(rules->FallenStarUnlockSignalHandler(cell(1, 1), 3));
    EXPECT_TRUE(cell(1, 1, "locks").isEmpty());
    EXPECT_EQ(gs->gems(), gems - 3);
    // The same call with enough gems, but the lock is already gone, so the balance must stay at 3
    // below the start.
    run(rules->FallenStarUnlockSignalHandler(cell(1, 1), 3));
    EXPECT_EQ(gs->gems(), gems - 3);
}

TEST_F(SpecialChips, AdvertRewardsRefillWithoutLoweringBoostAndCountPerPeriod) {
    const int box = put("toolbox_01", 0, 0);
    setCapacity(box, 0);
    // Bonus chips for an empty generator.
    run(rules->ChipAdsHandler(rules->getChipDetails(cell(0, 0)), true, AdsPlacement::ads_generator));
    EXPECT_EQ(gs->getGeneratorView(box)->capacity, 4);
    EXPECT_EQ(gs->getCurrentGenAdsCount(), 1);
    // The details are those of the press; a refill that came meanwhile is kept.
    setCapacity(box, 0);
    // Taken while the capacity is 0 and used after it has become 5. The reward follows these
    // details, so it counts as a refill and gives no boost, yet the current 5 is not lowered to 4.
    const auto pressed = rules->getChipDetails(cell(0, 0));
    setCapacity(box, 5);
    run(rules->ChipAdsHandler(pressed, true, AdsPlacement::ads_generator));
    EXPECT_EQ(gs->getGeneratorView(box)->capacity, 5);
    EXPECT_EQ(gs->getGenBoostedAdsCount(box), 0);
    setCapacity(box, 6);
    run(rules->ChipAdsHandler(rules->getChipDetails(cell(0, 0)), true, AdsPlacement::ads_generator));
    // A generator with capacity and a boost: the boost replaces the bonus.
    EXPECT_EQ(gs->getGeneratorView(box)->capacity, 6);
    // The boost is counted per generator and here amounts to 2, while the advert itself adds 1 to
    // a separate counter for the period.
    EXPECT_EQ(gs->getGenBoostedAdsCount(box), 2);
    EXPECT_EQ(gs->getCurrentGenBoostAdsCount(), 1);
    // An advert that was not shown gives nothing.
    run(rules->ChipAdsHandler(rules->getChipDetails(cell(0, 0)), false, AdsPlacement::ads_generator));
    EXPECT_EQ(gs->getCurrentGenBoostAdsCount(), 1);
    // A vanished chip gets nothing either.
    const auto gone = rules->getChipDetails(cell(0, 0));
    gs->deleteProp(box);
    run(rules->ChipAdsHandler(gone, true, AdsPlacement::ads_generator));
    // Two refill adverts counted: the first one and the one with outdated details. The boost, the
    // advert not shown and the deleted generator added nothing.
    EXPECT_EQ(gs->getCurrentGenAdsCount(), 2);
}

TEST_F(SpecialChips, ANewAdvertPeriodZeroesTheCountersAndKeepsOneTimer) {
    rules->StartRestoreAdsAmountTimer();
    // Starting again while a period runs must not add a second timer.
    rules->StartRestoreAdsAmountTimer();
    ASSERT_EQ(timersOf("RestoreAdsTimeConsumer").size(), 1u);
    EXPECT_EQ(timersOf("RestoreAdsTimeConsumer")[0].durationSecs, 3600);
    // An old save with two periods running is repaired.
    storedTimer(gs->createTimerProp("restoreAdsAmount"), "RestoreAdsTimeConsumer", 100);
    // Two timers exist at this point, each on its own prop; the call has to bring them down to
    // one.
    rules->StartRestoreAdsAmountTimer();
    EXPECT_EQ(timersOf("RestoreAdsTimeConsumer").size(), 1u);
    gs->setCurrentBubbleAdsCount("3");
    gs->setCurrentGenAdsCount("2");
    gs->setCurrentGenBoostAdsCount("1");
    signals::AskToProcessCompletedTimersSignal::dispatch(timersOf("RestoreAdsTimeConsumer"));
    settle();
    EXPECT_EQ(gs->getCurrentBubbleAdsCount(), 0);
    EXPECT_EQ(gs->getCurrentGenAdsCount(), 0);
    EXPECT_EQ(gs->getCurrentGenBoostAdsCount(), 0);
    // The completed period is followed by a new one, so the counters will be zeroed again next
    // time.
    ASSERT_EQ(timersOf("RestoreAdsTimeConsumer").size(), 1u);
}

}  // namespace
