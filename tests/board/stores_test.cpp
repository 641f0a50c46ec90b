/*
 * Checks how chips move between the board and the places beside it: the pocket, the storehouse,
 * the undo of a sale and the scheduled jobs that fill the pocket. The board is emptied before each
 * test, so chip counts start from zero. Most rule calls return an operation that run() carries out
 * and that gives an empty result when nothing could be done. Some tests create two operations
 * before running either, so the later one has to cope with a state that has changed since.
 */
#include "board/rules/merge_signals.hpp"
#include "board_fixture.hpp"

namespace {

namespace signals = quorbel::qarn::signals;

class Stores : public test::BoardRulesTest {
protected:
    void SetUp() override {
        BoardRulesTest::SetUp();
        gs->clearProps();
    }
    // Covers columns 0 to 4 and rows 0 to 5, 30 cells, and skips occupied ones so that chips a
    // test placed earlier stay where they are.
    void fillBoard(const std::string& type) {
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 6; ++r)
                if (cell(c, r).isEmpty()) put(type, c, r);
    }
};

TEST_F(Stores, APocketChipLandsMidRowZeroOrNearestToItAndOverlappingTapsTakeItOnce) {
    rules->createAndPushChipToPocket("ropes_01", true);
    rules->createAndPushChipToPocket("nail_01", true);
    rules->createAndPushChipToPocket("ropes_99", true);  // names no chip: nothing
    EXPECT_EQ(gs->getAllChipsInPocket().size(), 2u);
    // Both pulls are created before either runs. The first lands the top chip, nail_01, which was
    // pushed last; the second then finds its entry gone and gives an empty result instead of
    // taking ropes_01.
    auto first = rules->pullTopChipFromPocket();
    auto second = rules->pullTopChipFromPocket();  // the same top entry, one frame behind
    const auto landed = run(std::move(first));
    const auto again = run(std::move(second));
    ASSERT_TRUE(landed);
    EXPECT_EQ(landed->colNumber, 2);  // 5 columns: the middle one
    EXPECT_EQ(landed->rowNumber, 0);
    EXPECT_EQ(typeAt(2, 0), "nail_01");
    EXPECT_FALSE(again);
    EXPECT_EQ(gs->getAllChipsInPocket().size(), 1u);
    const auto next = run(rules->pullTopChipFromPocket());
    ASSERT_TRUE(next);
    EXPECT_EQ(next->colNumber, 2);  // up from the taken middle cell
    EXPECT_EQ(next->rowNumber, 1);
    EXPECT_EQ(chipsOnBoard(), 2);
    EXPECT_TRUE(gs->getAllChipsInPocket().empty());
    EXPECT_FALSE(run(rules->pullTopChipFromPocket()));
}

TEST_F(Stores, AFullBoardKeepsThePocketChip) {
    fillBoard("nail_02");
    rules->createAndPushChipToPocket("ropes_01", false);
    EXPECT_FALSE(run(rules->pullTopChipFromPocket()));
    EXPECT_EQ(gs->getAllChipsInPocket().size(), 1u);
}

TEST_F(Stores, APocketChipThatFindsNoCellAnnouncesNoNewChip) {
    fillBoard("nail_02");
    ASSERT_TRUE(run(rules->sellChipOnField(cell(4, 5))));  // the one free cell
    rules->createAndPushChipToPocket("ropes_01", false);
    int announced = 0;
    // The type filter keeps out nail_02, which the undo puts back, and heard keeps the listener
    // connected until the test ends.
    const auto heard = signals::OnNewChipOnFieldSignal::connect([&](const std::string& type, const bool&) {
        if (type == "ropes_01") ++announced;
    });
    auto pull = rules->pullTopChipFromPocket();
    auto undo = rules->undoSellOnField();  // the sold chip takes that cell back meanwhile
    // The pull was created while (4, 5) was free, but its chip does not land, so nothing may be
    // announced and the pocket entry has to stay.
    EXPECT_FALSE(run(std::move(pull)));
    EXPECT_TRUE(run(std::move(undo)));
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(gs->getAllChipsInPocket().size(), 1u);
}

TEST_F(Stores, AStorehouseChipGoesToTheFirstFreeCellOnceWhateverTheTaps) {
    put("ropes_01", 0, 0);
    auto work = gs->beginAction();
    const int stored = rules->GetNewChip("ropes_02");
    gs->putPropToChipInInventory(stored);
    work.done();
    // Ended by hand because work stays in scope to the end of the test, past the dispatches below.
    work.end();
    const auto entry = gs->getChipsInInventory().front();
    signals::DropToFieldFromStorehouse::dispatch(entry, nullptr);
    signals::DropToFieldFromStorehouse::dispatch(entry, nullptr);  // tapped again during its animation
    settle();
    // With (0, 0) taken, the first free cell is the next column in row 0, and the stored prop
    // itself lands there with its id kept.
    EXPECT_EQ(cell(1, 0).propID, stored);
    EXPECT_EQ(chipsOnBoard(), 2);
    EXPECT_TRUE(gs->getChipsInInventory().empty());
}

TEST_F(Stores, SellingTwiceAndUndoingBringsBackOnlyTheSecondChipAndOnlyOnce) {
    put("ropes_01", 0, 0);
    put("ropes_02", 1, 0);
    EXPECT_TRUE(run(rules->sellChipOnField(cell(0, 0))));
    EXPECT_TRUE(run(rules->sellChipOnField(cell(1, 0))));
    EXPECT_EQ(chipsOnBoard(), 0);
    // The second sale replaced the first as the one that can be undone, and a successful undo uses
    // it up.
    const auto back = run(rules->undoSellOnField());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->colNumber, 1);
    EXPECT_EQ(typeAt(1, 0), "ropes_02");
    EXPECT_TRUE(cell(0, 0).isEmpty());
    EXPECT_FALSE(run(rules->undoSellOnField()));
    EXPECT_EQ(chipsOnBoard(), 1);
}

TEST_F(Stores, AStaleSaleSellsNothing) {
    put("ropes_01", 0, 0);
    // A copy that keeps the old propID. The cell is filled again below, so a sale that went by
    // position alone would take nail_01.
    const auto seen = cell(0, 0);
    gs->deleteProp(seen.propID);
    put("nail_01", 0, 0);
    EXPECT_FALSE(run(rules->sellChipOnField(seen)));
    EXPECT_EQ(typeAt(0, 0), "nail_01");
    EXPECT_FALSE(rules->hasUndoSell());
}

TEST_F(Stores, UndoIntoARefilledCellTakesTheFirstFreeCellAndOnAFullBoardPocketsAFreshChip) {
    put("ropes_02", 3, 3);
    EXPECT_TRUE(run(rules->sellChipOnField(cell(3, 3))));
    put("nail_01", 3, 3);
    const auto back = run(rules->undoSellOnField());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->colNumber, 0);
    EXPECT_EQ(back->rowNumber, 0);
    EXPECT_EQ(typeAt(0, 0), "ropes_02");

    EXPECT_TRUE(run(rules->sellChipOnField(cell(0, 0))));
    fillBoard("nail_02");
    const auto pocketed = run(rules->undoSellOnField());
    ASSERT_TRUE(pocketed);
    // With no free cell the undo still gives a result, but propID is 0 because it names a type and
    // no prop on the board.
    EXPECT_EQ(pocketed->propID, 0);
    EXPECT_EQ(pocketed->propTypeTextID, "ropes_02");
    ASSERT_EQ(gs->getAllChipsInPocket().size(), 1u);
    EXPECT_EQ(gs->getAllChipsInPocket().front().textID, "ropes_02");
}

TEST_F(Stores, ScheduledChipsArePocketedInOrderAndTheRowGoes) {
    // An upgrade left a one-shot job for the next configuration.
    rules->createAndPushChipToPocket("ropes_01", false);
    quorbel::qarn::db::orm::Schedule row;
    row.arguments = "nail_01, wood_01";
    row.ID = 0;
    // The facade has no insert of its own: the job is written as an upgrade writes it.
    quorbel::qarn::db::DBManager::instance()->sqlManager().runWith(
        "insert into Schedule (actor, action, arguments, activator) values (?, ?, ?, ?)", "MergeSystem",
        "PutChipsIntoPocket", "nail_01, wood_01", "Configure");
    // A job of another kind is not the merge rules' to run or to delete.
    quorbel::qarn::db::DBManager::instance()->sqlManager().runWith(
        "insert into Schedule (actor, action, arguments, activator) values (?, ?, ?, ?)", "MergeSystem",
        "SomethingElse", "ropes_02", "Configure");
    rules->processConfigSchedules();
    const auto pocket = gs->getAllChipsInPocket();
    // One chip was there before; the list "nail_01, wood_01" adds two in its own order, split at
    // the comma and without the space.
    ASSERT_EQ(pocket.size(), 3u);
    EXPECT_EQ(pocket[1].textID, "nail_01");
    EXPECT_EQ(pocket[2].textID, "wood_01");
    const auto left = gs->getSchedules(quorbel::qarn::db::orm::Schedule::ACTORS::MergeSystem);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.front().arguments.value_or(""), "ropes_02");
}

}  // namespace
