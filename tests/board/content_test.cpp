// The game's own content against what the board rules need of it: the initial board lays out
// with its locks, and the generators, locks and special chips are of the shapes the rules reach.

#include <set>

#include <nlohmann/json.hpp>

#include "board/rules/merge_signals.hpp"
#include "board/rules/merge_system.hpp"
#include "core/time_system.hpp"
#include "events/special_events_system.hpp"
#include "state/config/config_store.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"
#include "state/save_fixture.hpp"

namespace {

namespace db = quorbel::qarn::db;
namespace signals = quorbel::qarn::signals;
using quorbel::qarn::mergeSystem::MergeSystem;
using quorbel::qarn::mergeSystem::MergeSystemContent;

// The build must define QARN_SOURCE_DIR as a string naming the source root; the path then does not
// depend on the working directory.
const std::string kConfig = std::string(QARN_SOURCE_DIR) + "/content/config";

// The content is loaded from the store, so the store comes first in SetUp. It is also declared
// first, which means it is destroyed after the content.
class GameContent : public test::SaveTest {
protected:
    void SetUp() override {
        store = db::ConfigStore::load(kConfig);
        content = MergeSystemContent::load(*store, kConfig);
    }
    std::unique_ptr<db::ConfigStore> store;
    MergeSystemContent content;
};

TEST_F(GameContent, GeneratorsAreOfAShapeTheRulesReach) {
    for (const auto& g : store->generators.all()) {
        SCOPED_TRACE(g->name);
        EXPECT_TRUE(store->chips.find(g->name)) << "a generator needs a chip of its name";
        // Fatal, unlike the check above, because the following lines go through the cycle pointer.
        ASSERT_TRUE(g->cycle);
        EXPECT_FALSE(g->cycle->chips.empty());
        // Compares both ways: a reboot time without the flag fails, and so does the flag with a
        // reboot time of 0.
        EXPECT_EQ(g->rebootTime > 0, g->reusable) << "reusable exactly when it reboots";
        EXPECT_GE(g->capacityScale, 1);
        // Chests with a timer are exempt from needing autoInit; other generators with a first
        // timer must start it themselves.
        if (g->initialRebootTime > 0 && !store->chips.find(g->name)->isChestWithTimer)
            EXPECT_TRUE(g->autoInit) << "a first timer nobody starts: it never fills";
        if (g->autoCreationChip) EXPECT_FALSE(g->useEnergy) << "an automatic generator would keep opening the shop";
        // A boosted generator needs a next level for each chip in its cycle, not just for some of
        // them.
        if (g->adsBoost > 0)
            for (const auto* c : g->cycle->chips) EXPECT_TRUE(c->nextLevelChip) << c->name << " has no boosted level";
    }
}

TEST_F(GameContent, TotemsAndBubbleRulesAreFound) {
    start();
    ASSERT_EQ(heard.back(), "complete");
    const db::StartConfig fresh;
    auto gs = db::GameState::create(fresh);
    quorbel::qarn::TimeSystem timeSystem;
    quorbel::qarn::SpecialEventsSystem events;
    // The lookups below must work from the content alone: these rules are neither enabled nor
    // given a game state.
    MergeSystem rules(content, store->field(), timeSystem, events);
    // Hierarchies without totems are skipped; in the others each chip, whatever its level, must
    // lead to a totem.
    for (const auto* h : content.chipHierarhies)
        if (!h->totems.empty())
            for (const auto* chip : h->chips) EXPECT_TRUE(rules.GetTotem(chip->name)) << chip->name;
    ASSERT_TRUE(content.bubbleMergeHierarchy);
    // Rule IDs count from one and are padded to two digits: index 0 ends in _01 and index 9 in
    // _10.
    for (std::size_t i = 0; i < content.bubbleMergeHierarchy->bubbleMerges.size(); ++i)
        EXPECT_TRUE(rules.GetBubbleMerge(fmt::format("{}_{:02}", content.bubbleMergeHierarchy->name, i + 1)));
}

TEST_F(GameContent, LocksAndSettingsNameRecordsThatExist) {
    for (const auto* name : {"bubble_01", "forcedbubble_01", "fallenstar_01"}) {
        const auto* l = store->locks.find(name);
        // Ends the test when a record is missing, so the direct lookups after the loop can use
        // their pointers unchecked.
        ASSERT_TRUE(l) << name;
        EXPECT_FALSE(l->hidesChip) << name;
        EXPECT_FALSE(l->nextLevelLock) << name;
    }
    EXPECT_TRUE(store->locks.find("bubble_01")->isBubble);
    EXPECT_TRUE(store->locks.find("forcedbubble_01")->isBubble);
    EXPECT_TRUE(store->locks.find("fallenstar_01")->isFallenStar);
    // This setting names the chip that replaces an expired bubble, so it has to be a known chip.
    EXPECT_TRUE(store->chips.find(content.bubbleDropAfterTimerIsFinished)) << content.bubbleDropAfterTimerIsFinished;
    EXPECT_GT(content.restoreAdsTime, 0);
    EXPECT_GT(content.bubbleLifeTimer, 0);
    // A square board passes; one wider than it is tall fails.
    EXPECT_LE(store->field().cols, store->field().rows);
}

TEST_F(GameContent, TheInitialBoardLaysOutWithEveryChipKnownAndItsLocksOverChips) {
    start();
    ASSERT_EQ(heard.back(), "complete");
    const db::StartConfig fresh;  // the start values do not matter to the board
    // Falls back to default start values when the content has no start configs.
    auto gs = db::GameState::create(store->startConfigs.empty() ? fresh : store->startConfig());
    auto& field = store->field();
    field.enable();
    quorbel::qarn::TimeSystem timeSystem;
    timeSystem.configure(gs.get());
    quorbel::qarn::SpecialEventsSystem events;
    MergeSystem rules(content, field, timeSystem, events);
    // The rules must be enabled and hold the game state before the signal below is dispatched,
    // since they lay out the board in answer to it. The checks follow at once, so the layout has
    // to be finished when dispatch returns.
    rules.enable();
    rules.configure(*gs);
    signals::AskToCreateInitialFieldSignal::dispatch();
    // Laying out the board must close any action it opened on the state.
    EXPECT_FALSE(gs->isActionOpen());

    std::set<std::string> named;
    std::size_t expected = 0;
    const auto& layout = *field.initialFieldContent;
    for (std::size_t r = 0; r < layout.chips.size(); ++r)
        for (std::size_t c = 0; c < layout.chips[r].cols.size(); ++c) {
            const auto& id = layout.chips[r].cols[c];
            if (id.empty()) continue;
            EXPECT_TRUE(rules.getChipByTextID(id)) << id << " at row " << r << " column " << c;
            // An unknown chip has been reported already. Skipping it lets the scan name further
            // bad cells and keeps it out of the expected count.
            if (!rules.getChipByTextID(id)) continue;
            ++expected;
            // The layout is indexed by row and then column, and the view takes them in the same
            // order, unlike the column-first helpers of the bubble tests.
            const auto cell = gs->getFieldCellView(rules.chipsLayer(), static_cast<int>(r), static_cast<int>(c));
            ASSERT_TRUE(cell) << "outside the board: row " << r << " column " << c;
            EXPECT_EQ(cell->propTypeTextID, id);
            // A generator needs its own record under the propID of the placed chip, besides the
            // cell itself.
            if (rules.isGenerator(id)) EXPECT_TRUE(gs->getGeneratorView(cell->propID)) << id;
        }
    // The loop shows that each named chip arrived; equal totals show that the board holds nothing
    // beyond them. Two names and one empty entry must give two cells.
    EXPECT_EQ(gs->getFieldCells(rules.chipsLayer()).size(), expected);
    // Goes from the board back to the content: each lock must be known and share its row and
    // column with a chip.
    for (const auto& l : gs->getFieldCells(rules.locksLayer())) {
        EXPECT_TRUE(rules.getLock(l.propTypeTextID)) << l.propTypeTextID;
        const auto chip = gs->getFieldCellView(rules.chipsLayer(), l.rowNumber, l.colNumber);
        EXPECT_TRUE(chip && !chip->isEmpty()) << "a lock over an empty cell at row " << l.rowNumber;
    }
    field.disable();
}

}  // namespace

namespace {

// The jump every chip makes onto the board is tuned by the content; a field left out keeps its
// standing value, and a misspelt ease stops the load instead of jumping some other way.
TEST_F(GameContent, TheContentTunesTheJumpAndAWrongEaseIsRefused) {
    using quorbel::qarn::mergeSystem::ChipJumpingConf;
    // These two values come from the loaded content, so retuning the jump there means changing
    // them here as well.
    EXPECT_FLOAT_EQ(content.chipJumpingConf.jumpDuration, 0.9f);
    EXPECT_FLOAT_EQ(content.chipJumpingConf.secondScaleDiff, 0.8f);
    // Sets three fields only, so the others show what a partial record falls back to.
    const auto tuned = ChipJumpingConf::fromJson(nlohmann::json::parse(R"({"jumpDuration": 0.5, "punch": [8, 4],
                                                                           "jumpEase": "linear"})"),
                                                 "test");
    EXPECT_FLOAT_EQ(tuned.jumpDuration, 0.5f);
    EXPECT_EQ(tuned.jumpEase, eng::Ease::Linear);
    // The array is read as x and then y, so [8, 4] gives y = 4.
    EXPECT_FLOAT_EQ(tuned.punch.y, 4.0f);
    EXPECT_FLOAT_EQ(tuned.firstScaleDuration, 0.3f) << "left out, so standing";
    EXPECT_THROW(ChipJumpingConf::fromJson(nlohmann::json::parse(R"({"jumpEase": "wobbly"})"), "test"),
                 db::ConfigError);
    // Text where a number belongs must also surface as ConfigError, not as the JSON library's own
    // type error.
    EXPECT_THROW(ChipJumpingConf::fromJson(nlohmann::json::parse(R"({"vibrato": "many"})"), "test"), db::ConfigError);
}

}  // namespace
