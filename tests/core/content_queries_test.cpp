// The hub's content queries on a small content of their own: where to find a chip, what an
// energy building may give, and whether a task can be completed, on a real save.

#include <gtest/gtest.h>

#include "board/rules/merge_system.hpp"
#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/time_system.hpp"
#include "events/special_events_system.hpp"
#include "state/config/config_store.hpp"
#include "state/game_state.hpp"
#include "state/save_fixture.hpp"

namespace {

using quorbel::qarn::AppInfo;
namespace db = quorbel::qarn::db;

// Joins a real save, a small content store and the merge rules in one AppConf, which the static
// AppInfo queries then work from. AppConf holds plain pointers to parts that this fixture owns, so
// the order of setting up and taking down matters.
class ContentQueriesTest : public test::SaveTest {
protected:
    void SetUp() override {
        store = db::ConfigStore::load(std::string(QARN_SOURCE_ROOT) + "/tests/core/fixtures/queries");
        start();
        // Stops here if the save did not load, before a game state is created on it. A fatal
        // failure in SetUp skips the test body, but TearDown still runs.
        ASSERT_EQ(heard.back(), "complete");
        conf.gs = db::GameState::create(store->startConfig());
        store->field().enable();
        rules = std::make_unique<quorbel::qarn::mergeSystem::MergeSystem>(
            quorbel::qarn::mergeSystem::MergeSystemContent::fromStore(*store), store->field(), timeSystem, events);
        rules->enable();
        rules->configure(*conf.gs);
        conf.content = store.get();
        conf.mergeSystem = rules.get();
        conf.timeSystem = &timeSystem;
        conf.specialEventsSystem = &events;
        // Comes last, when all the pointers above are set and the rules have been configured with
        // the game state.
        conf.enable();
    }
    // Takes things down in reverse: the conf is disabled while what it points to still exists, and
    // the rules and the game state go before stop() ends the save.
    void TearDown() override {
        conf.disable();
        rules.reset();
        conf.gs.reset();
        stop();
    }
    void put(const std::string& type, int col, int row) {
        auto work = conf.gs->beginAction();
        // put takes column then row, while putPropToField wants row then column. The change is
        // made inside an action, which done() closes.
        conf.gs->putPropToField(row, col, "chips", rules->GetNewChip(type), false);
        work.done();
    }
    // Lets a null result be compared as the plain word "none".
    std::string name(const db::Chip* c) { return c ? c->name : "none"; }

    std::unique_ptr<db::ConfigStore> store;
    quorbel::qarn::TimeSystem timeSystem;
    quorbel::qarn::SpecialEventsSystem events;
    std::unique_ptr<quorbel::qarn::mergeSystem::MergeSystem> rules;
    quorbel::qarn::AppConf conf;
};

TEST_F(ContentQueriesTest, WhereToFindFollowsProducersThreeDeepAndNoFurther) {
    // The list is compared whole and in order, so a further producer would fail the test. An item
    // with nothing to list gives an empty list, not an error.
    EXPECT_EQ(AppInfo::GetWhereToFindIDList("fruit_02"), (std::vector<std::string>{"tree_03", "cart_04", "shed_04"}));
    EXPECT_EQ(AppInfo::GetWhereToFindIDList("hut_01"), std::vector<std::string>{});
}

TEST_F(ContentQueriesTest, TheHighestReachableGeneratorIsSuggestedElseTheFirstListed) {
    struct Case {
        std::vector<std::string> onBoard;
        std::string suggested;
    };
    // The board is not cleared between cases, so the column keeps counting. In the third case
    // tree_03 still stands in column 0 when tree_05 goes into column 1, which shows the higher
    // generator winning over the lower. The empty case has to come first for the same reason.
    int col = 0;
    for (const auto& c : {Case{{}, "tree_03"}, Case{{"tree_03"}, "tree_03"}, Case{{"tree_05"}, "tree_05"}}) {
        for (const auto& g : c.onBoard) put(g, col++, 0);
        EXPECT_EQ(name(AppInfo::TryGetWhereToFindInGenerators("fruit_01")), c.suggested)
            << c.onBoard.size() << " on the board";
    }
}

TEST_F(ContentQueriesTest, AFollowerIsFoundThroughItsGeneratorAndBoxesAreNotSuggested) {
    EXPECT_EQ(name(AppInfo::TryGetWhereToFindInGenerators("pearl_02")), "shell_02");
    EXPECT_EQ(AppInfo::GetGeneratorHierarchy("berry_01"), nullptr) << "only a box drops it";
    EXPECT_EQ(name(AppInfo::TryGetWhereToFindInGenerators("berry_01")), "none");
}

TEST_F(ContentQueriesTest, AnEnergyBuildingNamesAGeneratorPerKindUpToTheFirstResource) {
    db::EnergyBuilding building;
    building.name = "well_01";
    building.cycle = store->cycles.find("buildingcycle");
    // Asks again on each call, so the second comparison sees the chip put down in between.
    auto names = [&] {
        std::vector<std::string> out;
        for (const auto* c : AppInfo::GetBuildingMayContainIDList(building)) out.push_back(c->name);
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"tree_03", "energy_01"}));
    // A tree on the board replaces the default tree_03 in its own place; energy_01 still ends the
    // list.
    put("tree_05", 0, 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"tree_05", "energy_01"}));
}

TEST_F(ContentQueriesTest, ATaskCanBeCompletedWithEnoughCoinsAndAnOrderWithEnoughChips) {
    db::propSO::Task story;
    // A cost of 100 passes and 101 fails: the fresh save holds 100 coins, and having exactly the
    // cost is enough.
    story.costCoins = 100;
    EXPECT_TRUE(AppInfo::getIsAbleToCompleteTask(story));
    story.costCoins = 101;
    EXPECT_FALSE(AppInfo::getIsAbleToCompleteTask(story));

    db::propSO::Task order;
    // From here the answer depends on collectTargets: with none listed there is nothing left to
    // collect, so the order can be completed.
    order._isOrder = true;
    EXPECT_TRUE(AppInfo::getIsAbleToCompleteTask(order)) << "an order without targets";
    db::propSO::Task::CollectTarget target;
    target.chipTextID = "fruit_01";
    target.amount = 2;
    order.collectTargets.push_back(target);
    // One fruit_01 against an amount of 2 is too few; the second, in the next column, makes up the
    // count.
    put("fruit_01", 0, 0);
    EXPECT_FALSE(AppInfo::getIsAbleToCompleteTask(order));
    put("fruit_01", 1, 0);
    EXPECT_TRUE(AppInfo::getIsAbleToCompleteTask(order));
}

TEST_F(ContentQueriesTest, EventsCurrenciesAndTimeOrdersWithoutTheirSystems) {
    EXPECT_EQ(AppInfo::GetActiveEventsListString(), "none");
    EXPECT_FALSE(AppInfo::isChipRequiredForTimeOrder("fruit_01"));
    using Currency = quorbel::qarn::VirtualResources::Currency;
    EXPECT_EQ(quorbel::qarn::VirtualResources::getName(Currency::GEMS), "gems");
    EXPECT_EQ(quorbel::qarn::VirtualResources::getName(Currency::COINS), "coins");
    // A value outside the named currencies gives a fixed word instead of failing.
    EXPECT_EQ(quorbel::qarn::VirtualResources::getName(static_cast<Currency>(7)), "UNDEFINED");
    EXPECT_TRUE(AppInfo::getIsMergeAllowedByTutorial({}));
}

}  // namespace

namespace {

// Adverts stay off on a fresh save until something writes the unlock; only "True" unlocks them.
TEST_F(ContentQueriesTest, AdvertsAreAllowedOnlyOnceTheSaveUnlocksThem) {
    using Var = db::GameState::DBVar;
    EXPECT_FALSE(AppInfo::IsAdsAllowed()) << "a fresh save has no unlock";
    // The stored text is compared exactly, case included: "true" and the empty string leave
    // adverts locked just as "False" does.
    for (const auto& [stored, allowed] :
         std::vector<std::pair<std::string, bool>>{{"True", true}, {"False", false}, {"", false}, {"true", false}}) {
        conf.gs->setVariableStr(Var::IsAdsUnlocked, stored);
        EXPECT_EQ(AppInfo::IsAdsAllowed(), allowed) << "stored '" << stored << "'";
    }
    // The last case left "true" stored, which counts as locked, so the change to allowed comes
    // from this call.
    conf.gs->setAdsIsUnlocked(true);
    EXPECT_TRUE(AppInfo::IsAdsAllowed());
}

}  // namespace
