/*
 * Checks the merge board of a started save by calling GameState and then reading cell views,
 * counting rows with SQL, or looking at the cell-change signals that the fixture records. The
 * board tests start from the fixture's board of 3 rows, 3 columns and two layers. Calls that
 * return a task must be run to their end with finish before their outcome is read, and a few
 * checks sit before that wait on purpose. The two spiral tests at the end need no save: they
 * configure a Field alone and check the weights that order cells around a starting cell.
 */
#include <gtest/gtest.h>

#include <set>

#include "game_state_fixture.hpp"
#include "state/game_state_signals.hpp"

// Tests read optionals right after asserting them; the checker cannot see the assertion.
// NOLINTBEGIN(bugprone-unchecked-optional-access)
namespace {

using quorbel::qarn::db::orm::FieldCellView;
namespace signals = quorbel::qarn::signals;

// Records each cell-change signal from the end of set-up on. The base set-up runs first because it
// creates the GameState and the board, so a signal sent while the board is being prepared is not
// recorded.
class BoardTest : public test::GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        conns.push_back(signals::FieldCellWasChangedSignal::connect(
            [this](const std::vector<FieldCellView>& cells) { changed.push_back(cells); }));
    }
    // Creates a chip, puts it into a cell and returns its prop ID. The final false keeps the
    // placement silent: tests count the entries in `changed` after calling this and expect none
    // from it.
    int chipAt(int row, int col, const std::string& type, const std::string& layer = "chips") {
        const int id = gs->createChip(type);
        gs->putPropToField(row, col, layer, id, false);
        return id;
    }
    // One entry per signal, each holding the cells sent with it. So changed.size() counts
    // dispatches, and changed[0].size() counts the cells in the first one.
    std::vector<std::vector<FieldCellView>> changed;
};

TEST_F(BoardTest, PropsAreNumberedAndDeletingOneEmptiesItsCellAndTakesItsTimers) {
    EXPECT_EQ(gs->createProp("ropes_01"), 1);
    EXPECT_EQ(gs->createProp("ropes_01"), 2);
    // Two props of one type share a single type row.
    EXPECT_EQ(count("select count(*) from KnownPropType where textID = 'ropes_01'"), 1);
    const int chip = chipAt(1, 1, "chest_01");
    quorbel::qarn::db::orm::QarnTimer t;
    t.propID = chip;
    t.durationSecs = 60;
    t.startedAt = t.updatedAt = eng::clock().now();
    const int timer = gs->CreateAndSaveTimer(t, "ChestTimeConsumer");
    // The modifier belongs to another prop, the totem, which is not deleted. Its row can therefore
    // vanish only because the chip's timer does.
    gs->addModifierToTimer(gs->createProp("totem_01"), timer);
    gs->deleteProp(chip);
    EXPECT_EQ(count("select count(*) from QarnTimer"), 0);
    EXPECT_EQ(count("select count(*) from QarnTimerModifier"), 0);
    auto view = gs->getFieldCellView("chips", 1, 1);
    // An empty cell still has a view, with a layer name but no prop. The optional itself is empty
    // only when there is no such cell, as at row 3 of a board whose rows run from 0 to 2.
    ASSERT_TRUE(view);
    EXPECT_TRUE(view.value().isEmpty());
    EXPECT_EQ(view.value().layerTextID, "chips");
    EXPECT_FALSE(gs->getFieldCellView("chips", 3, 0));  // off the board
    gs->putPropToField(5, 5, "chips", 1, true);         // nothing to re-render there
    // This also covers deleteProp above, which empties a cell without dispatching anything.
    EXPECT_TRUE(changed.empty());
}

TEST_F(BoardTest, FreeCellsComeRowByRowAndAGrownBoardAddsItsCellsAfterThem) {
    field.rows = 2;
    field.cols = 3;
    // The same file is opened again with the smaller size. Cells already stored are not removed,
    // so the free cells still number 9 and not 6.
    reopen();
    std::vector<std::pair<int, int>> cells;
    for (const auto& c : gs->getFreeCells("chips")) cells.emplace_back(c.rowNumber, c.colNumber);
    // The 3x3 board made first, so this save already holds row 2.
    EXPECT_EQ(cells.size(), 9u);
    EXPECT_EQ(cells.front(), (std::pair{0, 0}));
    // Three columns per row put the first cell of row 1 at index 3.
    EXPECT_EQ(cells[3], (std::pair{1, 0}));
    const int before = count("select count(*) from FieldCell");
    gs->prepareField(field);
    EXPECT_EQ(count("select count(*) from FieldCell"), before);  // nothing new a second time
    field.rows = 4;
    gs->prepareField(field);
    cells.clear();
    for (const auto& c : gs->getFreeCells("chips")) cells.emplace_back(c.rowNumber, c.colNumber);
    EXPECT_EQ(cells.size(), 12u);
    // The fourth row brings 3 more cells, 9 + 3 = 12, and the first of them is at index 9.
    EXPECT_EQ(cells[9], (std::pair{3, 0}));
}

TEST_F(BoardTest, SwapMovesEveryLayerInBothStatementFormsAndDispatchesTwice) {
    // Both forms of the statement have to give the same result, so the whole scenario runs once
    // with each.
    for (bool updateFrom : {false, true}) {
        SCOPED_TRACE(updateFrom);
        // Empties the board left by the previous round. The recorded signals are cleared after it,
        // so nothing sent by the clearing is counted below.
        gs->clearProps();
        changed.clear();
        gs->setSwapFormForTesting(updateFrom);
        // The chip is only in the first cell and the lock only in the second, so one swap moves a
        // prop in each direction, and both times into an empty cell.
        const int chip = chipAt(0, 0, "ropes_01");
        const int lock = chipAt(2, 2, "sand_01", "locks");
        auto task = gs->swapPropsBetweenCellsInAllLayers(0, 0, 2, 2, {"chips", "locks"});
        EXPECT_FALSE(task.done());  // waits one frame first
        finish(task);
        EXPECT_EQ(gs->getFieldCellView("chips", 2, 2).value().propID, chip);
        EXPECT_TRUE(gs->getFieldCellView("chips", 0, 0).value().isEmpty());
        EXPECT_EQ(gs->getFieldCellView("locks", 0, 0).value().propID, lock);
        EXPECT_TRUE(gs->getFieldCellView("locks", 2, 2).value().isEmpty());
        // One dispatch per layer, in the order of the layer list passed in.
        ASSERT_EQ(changed.size(), 2u);
        EXPECT_EQ(changed[0].front().layerTextID, "chips");
        EXPECT_EQ(changed[1].front().layerTextID, "locks");
        // Swapping a cell with itself still dispatches once per layer, which takes the count from
        // 2 to 4.
        auto same = gs->swapPropsBetweenCellsInAllLayers(1, 1, 1, 1, {"chips", "locks"});
        finish(same);
        EXPECT_EQ(changed.size(), 4u);
    }
}

TEST_F(BoardTest, ASaleKeepsThePropForOneUndoAndTheNextSaleMakesTheFirstFinal) {
    const int first = chipAt(0, 0, "ropes_01");
    const int second = chipAt(0, 1, "ropes_02");
    auto view = gs->getFieldCellView("chips", 0, 0).value();
    // The caller chooses the reason, and it must come through unchanged in the signal.
    view.reason = FieldCellView::Reason::Sold;
    auto sell = gs->sellChipOnField(view);
    finish(sell);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0][0].reason, FieldCellView::Reason::Sold);
    EXPECT_TRUE(changed[0][0].isEmpty());
    EXPECT_EQ(view.propID, first);  // the caller's copy keeps its id across the wait
    // A sale takes the prop out of its cell but keeps its row, marked as sold. That row is what an
    // undo puts back.
    EXPECT_TRUE(gs->getPropViewByID(first).value().sold);
    EXPECT_TRUE(gs->getAccessableChipsByTextID("ropes_01").empty());

    // This makes the first sale final by removing its row. It runs before the second sale, so the
    // second prop is still there to be undone.
    auto purge = gs->deleteSoldProps();
    finish(purge);
    auto second_view = gs->getFieldCellView("chips", 0, 1).value();
    auto sell2 = gs->sellChipOnField(second_view);
    finish(sell2);
    EXPECT_FALSE(gs->getPropViewByID(first));
    // A sold prop no longer sits in a cell, so the undo has to be told both the prop and the cell
    // it goes back to.
    auto undo = gs->undoSellOnField(second, 0, 1, "chips");
    EXPECT_FALSE(gs->getPropViewByID(second).value().sold);  // at once, before the wait
    finish(undo);
    EXPECT_EQ(gs->getFieldCellView("chips", 0, 1).value().propID, second);
}

// Three chips of one type exist and only the first may be found: the second lies under a lock in
// the same cell, and the third is in the pocket and so not on the board.
TEST_F(BoardTest, AccessibleChipsAreOnTheBoardUnlockedAndUnsold) {
    const int free = chipAt(0, 0, "ropes_03");
    chipAt(1, 1, "ropes_03");
    chipAt(1, 1, "sand_01", "locks");
    gs->putPropToPocket(gs->createChip("ropes_03"), false);
    const auto found = gs->getAccessableChipsByTextID("ropes_03");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].ID, free);

    // The capitalised name is stored as a type of its own beside ropes_03, which is why the list
    // at the end holds both spellings.
    gs->meetChipTypeToPlayer("Ropes_03");
    EXPECT_TRUE(gs->isChipKnownToPlayer("ropes_03"));  // LIKE ignores case
    gs->meetChipTypeToPlayer("ropes_04");
    // In LIKE an underscore stands for any one character, so this pattern fits both Ropes_03 and
    // ropes_04.
    EXPECT_FALSE(gs->isChipKnownToPlayer("ropes_0_"));  // matches two: not known
    EXPECT_EQ(gs->getKnownPropTypeNamesByHierarchyTextID("ropes"),
              (std::vector<std::string>{"Ropes_03", "ropes_03", "ropes_04"}));
}

TEST_F(BoardTest, DeletingAllAtAPositionDispatchesEachLayerAndBlankingAViewDispatchesThatView) {
    chipAt(2, 0, "ropes_01");
    chipAt(2, 0, "sand_01", "locks");
    auto task = gs->deleteAllPropsByPosWithClearingFieldCells(2, 0, true);
    finish(task);
    // Each layer gets its own signal with a single cell in it. Which layer comes first is left
    // open, so the test asks only that the two differ.
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0].size(), 1u);
    EXPECT_NE(changed[0][0].layerTextID, changed[1][0].layerTextID);
    EXPECT_EQ(count("select count(*) from Prop"), 0);

    chipAt(0, 2, "ropes_01");
    auto view = gs->getFieldCellView("chips", 0, 2).value();
    changed.clear();
    // The view is blanked in place, but its row and column stay, so that the signal can still tell
    // which cell to redraw.
    gs->deleteChipOnField(view, true);
    EXPECT_TRUE(view.isEmpty());
    EXPECT_TRUE(view.propTypeTextID.empty());
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0][0].rowNumber, 0);
    EXPECT_EQ(changed[0][0].colNumber, 2);
}

TEST_F(BoardTest, ThePocketListsOldestFirstAndItsTopIsTheNewest) {
    std::vector<std::string> asked;
    conns.push_back(signals::AskToPutInPocketNewChipWithTextIDSignal::connect(
        [&](const std::string& id, bool) { asked.push_back(id); }));
    int pocketChanges = 0;
    conns.push_back(signals::PocketWasChangedSignal::connect([&] { ++pocketChanges; }));
    for (const char* id : {"a_01", "b_01", "c_01"}) {
        gs->putPropToPocket(gs->createChip(id), true);
        // Moving the clock on after each chip gives these three different times to be ordered by.
        ctx.clock.skip(std::chrono::seconds(1));
    }
    gs->putPropToPocket(gs->createChip("d_01"), false);  // same second as c_01: the later prop is on top
    // Three chips were put in with true and one with false, and only the first three announce a
    // change.
    EXPECT_EQ(pocketChanges, 3);
    EXPECT_EQ(gs->getTopChipInPocket().value().textID, "d_01");
    gs->deleteFromChipInPocket(gs->getTopChipInPocket().value().ID);
    EXPECT_EQ(gs->getTopChipInPocket().value().textID, "c_01");
    // Asking for a chip already in the pocket takes it out and sends a signal with its name, so
    // a_01 is missing from the list below.
    gs->setTopChipInPocket("a_01");
    EXPECT_EQ(asked, std::vector<std::string>{"a_01"});
    std::vector<std::string> left;
    for (const auto& e : gs->getAllChipsInPocket()) left.push_back(e.textID);
    EXPECT_EQ(left, (std::vector<std::string>{"b_01", "c_01"}));
    // No chip of this name is in the pocket, so no request is sent and the count stays at 1.
    gs->setTopChipInPocket("zzz_01");
    EXPECT_EQ(asked.size(), 1u);

    // The storehouse lists by the chip's creation, not by when it was stored.
    const int old = gs->createChip("old_01");
    ctx.clock.skip(std::chrono::seconds(5));
    const int young = gs->createChip("young_01");
    // Stored in the reverse of their creation order, so that sorting by storing time would put
    // young first and fail.
    gs->putPropToChipInInventory(young);
    gs->putPropToChipInInventory(old);
    const auto stored = gs->getChipsInInventory();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].propID, old);
    // Deleting the prop also takes it out of the storehouse.
    gs->deleteProp(old);
    EXPECT_EQ(gs->getChipsInInventory().size(), 1u);
}

// The free-cell spiral ------------------------------------------------------------------------

TEST(FieldSpiral, WeightsRingTheCentreClockwiseFromAbove) {
    quorbel::qarn::db::Field f;
    f.rows = 3;
    f.cols = 3;
    f.configure(nullptr);
    // Between two cells of a board 3 wide an offset runs from -2 to +2, which is 5 values, or 2 *
    // 3 - 1. Adding 2, the value of diffFCOM, turns an offset into an index from 0 to 4.
    ASSERT_EQ(f.matrixSideSize(), 5);
    ASSERT_EQ(f.diffFCOM(), 2);
    // The centre has weight 1 and the cell above it 2, then the count runs clockwise to 9 at the
    // upper left. The next ring starts at 10, just right of its upper left corner, and ends in
    // that corner with 25.
    const int expected[5][5] = {// row offset +2 down to -2, columns -2 to +2
                                {25, 10, 11, 12, 13},
                                {24, 9, 2, 3, 14},
                                {23, 8, 1, 4, 15},
                                {22, 7, 6, 5, 16},
                                {21, 20, 19, 18, 17}};
    // The first index is the column and the second the row, counted upwards, while the table is
    // written from the top down. Hence 4 - r: the weight 2 stands at r = 1, c = 2 and is read as
    // FCOM(2, 3).
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) EXPECT_EQ(f.FCOM(c, 4 - r), expected[r][c]) << "offset " << c - 2 << "," << 2 - r;

    quorbel::qarn::db::Field one;
    one.rows = one.cols = 1;
    one.configure(nullptr);
    EXPECT_EQ(one.matrixSideSize(), 1);
    EXPECT_EQ(one.FCOM(0, 0), 1);
}

TEST(FieldSpiral, NearestCellsFromTheMiddleAndACornerAndOnAWideBoard) {
    quorbel::qarn::db::Field f;
    f.rows = 9;
    f.cols = 7;
    f.configure(nullptr);
    // The longer side decides, here the 9 rows: 2 * 9 - 1 = 17, with a shift of 8.
    EXPECT_EQ(f.matrixSideSize(), 17);
    EXPECT_EQ(f.diffFCOM(), 8);
    // Arguments are column then row, first of the starting cell and then of the target. Row 5 is
    // above row 4 and gets 2.
    EXPECT_EQ(f.weightFrom(3, 4, 3, 5), 2);
    EXPECT_EQ(f.weightFrom(3, 4, 4, 4), 4);
    EXPECT_EQ(f.weightFrom(3, 4, 3, 3), 6);
    EXPECT_EQ(f.weightFrom(0, 0, 0, 1), 2);
    EXPECT_EQ(f.weightFrom(0, 0, 1, 1), 3);
    EXPECT_EQ(f.weightFrom(0, 0, 1, 0), 4);
    // The weight depends on the offset alone, so it is 11 here too, although the cell with weight
    // 10 would lie at column -1, off the board. Weights of real cells can have gaps.
    EXPECT_EQ(f.weightFrom(0, 0, 0, 2), 11);

    // Wider than tall: every column offset still has a weight, and the weights near the centre
    // are the same as on a tall board.
    quorbel::qarn::db::Field wide;
    wide.rows = 2;
    wide.cols = 6;
    wide.configure(nullptr);
    EXPECT_EQ(wide.matrixSideSize(), 11);
    EXPECT_EQ(wide.weightFrom(0, 0, 5, 1), f.weightFrom(0, 0, 5, 1));
    // insert reports false for a value already present, so all 12 cells must have different
    // weights. No two cells can then tie for nearest.
    std::set<int> seen;
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 2; ++r) EXPECT_TRUE(seen.insert(wide.weightFrom(0, 0, c, r)).second);
}

}  // namespace
// NOLINTEND(bugprone-unchecked-optional-access)
