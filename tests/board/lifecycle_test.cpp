/*
 * Checks what the rules remember between events: the automatic generators, actions deferred for
 * want of a board view, the undo of a sale, and the chip types the player has met. Two of the
 * tests hinge on prop ids starting over once the props are cleared, so that a remembered id comes
 * to name another chip. They note an id, clear the props, assert that the next prop gets the same
 * id, and then check that nothing is done on the old prop's behalf. The remaining tests cover lock
 * queries, a completed task and chips or locks dropped on request.
 */
#include "board/rules/merge_signals.hpp"
#include "board/view/merge_field_mb.hpp"
#include "board_fixture.hpp"
#include "core/signals/dev_panel_signals.hpp"
#include "core/timer_signals.hpp"
#include "engine/core/context.hpp"
#include "engine/scene/node.hpp"
#include "engine/sql/commit_watch.hpp"
#include "meta/meta_signals.hpp"
#include "state/config/field.hpp"
#include "tutorial/tutorial_signals.hpp"

namespace {

namespace signals = quorbel::qarn::signals;

// Starts each test without props, so the first one put down takes the first id; the tests on
// reused ids rely on that.
class Lifecycle : public test::BoardRulesTest {
protected:
    void SetUp() override {
        BoardRulesTest::SetUp();
        gs->clearProps();
    }
};

TEST_F(Lifecycle, ARefreshWaitsForTheBoardViewAndRebuildsTheAutomaticGenerators) {
    put("hive_01", 1, 1);
    signals::GameStateReinitializedSignal::dispatch();
    EXPECT_TRUE(rules->needToRefresh);  // no board view yet: carried out when it comes
    // The automatic generators are those of the save in play, whether a board view is there or not.
    ASSERT_EQ(rules->autoGenerators().size(), 1u);
    auto& view = root().createChild("board").addComponent<quorbel::qarn::MergeFieldMB>();
    signals::RegisterMergeFieldMBSignal::dispatch(&view);
    signals::AskToClearProps::dispatch();
    EXPECT_FALSE(rules->needToRefresh);
    // Still one entry: a refresh has to replace the list, not add the hive a second time. The hive
    // stays listed after the clear signal because its prop has not been deleted here.
    ASSERT_EQ(rules->autoGenerators().size(), 1u);
    signals::UnregisterMergeFieldMBSignal::dispatch();
}

// The save is replaced while the board is away (a cloud save taken on the map): prop ids start
// over in the new save, so an id the rules remember may now name an ordinary generator.
TEST_F(Lifecycle, ASaveReplacedWhileTheBoardIsAwayLeavesNothingOfTheOldSaveToTheRules) {
    // Builds up three things tied to the old save before replacing it: a listed hive, a sale that
    // can be undone and a deferred follower action. Each could do harm in the new save, where the
    // same ids stand for other props.
    const int oldHive = put("hive_01", 2, 2);
    rules->TryToStartTimer(rules->getChipDetails(cell(2, 2)));
    ASSERT_EQ(rules->autoGenerators().size(), 1u);
    put("ropes_01", 4, 4);
    ASSERT_TRUE(run(rules->sellChipOnField(cell(4, 4))));
    quorbel::qarn::db::orm::QarnTimer follower;
    follower.propID = oldHive;
    signals::ChipFollowerTimerCompleteSignal::dispatch(follower);  // deferred: no board view
    ASSERT_FALSE(rules->OnTimerCompleteActions.empty());

    gs->clearProps();  // the new save
    const int toolbox = put("toolbox_01", 2, 2);
    // Without this match the test would prove nothing, since a stale id that names no prop could
    // not empty the toolbox.
    ASSERT_EQ(toolbox, oldHive);
    auto work = gs->beginAction();
    gs->updadeGeneratorCapacity(gs->getGeneratorView(toolbox)->ID, 3);
    work.done();
    work.end();
    const int newHive = put("hive_01", 0, 0);
    // The new hive is started before the signal goes out, so the rules hold the old entry and the
    // new one at that moment and must keep just the new one.
    rules->TryToStartTimer(rules->getChipDetails(cell(0, 0)));
    signals::GameStateReinitializedSignal::dispatch();

    EXPECT_TRUE(rules->OnTimerCompleteActions.empty());
    EXPECT_FALSE(rules->hasUndoSell());
    // Without a given generator the drop goes by the remembered list, which is where a stale entry
    // would show itself.
    run(rules->TryDropFromAutoGenerator(std::nullopt));
    // The toolbox and the new hive. The hive has capacity 0 until its first reboot completes, so
    // it adds no chip.
    EXPECT_EQ(chipsOnBoard(), 2);  // the toolbox was not emptied on the hive's behalf
    EXPECT_EQ(gs->getGeneratorView(toolbox)->capacity, 3);
    ASSERT_EQ(rules->autoGenerators().size(), 1u);
    EXPECT_EQ(rules->autoGenerators()[0].propID, newHive);
}

// The developer clear reaches the rules before the props are deleted.
TEST_F(Lifecycle, AClearedBoardListsNoAutomaticGeneratorOfTheDeletedProps) {
    const int hive = put("hive_01", 2, 2);
    rules->TryToStartTimer(rules->getChipDetails(cell(2, 2)));
    auto& view = root().createChild("board").addComponent<quorbel::qarn::MergeFieldMB>();
    signals::RegisterMergeFieldMBSignal::dispatch(&view);
    signals::AskToClearProps::dispatch();
    // Deletion comes after the signal, so the hive's prop still exists while the rules handle the
    // clear. An entry taken from the save at that moment is out of date as soon as this line has
    // run.
    gs->clearProps();  // what the application does after the rules have heard the clear
    const int toolbox = put("toolbox_01", 1, 1);
    ASSERT_EQ(toolbox, hive);
    auto work = gs->beginAction();
    gs->updadeGeneratorCapacity(gs->getGeneratorView(toolbox)->ID, 3);
    work.done();
    work.end();
    run(rules->TryDropFromAutoGenerator(std::nullopt));
    EXPECT_EQ(chipsOnBoard(), 1);
    // By now the id belongs to a toolbox, so being in use again is not enough to keep it listed:
    // the prop has to be an automatic generator.
    EXPECT_TRUE(rules->autoGenerators().empty());
    signals::UnregisterMergeFieldMBSignal::dispatch();
}

TEST_F(Lifecycle, OnlyChipsThePlayerCanSeeBecomeKnown) {
    put("ropes_02", 0, 0);
    put("nail_02", 1, 0);
    lock("sand_01", 1, 0);
    // Asking for the type by name does not make it known; its one chip on the board lies under a
    // hiding lock.
    run(rules->MeetChipToPlayer("nail_02"));
    EXPECT_FALSE(gs->isChipKnownToPlayer("nail_02"));
    rules->MeetChipsToPlayer();
    EXPECT_TRUE(gs->isChipKnownToPlayer("ropes_02"));
    EXPECT_FALSE(gs->isChipKnownToPlayer("nail_02"));
}

// Becoming known and being announced are separate: the types are stored together in one commit,
// while the signal goes out for each visible chip in the order drawn, repeats and known types
// included.
TEST_F(Lifecycle, ABoardDrawnAtOnceMeetsTheChipsInSightInOneCommit) {
    put("ropes_02", 0, 0);
    put("ropes_02", 1, 0);
    put("nail_02", 2, 0);
    lock("sand_01", 2, 0);
    put("ropes_01", 3, 0);
    // Done before commits are counted, so that it does not add to the number.
    gs->meetChipTypeToPlayer("ropes_01");
    std::vector<std::string> announced;
    const auto heard = signals::MeetUnlockedChipToPlayerTutorialSignal::connect(
        [&](const std::string& type) { announced.push_back(type); });
    int commits = 0;
    eng::Context::current().service<eng::sql::CommitWatch>().afterCommit = [&] { ++commits; };
    run(rules->MeetChipsDrawnToPlayer({"ropes_02", "nail_02", "ropes_02", "ropes_01"}));
    // The callback holds a reference to the local counter, so it is removed before the test ends.
    eng::Context::current().service<eng::sql::CommitWatch>().afterCommit = {};
    EXPECT_EQ(commits, 1);
    EXPECT_TRUE(gs->isChipKnownToPlayer("ropes_02"));
    EXPECT_FALSE(gs->isChipKnownToPlayer("nail_02"));  // under its lock
    EXPECT_EQ(announced, (std::vector<std::string>{"ropes_02", "ropes_02", "ropes_01"}));
}

// Sand at its last level leaves the chip visible, sand_01 hides it. The cells thus give one
// unlocked chip and one half-locked chip; the hidden nail and the lock over an empty cell count as
// neither.
TEST_F(Lifecycle, LockStateQueriesAndDetails) {
    put("ropes_01", 0, 0);
    put("ropes_02", 1, 0);
    lock("sand_03", 1, 0);  // visible
    put("nail_01", 2, 0);
    lock("sand_01", 2, 0);  // hiding
    lock("sand_03", 3, 0);  // over nothing
    EXPECT_EQ(rules->GetUnlockedChips().size(), 1u);
    const auto half = rules->GetHalfLockedChips();
    ASSERT_EQ(half.size(), 1u);
    EXPECT_EQ(half[0].propTypeTextID, "ropes_02");
    const auto d = rules->getChipDetails(cell(1, 0));
    EXPECT_TRUE(d.isLocked);
    EXPECT_FALSE(d.isSellAble);
    EXPECT_FALSE(d.isRemovable);
    EXPECT_TRUE(rules->getChipDetails(cell(0, 0)).isSellAble);
    // The two questions differ: a name can pass as a chip's by its beginning and still have no
    // chip that could be created.
    EXPECT_TRUE(rules->isChip("ropes_99"));  // a prefix is enough to be asked about
    EXPECT_FALSE(rules->canCreateChip("ropes_99"));
}

TEST_F(Lifecycle, ACompletedTaskSwitchesTheBubbleRuleAndTheCountsIncludeTheStorehouse) {
    quorbel::qarn::db::propSO::Task task;
    task.name = "task_1_001";
    task.bubbleLogicTextID = "bubblerule_01";
    signals::CompleteTaskSignal::dispatch(&task);
    EXPECT_EQ(gs->getCurrentBubbleMergeConfigTextID().value_or(""), "bubblerule_01");
    put("totem_01", 0, 0);
    put("bluemirror_01", 1, 0);
    auto work = gs->beginAction();
    // The sundial goes to the inventory and not to the board, so its count of 1 below shows that
    // stored chips are included.
    gs->putPropToChipInInventory(rules->GetNewChip("sundial_01"));
    work.done();
    work.end();
    const auto counts = rules->GetAmountOfChipsForStatic();
    EXPECT_EQ(counts.totems, 1);
    EXPECT_EQ(counts.mirrors, 1);
    EXPECT_EQ(counts.sundials, 1);
}

}  // namespace

namespace {

TEST_F(Lifecycle, TestDropsPutKnownChipsOnFreeCellsAndLocksWhereAsked) {
    signals::AskToDropChipWithTextIDSignal::dispatch("ropes_99");  // no such chip
    signals::AskToDropChipWithTextIDSignal::dispatch("nail_01");
    settle();
    // Two drops were asked for but one chip lies on the board: the unknown name is passed over
    // without stopping the next request.
    ASSERT_EQ(chipsOnBoard(), 1);
    EXPECT_EQ(gs->getFieldCells("chips").front().propTypeTextID, "nail_01");
    FieldCell at;
    at.colNumber = 2;
    at.rowNumber = 3;
    signals::AskToPutLockWithTextIDAtCellSignal::dispatch("sand_01", at);
    signals::AskToPutLockWithTextIDAtCellSignal::dispatch("nolock_01", at);
    // The second request named no existing lock and must leave the first one in place.
    EXPECT_EQ(typeAt(2, 3, "locks"), "sand_01");
    signals::AskToDropRandomKnownChipSignal::dispatch();
    settle();
    // Which chip comes is left to chance, so just the count is checked.
    EXPECT_EQ(chipsOnBoard(), 2);
}

}  // namespace
