// Profile, variables, timers, generators and the story and shop rows.
#include <gtest/gtest.h>

#include "game_state_fixture.hpp"
#include "state/date_time.hpp"
#include "state/game_state_signals.hpp"

// Tests read optionals right after asserting them; the checker cannot see the assertion.
// NOLINTBEGIN(bugprone-unchecked-optional-access)
namespace {

using quorbel::qarn::db::GameState;
using quorbel::qarn::db::PlayerProfileDiff;
using quorbel::qarn::db::orm::QarnTimer;
namespace signals = quorbel::qarn::signals;
using namespace std::chrono_literals;

// Shared set-up for the save tests below: it counts two signals and builds stored timers of a
// chosen age. Everything runs on the game clock, which stands still until a test skips it, so
// exact time comparisons are possible.
class RowsTest : public test::GameStateTest {
protected:
    // Both counters add up over a whole test, so a test that wants the effect of one later step
    // has to set them back to zero first.
    int refreshes = 0, energyChecks = 0;
    void SetUp() override {
        GameStateTest::SetUp();
        conns.push_back(signals::RefreshGameStateSignal::connect([this](GameState*) { ++refreshes; }));
        conns.push_back(signals::AskToCheckRestoreEnergySignal::connect([this] { ++energyChecks; }));
    }
    // Saves a timer that started `ago` before the current game time, so `timer(prop, 60, 61s)` is
    // one second overdue. The returned copy carries the row ID given by the save, which tests use
    // to find the timer again.
    QarnTimer timer(int propID, int duration, std::chrono::milliseconds ago = 0ms) {
        QarnTimer t;
        t.propID = propID;
        t.durationSecs = duration;
        t.startedAt = t.updatedAt = eng::clock().now() - ago;
        t.ID = gs->CreateAndSaveTimer(t, "ChestTimeConsumer");
        return t;
    }
};

TEST_F(RowsTest, ANewProfileComesFromTheStartValuesAndCreateNeverChangesAStoredOne) {
    EXPECT_EQ(gs->expLevel(), 1);
    EXPECT_EQ(gs->energyCapacity(), 40);
    EXPECT_EQ(gs->energy(), 40);
    EXPECT_EQ(gs->coins(), 100);
    // The diff is added to the start gems and stored, giving 8. Raising the start value to 999
    // afterwards must not matter, because a second `create` on the same save finds the existing
    // row and reads it.
    PlayerProfileDiff d;
    d.gems = 3;
    gs->commitChangeToPlayerProfile(d, true, false);
    startConfig.userStartGems = 999;
    auto again = GameState::create(startConfig);
    EXPECT_EQ(again->gems(), 8);
    EXPECT_EQ(count("select count(*) from PlayerProfile"), 1);
}

TEST_F(RowsTest, CommitsApplyDiffsWithoutClampingAndSignalAsAsked) {
    PlayerProfileDiff tick;
    tick.totalPlayedSeconds = 1;
    gs->commitChangeToPlayerProfile(tick, false, true);
    EXPECT_EQ(gs->totalPlayedSeconds(), 1);
    EXPECT_EQ(count("select totalPlayedSeconds from PlayerProfile"), 0);  // memory only until a push
    EXPECT_EQ(refreshes + energyChecks, 0);

    // This commit is written to the database, and the write takes the earlier memory-only second
    // of play time with it. Coins go from 100 to -400 because nothing stops a diff at zero. The 3
    // energy taken is also added to `spentEnergy`, which the later gain of 3 does not reduce.
    PlayerProfileDiff spend;
    spend.energy = -3;
    spend.coins = -500;
    spend.seExp = 50;
    gs->commitChangeToPlayerProfile(spend, true, true);
    EXPECT_EQ(gs->spentEnergy(), 3);
    EXPECT_EQ(gs->coins(), -400);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(energyChecks, 1);
    EXPECT_EQ(count("select totalPlayedSeconds from PlayerProfile"), 1);
    PlayerProfileDiff gain;
    gain.energy = 3;
    gs->commitChangeToPlayerProfile(gain, false, false);
    EXPECT_EQ(gs->spentEnergy(), 3);

    PlayerProfileDiff huge;
    huge.gems = std::numeric_limits<std::int32_t>::max();
    gs->commitChangeToPlayerProfile(huge, false, false);
    EXPECT_EQ(gs->gems(), std::numeric_limits<std::int32_t>::max());  // saturated, not wrapped

    // Of these two pushes with opposite flags, exactly one may raise the refresh signal. The
    // counter is cleared because the spend above already raised it once.
    refreshes = 0;
    gs->push(false, true, true);
    gs->push(true, false, false);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(RowsTest, EnergyCapacityGrowsAndMayFillEnergy) {
    struct Case {
        int energy;
        bool maximize;
        int capacityAfter, energyAfter;
    };
    // Capacity goes from 40 to 45 in each row. Energy 30 is filled to 45 when maximizing and stays
    // 30 otherwise. Energy 50 is already above the new capacity and must not be cut down to it.
    for (const auto& k : {Case{30, true, 45, 45}, Case{50, true, 45, 50}, Case{30, false, 45, 30}}) {
        // The rows share one profile and a commit takes differences, so each pass works back from
        // what the last one left. The second pass, for example, adds 50 - 45 = 5 energy and 40 -
        // 45 = -5 capacity.
        PlayerProfileDiff set;
        set.energy = k.energy - gs->energy();
        set.energyCapacity = 40 - gs->energyCapacity();
        gs->commitChangeToPlayerProfile(set, true, false);
        gs->increaseEnergyCapacity(5, k.maximize);
        EXPECT_EQ(gs->energyCapacity(), k.capacityAfter);
        EXPECT_EQ(gs->energy(), k.energyAfter);
    }
}

TEST_F(RowsTest, PopWithoutAProfileRowFailsAndKeepsTheProfile) {
    // The row is removed behind the game state's back, so the profile in memory is the only copy
    // left. The pop has to throw before it overwrites that copy, which still shows 100 coins.
    sql().run("delete from PlayerProfile");
    EXPECT_THROW(gs->popPlayerProfile(), std::runtime_error);
    EXPECT_EQ(gs->coins(), 100);
}

TEST_F(RowsTest, VariablesReadTheirDefaultsAndFormsOnAFreshSave) {
    // With nothing stored, each getter supplies its own default: zero, false, true, an empty
    // optional or the current time. The defaults differ, so one common fallback would not do.
    EXPECT_EQ(gs->getCurrentGenAdsCount(), 0);
    EXPECT_FALSE(gs->getStarterPackWasShown());
    EXPECT_TRUE(gs->IsFirstSpecialEvent());
    EXPECT_FALSE(gs->getCurrentBubbleMergeConfigTextID());
    EXPECT_EQ(gs->getLastSessionFinishedTime(), eng::clock().now());

    // Writing the same variable twice replaces its row, so the second value is read and the name
    // still has a single row.
    gs->setCurrentGenAdsCount(" 7 ");
    gs->setCurrentGenAdsCount("8");
    EXPECT_EQ(gs->getCurrentGenAdsCount(), 8);
    EXPECT_EQ(count("select count(*) from Variable where name = 'CurrentGenAdsCount'"), 1);
    gs->setVariableStr(GameState::DBVar::StarterPackWasShown, "true");
    EXPECT_FALSE(gs->getStarterPackWasShown());  // only "True" is true
    gs->setFirstSpecialEventState(false);
    EXPECT_FALSE(gs->IsFirstSpecialEvent());

    // The two counters start from different values so that an increment applied to the wrong one
    // shows up: 4 becomes 5 while 9 stays.
    gs->setVariableStr(GameState::DBVar::MagicLightsSECounter, "4");
    gs->setVariableStr(GameState::DBVar::StarfallSECounter, "9");
    gs->incrementMagicLightsSECounter();
    EXPECT_EQ(gs->getMagicLightsSECounter(), 5);
    EXPECT_EQ(gs->getStarfallSECounter(), 9);

    // Text that is not a number reads as 0 and does not throw, whether it is empty or a word.
    for (const char* bad : {"", "twelve"}) {
        gs->setVariableStr(GameState::DBVar::FinishedSpecialEventPropId, bad);
        EXPECT_EQ(gs->getFinishedSpecialEventPropId(), 0);
    }
    // Both sides are cut to whole seconds because the stored text form has no fraction.
    const auto leaving = eng::clock().now() - 90s;
    gs->setLastSessionFinishedTime(leaving);
    EXPECT_EQ(std::chrono::floor<std::chrono::seconds>(gs->getLastSessionFinishedTime()),
              std::chrono::floor<std::chrono::seconds>(leaving));
    // Walks the enum by index, so a variable added without a name is caught here.
    for (int i = 0; i < GameState::DB_VAR_COUNT; ++i) EXPECT_NE(GameState::name(GameState::DBVar(i)), nullptr);
    EXPECT_STREQ(GameState::name(GameState::DBVar::PayingOfferIsPending), "PayingOfferIsPending");
}

TEST_F(RowsTest, TheBoostMapKeepsOtherGeneratorsAndSurvivesBadText) {
    // All boosts live in one JSON variable keyed by generator id, so setting 12 rewrites the text
    // that also holds 40. A count of zero, or text that is not a number, removes the entry, which
    // is why the map ends up empty and holds no zeros.
    gs->setVariableStr(GameState::DBVar::CurrentGenBoostedAdsCount, R"({"boostedGens":{"40":1}})");
    gs->setGenBoostedAdsCount(12, "3");
    EXPECT_EQ(gs->getGenBoostedAdsCount(12), 3);
    EXPECT_EQ(gs->getGenBoostedAdsCount(40), 1);
    gs->setGenBoostedAdsCount(12, "0");
    EXPECT_EQ(gs->getGenBoostedAdsCount(12), 0);
    gs->setGenBoostedAdsCount(40, "lots");
    EXPECT_EQ(gs->getVariableStr(GameState::DBVar::CurrentGenBoostedAdsCount).value(), R"({"boostedGens":{}})");

    // A new generator on a reused prop id does not inherit a boost.
    gs->setGenBoostedAdsCount(gs->createProp("next_id_probe"), "0");
    quorbel::qarn::db::propSO::Cycle cycle;
    cycle.name = "gen_cycle";
    // Works out the id that the next prop will get, so a boost can be left under it before the
    // generator exists. `createGenerator` must then return that same id and clear the leftover 2.
    const int next = gs->getIntByQuery("select IFNULL(max(ID), 0) + 1 from Prop");
    gs->setGenBoostedAdsCount(next, "2");
    EXPECT_EQ(gs->createGenerator("chest_01", cycle, 6, false), next);
    EXPECT_EQ(gs->getGenBoostedAdsCount(next), 0);

    // Unreadable JSON counts as no boosts. Without the pop, the read could be answered from the
    // map already in memory and never reach this text.
    gs->setVariableStr(GameState::DBVar::CurrentGenBoostedAdsCount, "{not json");
    gs->popPlayerProfile();  // drops the kept map
    EXPECT_EQ(gs->getGenBoostedAdsCount(12), 0);
}

TEST_F(RowsTest, PurchaseCountsAreNotHiddenWhileAdvertsAreBlocked) {
    // Only the advert-based getter is masked: the stored 2 reads as 0 while purchases still read
    // 5. The increase depends on this, since counting up from a masked 0 would save 1 in place of
    // 6.
    gs->isAdsAllowed = [] { return false; };
    gs->setVariableStr(GameState::DBVar::RealCurrencyPurchaseCount, "5");
    gs->setVariableStr(GameState::DBVar::FlashSaleRefreshForAdsAvailable, "2");
    EXPECT_EQ(gs->getRealCurrencyPurchaseCount(), 5);
    EXPECT_EQ(gs->getFlashSaleRefreshForAdsAmountAvailable(), 0);
    gs->increaseRealCurrencyPurchaseCount();
    EXPECT_EQ(gs->getRealCurrencyPurchaseCount(), 6);
    EXPECT_EQ(gs->getVariableStr(GameState::DBVar::NonpayingOfferShowIsPending).value(), "False");
}

TEST_F(RowsTest, RemainingTimeTruncatesAndCompletionUsesTheSaveClock) {
    const int prop = gs->createProp("chest_01");
    // This timer is never saved, as the remaining time needs only its own fields and the clock.
    // The elapsed 59.9 seconds are cut to 59, leaving 60 - 59 = 1, so a timer does not show zero
    // early.
    QarnTimer inMemory;
    inMemory.durationSecs = 60;
    inMemory.startedAt = eng::clock().now() - 59900ms;
    EXPECT_EQ(inMemory.getRemainingSecs(), 1);
    timer(prop, 60, 59s);  // one second left: not complete
    auto overdue = timer(prop, 60, 61s);
    EXPECT_EQ(overdue.getRemainingSecs(), -1);
    // A duration of zero or less is complete from the moment it is saved. The expected list has
    // these after the overdue timer, in the order they were created.
    auto zero = timer(prop, 0);
    auto negative = timer(prop, -5);
    auto completed = gs->getAllCompletedQarnTimers();
    std::vector<int> ids;
    ids.reserve(completed.size());
    for (const auto& t : completed) ids.push_back(t.ID);
    EXPECT_EQ(ids, (std::vector<int>{overdue.ID, zero.ID, negative.ID}));
    // The first saved timer reaches exactly 60 of 60 seconds here, and zero seconds left already
    // counts as complete, which makes four.
    ctx.clock.skip(1s);  // SQL's 'now' moves with the game clock
    EXPECT_EQ(gs->getAllCompletedQarnTimers().size(), 4u);
    // All four saved timers use the same consumer name, which is stored once and shared.
    EXPECT_EQ(count("select count(*) from KnownTimeConsumer"), 1);
}

TEST_F(RowsTest, HalvingAndMovingTimeForward) {
    const int prop = gs->createProp("chest_01");
    struct Case {
        int duration;
        int agoSecs;
        int after;
    };
    // What is halved is the time left, not the duration: 600 - 200 = 400 becomes 200. An odd 401
    // is cut to 200, and a timer 10 seconds overdue ends up 5 seconds overdue.
    for (const auto& k : {Case{600, 200, 200}, Case{401, 0, 200}, Case{0, 10, -5}}) {
        auto t = timer(prop, k.duration, std::chrono::seconds(k.agoSecs));
        gs->divideTimerInHalf(t.ID);
        // The last argument is a timer ID to leave out, and 0 leaves out none. Timers from earlier
        // rows stay on the same prop, so the loop picks its own by ID.
        const auto stored = gs->getTimersByPropIDAndConsumerName(prop, "ChestTimeConsumer", 0);
        for (const auto& s : stored)
            if (s.ID == t.ID) EXPECT_EQ(s.getRemainingSecs(), k.after) << k.duration;
    }
    // Time is moved by shifting the stored start times back, 8 hours over the two calls, while the
    // clock stays put. The lists are compared by index, so the query must return the same order
    // both times.
    const auto before = gs->getAllQarnTimers();
    gs->timeForward();
    gs->timeForward();
    const auto after = gs->getAllQarnTimers();
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i].startedAt - after[i].startedAt, 8h);
}

TEST_F(RowsTest, TimerQueriesMatchKindsBySuffixAndSoldPropsOnlyWhereSaid) {
    const int chest = gs->createProp("chest_01");
    auto a = timer(chest, 100);
    QarnTimer other;
    other.propID = chest;
    other.durationSecs = 5;
    other.startedAt = other.updatedAt = eng::clock().now();
    // This name ends in the searched kind but is written in lower case. The search by consumer
    // type finds it, so that match ignores case and accepts a prefix. The search by prop and name
    // does not: with the first timer left out, it returns nothing.
    gs->CreateAndSaveTimer(other, "goldenchesttimeconsumer");
    EXPECT_EQ(gs->getTimersByConsumerType("ChestTimeConsumer").size(), 2u);
    EXPECT_EQ(gs->getTimersByPropIDAndConsumerName(chest, "ChestTimeConsumer", a.ID).size(), 0u);
    // Selling the prop hides its timers from `getAllQarnTimers` but not from the search by
    // consumer type, so callers of the latter must expect timers of sold props.
    sql().runWith("update Prop set sold = true where ID = ?", chest);
    EXPECT_EQ(gs->getTimersByConsumerType("ChestTimeConsumer").size(), 2u);
    EXPECT_TRUE(gs->getAllQarnTimers().empty());

    std::vector<bool> destroyed;
    conns.push_back(signals::TimerWasDestroyedSignal::connect(
        [&](const QarnTimer&, bool complete) { destroyed.push_back(complete); }));
    gs->destroyTimer(a, true);
    gs->destroyTimer(a, false);  // no row left: still told
    EXPECT_EQ(destroyed, (std::vector<bool>{true, false}));

    // Adding the same modifier to a timer twice stores it once, so two remain. `totem_02` was
    // added first yet `totem_01` comes back first, so the result does not follow the order of
    // adding. Clearing one timer leaves the same modifier in place on the other.
    const int m1 = gs->createProp("totem_01"), m2 = gs->createProp("totem_02");
    auto b = timer(gs->createProp("chest_02"), 10), c2 = timer(gs->createProp("chest_03"), 10);
    gs->addModifierToTimer(m2, b.ID);
    gs->addModifierToTimer(m1, b.ID);
    gs->addModifierToTimer(m1, b.ID);
    gs->addModifierToTimer(m1, c2.ID);
    const auto mods = gs->getTimersModifiers(b.ID);
    ASSERT_EQ(mods.size(), 2u);
    EXPECT_EQ(mods[0].modifierTextID, "totem_01");
    gs->removeAllModifiersFromTimer(b.ID);
    EXPECT_EQ(gs->getTimersModifiers(c2.ID).size(), 1u);

    // The second name must be passed as a plain value that matches nothing. Joined into the SQL
    // text, its condition would be true for every row and the first chest would go too. The two
    // timers of the exact kind disappear with their props, leaving the lower-case one.
    gs->destroyTimerPropsByConsumerNames({"ChestTimeConsumer", "x') or 1=1 --"});
    EXPECT_EQ(count("select count(*) from Prop where ID = " + std::to_string(chest)), 1);  // its kind differs in case
    EXPECT_EQ(count("select count(*) from QarnTimer"), 1);
}

TEST_F(RowsTest, GeneratorsShareTheirCycleRowAndAreUpdatedByRowId) {
    quorbel::qarn::db::propSO::Cycle cycle;
    cycle.name = "boxes_cycle";
    // A cycle is looked up by its name, so both generators end up pointing at one row whatever id
    // the passed struct holds. The capacities of 1 and 2 lie on either side of the last-drop
    // limit.
    const int g1 = gs->createGenerator("box_01", cycle, 1, false);
    cycle.cycleID = 999;  // a stale id kept from another save is not trusted
    const int g2 = gs->createGenerator("box_02", cycle, 2, true);
    EXPECT_EQ(count("select count(*) from Cycle"), 1);
    EXPECT_EQ(count("select count(distinct cycleID) from Generator"), 1);
    auto v1 = gs->getGeneratorView(g1);
    ASSERT_TRUE(v1);
    EXPECT_TRUE(v1.value().isLastDrop());
    EXPECT_FALSE(gs->getGeneratorView(g2).value().isLastDrop());
    // The key is the generator's own row ID taken from the view, not the prop id that
    // `createGenerator` returned.
    gs->updadeGeneratorCapacity(v1.value().ID, 7);
    EXPECT_EQ(gs->getGeneratorView(g1).value().capacity, 7);
    // Asking for an existing cycle returns the stored row as it is, so the position of 3 survives
    // the second call.
    const auto row = gs->getExistentOrCreateNewCycle("boxes_cycle");
    gs->updateCycle(row.ID, 3);
    EXPECT_EQ(gs->getExistentOrCreateNewCycle("boxes_cycle").position, 3);
    // A prop without a generator row gives an empty optional, not an error.
    EXPECT_FALSE(gs->getGeneratorView(gs->createChip("ropes_01")));
    auto later = gs->getGeneratorViewAsync(g1);
    EXPECT_FALSE(later.done());
    finish(later);
}

TEST_F(RowsTest, StoryRowsKeepTheirOrderAndKeys) {
    gs->insertTask({"task_1_001", true, false, std::nullopt});
    gs->insertTask({"activator_dialog_01", false, true, std::nullopt});
    gs->insertTask({"order_0001", true, false, std::string("granny")});
    // The text ID is the key, so a repeat throws even with a different flag, and the failed insert
    // adds nothing to the list read next.
    EXPECT_THROW(gs->insertTask({"task_1_001", true, true, std::nullopt}), eng::sql::SqlError);
    std::vector<std::string> names;
    for (const auto& t : gs->getAllTasksWithoutActivators()) names.push_back(t.textID);
    EXPECT_EQ(names, (std::vector<std::string>{"task_1_001", "order_0001"}));
    EXPECT_EQ(gs->getTask("order_0001").value().characterTextID, std::optional<std::string>("granny"));

    // Unlike a task, a repeated tutorial step is silently ignored: the first insert wins and the
    // step stays completed.
    gs->insertTutorialStep("step_a", true, true);
    gs->insertTutorialStep("step_a", false, false);
    EXPECT_TRUE(gs->getTutorialStep("step_a").value().isCompleted);

    const int mini = gs->createBuilding("minigame_01");
    EXPECT_EQ(gs->getBuildingByPropID(mini).value().capacity, 0);
    // Only the prop id and the new amount are filled in, so the update has to find the row by prop
    // id.
    quorbel::qarn::db::orm::Building b;
    b.propID = mini;
    b.energyAmount = 12;
    gs->updateBuildingEnergyAmount(b);
    EXPECT_EQ(gs->getBuildingByTextID("minigame_01").value().energyAmount, 12);

    // The rows differ in actor, with the shop's row between the other two, so the query must
    // filter by actor and still return ascending IDs. Deleting the two results leaves the shop's
    // row.
    sql().run(
        "insert into Schedule (actor, action, arguments, activator) values ('MergeSystem', 'PutChipsIntoPocket', "
        "'a_01', 'Configure'), ('ShopSystem', 'PutChipsIntoPocket', 'b_01', 'Configure'), ('MergeSystem', "
        "'PutChipsIntoPocket', 'c_01', 'Configure')");
    const auto jobs = gs->getSchedules(quorbel::qarn::db::orm::Schedule::ACTORS::MergeSystem,
                                       quorbel::qarn::db::orm::Schedule::ACTIVATORS::Configure);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_LT(jobs[0].ID, jobs[1].ID);
    for (const auto& j : jobs) gs->deleteSchedule(j);
    EXPECT_EQ(count("select count(*) from Schedule"), 1);
}

TEST_F(RowsTest, ShopStatesAreCreatedOnceAndEventsStartAtZero) {
    // The second call asks for 9 but gets the stored 3: the amount is used only when the row is
    // created, so repeated calls cannot top up a consumable.
    const auto first = gs->getExistentOrCreateNewConsumable("offer_gems_1", "gems_01", 3);
    const auto second = gs->getExistentOrCreateNewConsumable("offer_gems_1", "gems_01", 9);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second.value().amount, 3);
    EXPECT_EQ(second.value().productTextID, "gems_01");
    EXPECT_EQ(count("select count(*) from Consumable"), 1);
    const auto state = gs->getExistentOrCreateNewShopOfferState("offer_x", "x_01", 2, false, true);
    EXPECT_FALSE(state.value().isNew);
    EXPECT_TRUE(state.value().isOnSale);

    // Marks the id the next prop will get as already finished. Creating the event must reset this
    // to 0, or the new event would match it.
    gs->setFinishedSpecialEventPropId(gs->getIntByQuery("select max(ID) + 1 from Prop"));
    // The asynchronous form must not be done on return. The row is read only after `finish` has
    // run it to its end.
    auto created = gs->createSpecialEventAsync("StarFallNight");
    EXPECT_FALSE(created.done());
    finish(created);
    const auto ev = gs->getSpecialEvent("StarFallNight");
    ASSERT_TRUE(ev);
    EXPECT_EQ(ev.value().mergeCounter + ev.value().experience + ev.value().level, 0);
    EXPECT_EQ(gs->getFinishedSpecialEventPropId(), 0);  // a reused id is not born finished
    EXPECT_THROW(gs->createSpecialEvent("StarFallNight"), eng::sql::SqlError);
    gs->deleteSpecialEvent(ev.value().propID);
    EXPECT_FALSE(gs->getSpecialEvent("StarFallNight"));
}

}  // namespace

namespace {

TEST(DateTimeTest, TheSavesTextFormReadsBackAndRefusesOtherForms) {
    using quorbel::qarn::db::formatDateTime;
    using quorbel::qarn::db::parseDateTime;
    // The expected text is this instant in UTC, so no local time zone may be applied. The 750
    // milliseconds are dropped, not rounded up to second 21.
    const eng::Clock::WallTime t{std::chrono::seconds(1'700'000'000) + std::chrono::milliseconds(750)};
    EXPECT_EQ(formatDateTime(t), "2023-11-14 22:13:20");
    EXPECT_EQ(parseDateTime("2023-11-14 22:13:20"), std::chrono::floor<std::chrono::seconds>(t));
    // A fraction is accepted when reading but ignored, so this gives the same whole second as the
    // text without one.
    EXPECT_EQ(parseDateTime("2023-11-14 22:13:20.250"), std::chrono::floor<std::chrono::seconds>(t));
    // Each text breaks one rule: empty, no time part, another date order, a day that does not
    // exist, hour 24, and a `T` in place of the space. They give an empty result, so a caller can
    // tell a bad text from a real time.
    for (const char* bad :
         {"", "2023-11-14", "14/11/2023 22:13:20", "2023-02-30 00:00:00", "2023-11-14 24:00:00", "2023-11-14T22:13:20"})
        EXPECT_FALSE(parseDateTime(bad)) << bad;
}

}  // namespace
// NOLINTEND(bugprone-unchecked-optional-access)
