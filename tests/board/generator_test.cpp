/*
 * Drives generators, chests and chip followers through taps and timer completions, then reads the
 * stored chips, capacities and timers back. The base fixture supplies both kinds of event: tap()
 * runs a kick to its end, and storedTimer() with complete() plays a timer that ended early, on
 * time or late, without waiting. Capacity and timers hang together: an emptied generator gets a
 * reboot timer, a partly filled one an accumulation timer. Two derived fixtures reuse the helpers,
 * one for paid speed-ups and chests, the other with a board view registered, which decides whether
 * followers and life ends happen at once or are kept for later.
 */
#include "board/rules/merge_signals.hpp"
#include "board/view/merge_field_mb.hpp"
#include "board_fixture.hpp"
#include "core/timer_signals.hpp"
#include "engine/core/clock.hpp"
#include "engine/scene/node.hpp"
#include "state/config/field.hpp"
#include "tutorial/tutorial_signals.hpp"

namespace {

namespace signals = quorbel::qarn::signals;
using quorbel::qarn::db::orm::GeneratorView;
using quorbel::qarn::db::orm::QarnTimer;

// Each test starts from an empty board, so a chip count includes just what the test itself has put
// down or caused to drop.
class Generators : public test::BoardRulesTest {
protected:
    void SetUp() override {
        BoardRulesTest::SetUp();
        gs->clearProps();
    }
    // The prop must be a generator that still exists, because the optional is dereferenced
    // unchecked. The result is a snapshot: call this again after a tap to see the new capacity.
    GeneratorView generator(int propID) { return *gs->getGeneratorView(propID); }
    bool tap(int propID) { return run(rules->kickGenerator(generator(propID))); }
    std::vector<QarnTimer> timers(int propID, const std::string& kind) {
        return gs->getTimersByPropIDAndConsumerName(propID, kind, 0);
    }
    /// A stored timer of the kind on the prop, started `ago` seconds before now.
    QarnTimer storedTimer(int propID, const std::string& kind, int duration, int ago) {
        QarnTimer t;
        t.propID = propID;
        t.durationSecs = duration;
        // Setting the start back makes the time left equal to duration minus ago: 100 and 1400
        // give -1300, a timer 1300 s overdue, while 250 and 0 give one with 250 s to go.
        t.startedAt = t.updatedAt = eng::clock().now() - std::chrono::seconds(ago);
        const int id = gs->CreateAndSaveTimer(t, kind);
        // Saving returns just an id, so the stored copy is looked up by it. Several timers of one
        // kind may sit on the same prop, and complete() needs the exact one.
        for (const auto& stored : timers(propID, kind))
            if (stored.ID == id) return stored;
        ADD_FAILURE() << "timer not stored";
        return t;
    }
    // Hands the timer to the rules as completed whatever its time left, so a timer started this
    // very second can be completed too.
    void complete(const QarnTimer& t) {
        signals::AskToProcessCompletedTimersSignal::dispatch(std::vector{t});
        // The completion may still have work pending when dispatch returns; the assertions need it
        // finished.
        settle();
    }
    void setCapacityTo(int propID, int capacity) {
        auto work = gs->beginAction();
        gs->updadeGeneratorCapacity(generator(propID).ID, capacity);
        work.done();
    }
    // Fills the 5 by 6 board with nail_02, skipping the cells in keep and those already taken, so
    // the chips under test stay where they are.
    void fillBoardExcept(std::vector<std::pair<int, int>> keep) {
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 6; ++r) {
                const bool kept = std::find(keep.begin(), keep.end(), std::pair{c, r}) != keep.end();
                if (!kept && cell(c, r).isEmpty()) put("nail_02", c, r);
            }
    }
};

// Both toolboxes draw from one stored cycle, toolcycle, while capacity and timers belong to each
// prop. Three taps across the two boxes therefore bring the position from 0 through 1 and 2 back
// to 0.
TEST_F(Generators, ATapDropsTheCycleChipNearbySpendsOneEnergyAndOneCapacityAndAdvancesTheSharedCycle) {
    const int box = put("toolbox_01", 2, 2);
    const int other = put("toolbox_01", 4, 5);
    EXPECT_EQ(generator(box).capacity, 3);
    const int energy = gs->energy();
    EXPECT_TRUE(tap(box));
    EXPECT_EQ(typeAt(2, 3), "ropes_01");  // up first
    EXPECT_EQ(gs->energy(), energy - 1);
    EXPECT_EQ(generator(box).capacity, 2);
    EXPECT_EQ(timers(box, "AccumulateCapacityTimeConsumer").size(), 1u);
    EXPECT_TRUE(tap(other));  // the other toolbox uses the same cycle: position 1
    EXPECT_TRUE(tap(box));    // position 2: nail, then back to 0
    // The first drop already took the cell above the box, so this one goes up and to the right.
    EXPECT_EQ(typeAt(3, 3), "nail_01");
    EXPECT_EQ(gs->getExistentOrCreateNewCycle("toolcycle").position, 0);
    // The box was tapped twice and is two units short, yet the second tap must not add a second
    // timer beside the running one.
    EXPECT_EQ(timers(box, "AccumulateCapacityTimeConsumer").size(), 1u);  // one at a time
    EXPECT_EQ(changesOutsideAction, 0);
}

// With capacity 1 the tap empties the box. Refilling then belongs to the reboot alone, so the
// running accumulation timer has to go; left in place, it would add units during the reboot.
TEST_F(Generators, TheLastUnitStartsOneRebootAndDropsAccumulationAndThenTheTapIsRefused) {
    const int box = put("toolbox_01", 0, 0);
    auto work = gs->beginAction();
    gs->updadeGeneratorCapacity(generator(box).ID, 1);
    work.done();
    // The action is ended by hand because work stays in scope during the tap that follows.
    work.end();
    storedTimer(box, "AccumulateCapacityTimeConsumer", 600, 0);
    int speedUpHints = 0;
    auto c = signals::KickGeneratorSpeedUp::connect([&](const std::string&) { ++speedUpHints; });
    EXPECT_TRUE(tap(box));
    EXPECT_EQ(speedUpHints, 1);
    EXPECT_EQ(generator(box).capacity, 0);
    EXPECT_TRUE(timers(box, "AccumulateCapacityTimeConsumer").empty());
    ASSERT_EQ(timers(box, "RebootGeneratorTimeConsumer").size(), 1u);
    EXPECT_EQ(timers(box, "RebootGeneratorTimeConsumer")[0].durationSecs, 1200);
    const int onBoard = chipsOnBoard();
    EXPECT_FALSE(tap(box));
    EXPECT_EQ(chipsOnBoard(), onBoard);
}

// Both kicks are given the same snapshot, which says capacity 1. The second has to go by the
// stored capacity, by then 0, or it would drop a chip the box no longer has.
TEST_F(Generators, TwoQuickTapsOnTheLastUnitDropOneChip) {
    const int box = put("toolbox_01", 0, 0);
    auto work = gs->beginAction();
    gs->updadeGeneratorCapacity(generator(box).ID, 1);
    work.done();
    work.end();
    const auto seen = generator(box);
    auto a = rules->kickGenerator(seen);
    auto b = rules->kickGenerator(seen);
    EXPECT_TRUE(run(std::move(a)));
    EXPECT_FALSE(run(std::move(b)));
    // The toolbox itself and the one dropped chip.
    EXPECT_EQ(chipsOnBoard(), 2);
    EXPECT_EQ(generator(box).capacity, 0);
}

TEST_F(Generators, NoEnergyRefusesAndAFullBoardRefusesWithoutSpending) {
    const int box = put("toolbox_01", 0, 0);
    int noEnergy = 0;
    auto c = signals::KickGeneratorNoEnergy::connect([&] { ++noEnergy; });
    quorbel::qarn::db::PlayerProfileDiff drain;
    // The profile change is a difference, not a new value: minus the current energy leaves 0, and
    // the 10 applied further down leaves 10.
    drain.energy = -gs->energy();
    gs->commitChangeToPlayerProfile(drain, true, false);
    EXPECT_FALSE(tap(box));
    EXPECT_EQ(noEnergy, 1);
    EXPECT_EQ(chipsOnBoard(), 1);
    drain.energy = 10;
    gs->commitChangeToPlayerProfile(drain, true, false);
    fillBoardExcept({});
    EXPECT_FALSE(tap(box));
    // Energy, capacity and cycle position are checked together, as a refusal must come before any
    // of the three is touched. A position moved without a drop would make the player lose a chip
    // of the cycle.
    EXPECT_EQ(gs->energy(), 10);
    EXPECT_EQ(generator(box).capacity, 3);
    EXPECT_EQ(gs->getExistentOrCreateNewCycle("toolcycle").position, 0);
}

// The cycle's first chip is ropes_01, so one level higher is ropes_02. The boost pays in place of
// the capacity: its count falls from 1 to 0 and the box keeps its 3 units.
TEST_F(Generators, ABoostedDropIsOneLevelHigherAndLeavesTheCapacity) {
    const int box = put("toolbox_01", 0, 0);
    gs->setGenBoostedAdsCount(box, "1");
    EXPECT_TRUE(tap(box));
    EXPECT_EQ(typeAt(0, 1), "ropes_02");
    EXPECT_EQ(generator(box).capacity, 3);
    EXPECT_EQ(gs->getGenBoostedAdsCount(box), 0);
}

TEST_F(Generators, ANewGeneratorDoesNotInheritTheBoostOfAnOldPropID) {
    const int old = put("toolbox_01", 0, 0);
    gs->setGenBoostedAdsCount(old, "2");
    gs->deleteProp(old);
    const int reused = put("toolbox_01", 0, 0);
    // The test means something only if the id really is used again; with a fresh id the count
    // would be 0 anyway.
    ASSERT_EQ(reused, old);
    EXPECT_EQ(gs->getGenBoostedAdsCount(reused), 0);
}

// The last drop needs two places: the follower takes the generator's own cell and the dropped chip
// needs another. On a full board the second is lacking, so the tap is refused and the generator
// stays.
TEST_F(Generators, TheLastDropOfAOneShotLeavesItsFollowerWhereItStoodOrIsRefusedOnAFullBoard) {
    const int shot = put("oneshot_01", 2, 2);
    auto work = gs->beginAction();
    gs->updadeGeneratorCapacity(generator(shot).ID, 1);
    work.done();
    work.end();
    EXPECT_TRUE(tap(shot));
    EXPECT_EQ(typeAt(2, 2), "ropes_01");  // the follower took the generator's cell
    EXPECT_EQ(typeAt(2, 3), "wood_01");   // the last chip the nearest other cell
    // The follower may have been given the freed id, so either no generator is found under it or
    // the one found is not the one-shot.
    EXPECT_FALSE(gs->getGeneratorView(shot) && gs->getGeneratorView(shot)->textID == "oneshot_01");

    gs->clearProps();
    const int boxed = put("oneshot_01", 0, 0);
    work = gs->beginAction();
    gs->updadeGeneratorCapacity(generator(boxed).ID, 1);
    work.done();
    work.end();
    fillBoardExcept({});
    EXPECT_FALSE(tap(boxed));
    EXPECT_EQ(typeAt(0, 0), "oneshot_01");
}

TEST_F(Generators, RebootAndAccumulationCompletionsRefillByTheArithmetic) {
    const int box = put("toolbox_01", 0, 0);
    auto work = gs->beginAction();
    gs->updadeGeneratorCapacity(generator(box).ID, 0);
    work.done();
    work.end();
    // min 3, max 6, a step of 1 every 600 s; 1300 s overdue: two steps, 100 s left of the third.
    complete(storedTimer(box, "RebootGeneratorTimeConsumer", 100, 1400));
    // The minimum of 3 plus two overdue steps of 1 gives 5, one below the maximum, so an
    // accumulation timer must follow.
    EXPECT_EQ(generator(box).capacity, 5);
    auto acc = timers(box, "AccumulateCapacityTimeConsumer");
    ASSERT_EQ(acc.size(), 1u);
    EXPECT_EQ(acc[0].durationSecs, 100);
    EXPECT_TRUE(timers(box, "RebootGeneratorTimeConsumer").empty());
    complete(acc[0]);  // completed on time: one step
    EXPECT_EQ(generator(box).capacity, 6);
    // Capacity 6 is the maximum, and with nothing left to accumulate no new timer is stored.
    EXPECT_TRUE(timers(box, "AccumulateCapacityTimeConsumer").empty());
}

// The completion carries a copy of the timer taken before the prop was deleted. The rules must
// look the generator up again and stop when there is none, or a timer would be stored for a prop
// that does not exist.
TEST_F(Generators, ACompletionForAGeneratorThatIsGoneChangesNothing) {
    const int box = put("toolbox_01", 0, 0);
    const auto t = storedTimer(box, "RebootGeneratorTimeConsumer", 10, 20);
    gs->deleteProp(box);
    complete(t);
    EXPECT_EQ(chipsOnBoard(), 0);
    EXPECT_TRUE(gs->getTimersByConsumerType("AccumulateCapacityTimeConsumer").empty());
}

TEST_F(Generators, AnAutomaticGeneratorDropsIntoItsFreeNeighboursThenReboots) {
    const int hive = put("hive_01", 2, 2);
    // A first reboot filled it to 2 of 3; only two neighbours are free.
    auto work = gs->beginAction();
    // Three units against two free neighbours: room runs out before capacity does, which leaves 3
    // - 2 = 1, and the reboot starts although the hive is not empty.
    gs->updadeGeneratorCapacity(generator(hive).ID, 3);
    gs->updadeGeneratorInitialRebootWasStartedFlag(generator(hive).ID, true);
    work.done();
    work.end();
    fillBoardExcept({{2, 3}, {1, 1}, {4, 4}});
    int fullHints = 0;
    run(rules->TryDropFromAutoGenerator(generator(hive)));
    EXPECT_EQ(typeAt(2, 3), "ropes_01");
    EXPECT_EQ(typeAt(1, 1), "ropes_01");
    EXPECT_TRUE(cell(4, 4).isEmpty());  // not a neighbour
    EXPECT_EQ(generator(hive).capacity, 1);
    EXPECT_EQ(fullHints, 0);
    ASSERT_EQ(timers(hive, "RebootGeneratorTimeConsumer").size(), 1u);
    EXPECT_EQ(timers(hive, "RebootGeneratorTimeConsumer")[0].durationSecs, 60);
}

// The start is asked for twice, but the stored flag lets it happen once: one timer of 30 s and one
// entry in the list, against the 60 s of the later reboot above.
TEST_F(Generators, TheFirstTimerOfAnAutomaticGeneratorStartsOnceAndListsIt) {
    const int hive = put("hive_01", 2, 2);
    EXPECT_EQ(generator(hive).capacity, 0);
    rules->TryToStartTimer(rules->getChipDetails(cell(2, 2)));
    rules->TryToStartTimer(rules->getChipDetails(cell(2, 2)));
    ASSERT_EQ(timers(hive, "RebootGeneratorTimeConsumer").size(), 1u);
    EXPECT_EQ(timers(hive, "RebootGeneratorTimeConsumer")[0].durationSecs, 30);
    EXPECT_TRUE(generator(hive).initialRebootWasStarted);
    ASSERT_EQ(rules->autoGenerators().size(), 1u);
    EXPECT_EQ(rules->autoGenerators()[0].propID, hive);
}

// The walk starts at the chip's own level, index 2 for level 3, and goes down, adding each timer
// to the overdue time until it is no longer negative. Levels 4 and 5 play no part.
TEST(FollowerWalk, OverdueFollowersWalkDownTheHierarchy) {
    quorbel::qarn::db::Chip c[5];
    const int timers[5] = {10, 40, 30, 60, 70};
    for (int i = 0; i < 5; ++i) {
        c[i].level = i + 1;
        c[i].chipFollowerTimer = timers[i];
        c[i].chipFollower = "follower_" + std::to_string(i);
    }
    const std::vector<const quorbel::qarn::db::Chip*> h{&c[0], &c[1], &c[2], &c[3], &c[4]};
    using quorbel::qarn::mergeSystem::overdueFollower;
    // Level 3, 50 s overdue: index 2 gives 30 s (still 20 s short), index 1 gives 40 s.
    EXPECT_EQ(overdueFollower(h, 3, "own", -50), "follower_1");
    // -10 + 30 = 20, so the first follower looked at already covers the delay.
    EXPECT_EQ(overdueFollower(h, 3, "own", -10), "follower_2");
    // Nothing is overdue at 0, so the chip's own follower is returned without a walk.
    EXPECT_EQ(overdueFollower(h, 3, "own", 0), "own");
    // -500 + 30 + 40 is still negative; the walk ends at index 1 and keeps the last follower it
    // reached.
    EXPECT_EQ(overdueFollower(h, 3, "own", -500), "follower_1");  // index 0 is never looked at
}

}  // namespace

namespace {

class SpeedUps : public Generators {};

// The three calls differ in one condition each: no timer, a price above the gems held, and a price
// that can be paid. Gems may change in the last case alone.
TEST_F(SpeedUps, ASpeedUpIsPaidOnlyForARunningTimerAndItsRemainderStartsTheNextStep) {
    const int box = put("toolbox_01", 0, 0);
    setCapacityTo(box, 0);
    const int gems = gs->gems();
    run(rules->SpeedUpGeneratorAsync(cell(0, 0), 2));  // no timer to skip: nothing paid
    EXPECT_EQ(gs->gems(), gems);
    storedTimer(box, "RebootGeneratorTimeConsumer", 250, 0);
    run(rules->SpeedUpGeneratorAsync(cell(0, 0), 99));  // too dear: the shop opens instead
    EXPECT_EQ(gs->gems(), gems);
    run(rules->SpeedUpGeneratorAsync(cell(0, 0), 2));
    settle();
    EXPECT_EQ(gs->gems(), gems - 2);
    // Skipping the reboot gives the minimum of 3 and no extra step, since the timer was not
    // overdue.
    EXPECT_EQ(generator(box).capacity, 3);
    const auto acc = timers(box, "AccumulateCapacityTimeConsumer");
    ASSERT_EQ(acc.size(), 1u);
    EXPECT_EQ(acc[0].durationSecs, -250);  // the remainder itself, completing at the next tick
}

// A chest has capacity 0 until its own timer completes, and that timer starts on request, not when
// the chest is placed. Completion fills it to 2, and from then on a tap works as on other
// generators.
TEST_F(SpeedUps, AChestIsClosedThenOpeningThenOpen) {
    const int chest = put("chest_01", 2, 2);
    put("ropes_01", 3, 2);
    EXPECT_EQ(generator(chest).capacity, 0);
    EXPECT_FALSE(tap(chest));  // closed: refused without a word
    rules->StartChestWithTimerHandler(cell(2, 2));
    ASSERT_EQ(timers(chest, "ChestTimeConsumer").size(), 1u);
    EXPECT_EQ(timers(chest, "ChestTimeConsumer")[0].durationSecs, 30);
    EXPECT_TRUE(rules->IsChestTimerOpenState(chest));
    complete(timers(chest, "ChestTimeConsumer")[0]);
    EXPECT_EQ(generator(chest).capacity, 2);
    EXPECT_TRUE(tap(chest));
}

}  // namespace

namespace {

/// With the board view registered, as while the board is shown.
class OnTheBoard : public Generators {
protected:
    // The base set-up comes first because the view is added to a scene root that must already
    // exist.
    void SetUp() override {
        Generators::SetUp();
        view = &root().createChild("board").addComponent<quorbel::qarn::MergeFieldMB>();
        quorbel::qarn::signals::RegisterMergeFieldMBSignal::dispatch(view);
    }
    // The view is unregistered before the base fixture is torn down, so the rules do not keep a
    // pointer to a component whose scene is going away.
    void TearDown() override {
        quorbel::qarn::signals::UnregisterMergeFieldMBSignal::dispatch();
        Generators::TearDown();
    }
    quorbel::qarn::MergeFieldMB* view = nullptr;
};

TEST_F(OnTheBoard, AFollowerReplacesItsChipInPlaceAndAnOverdueOneWalksDown) {
    const int bread = put("bread_02", 2, 2);
    complete(storedTimer(bread, "ChipFollowerTimeConsumer", 30, 0));
    EXPECT_EQ(typeAt(2, 2), "ropes_02");
    const int late = put("bread_03", 3, 3);
    // 25 s overdue: bread_03's own 20 s step is not enough, bread_02's 30 s is.
    complete(storedTimer(late, "ChipFollowerTimeConsumer", 20, 45));
    EXPECT_EQ(typeAt(3, 3), "ropes_02");
}

TEST_F(OnTheBoard, AGeneratorWhoseLifeEndsLeavesTheBoard) {
    const int box = put("toolbox_01", 1, 1);
    complete(storedTimer(box, "GeneratorLifeTimeConsumer", 10, 20));
    EXPECT_TRUE(cell(1, 1).isEmpty());
}

// The same completions as in the two tests above, but with no view registered: the chips stay as
// they are and one action is kept under each prop id.
TEST_F(Generators, OffTheBoardAFollowerAndALifeEndWaitForTheBoard) {
    const int bread = put("bread_02", 2, 2);
    complete(storedTimer(bread, "ChipFollowerTimeConsumer", 30, 0));
    EXPECT_EQ(typeAt(2, 2), "bread_02");
    ASSERT_EQ(rules->OnTimerCompleteActions.count(bread), 1u);
    const int box = put("toolbox_01", 1, 1);
    complete(storedTimer(box, "GeneratorLifeTimeConsumer", 10, 20));
    EXPECT_EQ(typeAt(1, 1), "toolbox_01") << "the board is not there to show it go";
    EXPECT_EQ(rules->OnTimerCompleteActions.count(box), 1u) << "its timer is gone: only the board's return ends it";
}

}  // namespace
