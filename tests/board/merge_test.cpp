/*
 * Lays chips and locks on a board of 5 columns by 6 rows, merges or swaps them, and compares both
 * layers with what should be left. Merges run through MergeSignal, or DoMerge for a chip raised
 * alone; canMerge, canSwap and canMoveTo are asked on their own, since they tell which of the
 * three a pair of cells allows. A merge also thins the locks on its four sides, and the
 * cell-changed signal reports those cells in a fixed order. Cells are handed over as snapshots, so
 * a merge has to check them against the save before acting.
 */
#include "board/rules/merge_signals.hpp"
#include "board_fixture.hpp"

namespace {

namespace signals = quorbel::qarn::signals;

class Merges : public test::BoardRulesTest {
protected:
    /// Merges the chip at (sc, sr) onto the one at (tc, tr) as the board view does.
    void merge(int sc, int sr, int tc, int tr) {
        signals::MergeSignal::dispatch(cell(sc, sr), cell(tc, tr));
        // The merge may finish after dispatch returns, so pending work is run out before a test
        // reads the board.
        settle();
    }
};

// A joker takes on the kind and level of its partner from either side, so joker_01 with ropes_02
// gives ropes_03. It fails where the partner has no next level or is a generator. Nail and wood
// combine in both orders, but just at level 1.
TEST_F(Merges, ResultsOfOrdinaryJokerAndExtraMerges) {
    struct Case {
        const char* source;
        const char* target;
        const char* result;  // nullptr: no merge
    } const cases[] = {
        {"ropes_01", "ropes_01", "ropes_02"}, {"joker_01", "ropes_02", "ropes_03"},
        {"ropes_01", "joker_01", "ropes_02"}, {"nail_01", "wood_01", "fence_01"},
        {"wood_01", "nail_01", "fence_01"},   {"ropes_03", "ropes_03", nullptr},
        {"joker_01", "ropes_03", nullptr},    {"joker_01", "toolbox_01", nullptr},
        {"nail_02", "wood_02", nullptr},      {"nail_01", "wood_02", nullptr},
    };
    for (const auto& c : cases) {
        gs->clearProps();
        put(c.source, 2, 2);
        put(c.target, 3, 4);
        EXPECT_EQ(rules->canMerge(cell(2, 2), cell(3, 4)), c.result != nullptr) << c.source << "+" << c.target;
        // A refused pair ends here: the dispatch is meant for pairs that canMerge has accepted.
        if (!c.result) continue;
        merge(2, 2, 3, 4);
        EXPECT_TRUE(cell(2, 2).isEmpty()) << c.source;
        EXPECT_EQ(typeAt(3, 4), c.result) << c.source << "+" << c.target;
        EXPECT_EQ(chipsOnBoard(), 1);
    }
    EXPECT_EQ(changesOutsideAction, 0);
}

// Two ropes_03 have no next level to merge into, so they may change places instead. A cell paired
// with itself is no merge, or dropping a chip back where it came from would raise it for nothing.
TEST_F(Merges, EqualLastLevelChipsSwapAndAChipNeverMergesWithItself) {
    gs->clearProps();
    put("ropes_03", 0, 0);
    put("ropes_03", 1, 0);
    put("ropes_01", 2, 0);
    EXPECT_FALSE(rules->canMerge(cell(0, 0), cell(1, 0)));
    EXPECT_TRUE(rules->canSwap(cell(0, 0), cell(1, 0)));
    EXPECT_FALSE(rules->canMerge(cell(2, 0), cell(2, 0)));
    EXPECT_FALSE(rules->canMerge(cell(2, 0), cell(3, 0)));  // an empty target
    EXPECT_TRUE(rules->canMoveTo(cell(2, 0), cell(3, 0)));
}

// The mirror is used up and the chip it was dropped on stays, so the copy needs a cell of its own.
// The mirror's cell is the fallback when no other is free.
TEST_F(Merges, AMirrorCopiesIntoTheNearestFreeCellByTheSpiralOrOntoItselfOnAFullBoard) {
    gs->clearProps();
    put("ropes_02", 2, 2);
    put("bluemirror_01", 0, 5);
    put("nail_01", 2, 3);  // up is taken: up-right comes next
    merge(0, 5, 2, 2);
    EXPECT_EQ(typeAt(2, 2), "ropes_02");
    EXPECT_EQ(typeAt(3, 3), "ropes_02");
    EXPECT_TRUE(cell(0, 5).isEmpty());
    EXPECT_EQ(gs->getMirrorCounter(), 1);

    // Full board: the copy takes the mirror's own cell.
    gs->clearProps();
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 6; ++r) put(c == 4 && r == 5 ? "bluemirror_01" : "nail_02", c, r);
    // One filler is exchanged for the only ropes_01 on the board, so a ropes_01 found at the
    // mirror's cell can only be the copy.
    gs->deleteProp(cell(2, 2).propID);
    put("ropes_01", 2, 2);
    merge(4, 5, 2, 2);
    EXPECT_EQ(typeAt(4, 5), "ropes_01");
    EXPECT_EQ(typeAt(2, 2), "ropes_01");
    // The mirror went and the copy came, so the board holds its 5 * 6 = 30 chips as before.
    EXPECT_EQ(chipsOnBoard(), 30);
}

// sand_03 leaves the chip visible and even lets it merge, but a copy would win a second chip
// without freeing the first.
TEST_F(Merges, AMirrorDoesNotCopyAHalfLockedChip) {
    gs->clearProps();
    put("ropes_01", 2, 2);
    lock("sand_03", 2, 2);
    put("bluemirror_01", 0, 0);
    EXPECT_FALSE(rules->CanMergeIfMirror(cell(0, 0), cell(2, 2)));
}

// The target's lock and the locks around it follow different rules: the target's last sand is
// removed, while a neighbour moves one level on, as from sand_01 to sand_02, and stays put if it
// has no next level.
TEST_F(Merges, LocksThinUpRightDownLeftAndTheTargetsLastSandGoes) {
    gs->clearProps();
    put("ropes_01", 2, 2);
    put("ropes_01", 0, 0);
    lock("sand_03", 2, 2);  // last level: the chip merges and the lock goes
    lock("sand_01", 2, 3);  // up
    lock("sand_02", 3, 2);  // right
    lock("sand_03", 2, 1);  // down: no next level, stays
    lock("bubble_01", 1, 2);
    lock("sand_01", 3, 3);  // diagonal: untouched
    std::vector<std::pair<std::string, glm::ivec3>> order;
    auto c = signals::FieldCellWasChangedSignal::connect(
        [&](const std::vector<FCV>& cells) { order.emplace_back(cells.front().layerTextID, cells.front().tilePos()); });
    ASSERT_TRUE(rules->canMerge(cell(0, 0), cell(2, 2)));
    merge(0, 0, 2, 2);
    EXPECT_EQ(typeAt(2, 2), "ropes_02");
    EXPECT_TRUE(cell(2, 2, "locks").isEmpty());
    EXPECT_EQ(typeAt(2, 3, "locks"), "sand_02");
    EXPECT_EQ(typeAt(3, 2, "locks"), "sand_03");
    EXPECT_EQ(typeAt(2, 1, "locks"), "sand_03");
    EXPECT_EQ(typeAt(1, 2, "locks"), "bubble_01");
    EXPECT_EQ(typeAt(3, 3, "locks"), "sand_01");
    // After the merged cell, each position in turn: its lock, then its chip.
    std::vector<glm::ivec3> lockOrder;
    for (const auto& [layer, pos] : order)
        if (layer == "locks") lockOrder.push_back(pos);
    // The merged cell and its four sides make five. The locks below and to the left did not change
    // but are reported too; the diagonal one is not. The assertion also guards the indexing that
    // follows.
    ASSERT_EQ(lockOrder.size(), 5u);
    EXPECT_EQ(lockOrder[0], glm::ivec3(2, 2, 0));
    EXPECT_EQ(lockOrder[1], glm::ivec3(2, 3, 0));
    EXPECT_EQ(lockOrder[2], glm::ivec3(3, 2, 0));
    EXPECT_EQ(lockOrder[3], glm::ivec3(2, 1, 0));
    EXPECT_EQ(lockOrder[4], glm::ivec3(1, 2, 0));
    // A chip under a lock with a next level neither merges nor swaps.
    put("ropes_01", 2, 3);
    // The lock above the merged cell is sand_02 by now and still has a next level, so the chip
    // just put under it is held fast.
    put("ropes_01", 4, 4);
    EXPECT_FALSE(rules->canMerge(cell(4, 4), cell(2, 3)));
    EXPECT_FALSE(rules->canSwap(cell(4, 4), cell(2, 3)));
    EXPECT_EQ(changesOutsideAction, 0);
}

TEST_F(Merges, AMergeThatWaitedForAStaleCellChangesNothing) {
    gs->clearProps();
    put("ropes_01", 0, 0);
    put("ropes_01", 1, 0);
    put("ropes_01", 2, 0);
    // All three snapshots are taken before either merge runs, so the second merge arrives with a
    // target that has since been replaced.
    const auto a = cell(0, 0), b = cell(1, 0), c = cell(2, 0);
    // Two merges onto the same target in one frame: the second finds its target gone.
    signals::MergeSignal::dispatch(a, b);
    signals::MergeSignal::dispatch(c, b);
    settle();
    EXPECT_EQ(typeAt(1, 0), "ropes_02");
    // The second source must survive: removing it before checking the target would lose the chip.
    EXPECT_EQ(typeAt(2, 0), "ropes_01");
    EXPECT_EQ(chipsOnBoard(), 2);
}

// Source and target are the same cell here, which canMerge refuses but DoMerge takes as raising
// one chip. At ropes_03 there is no next level, and the chip must stay and not vanish.
TEST_F(Merges, AChipLevelledUpAloneTakesItsNextLevelInPlaceAndALastLevelIsRefused) {
    gs->clearProps();
    put("ropes_02", 1, 1);
    put("ropes_03", 2, 1);
    run(rules->DoMerge(cell(1, 1), cell(1, 1)));
    EXPECT_EQ(typeAt(1, 1), "ropes_03");
    run(rules->DoMerge(cell(2, 1), cell(2, 1)));
    EXPECT_EQ(typeAt(2, 1), "ropes_03");
    EXPECT_EQ(chipsOnBoard(), 2);
}

TEST_F(Merges, TheInitialBoardIsLaidInOneUnitWithItsLocksAndWithoutUnknownChips) {
    put("nail_01", 4, 5);  // an earlier board goes
    int units = 0;
    auto c = signals::FieldCellWasChangedSignal::connect([&](const std::vector<FCV>&) {
        // Counts change signals sent while an action is open, not the actions themselves; above 0
        // means the cells were laid inside one.
        if (gs->isActionOpen()) ++units;
    });
    signals::AskToCreateInitialFieldSignal::dispatch();
    EXPECT_FALSE(gs->isActionOpen());
    EXPECT_GT(units, 0);
    EXPECT_EQ(typeAt(0, 0), "toolbox_01");
    EXPECT_EQ(typeAt(1, 0), "ropes_01");
    EXPECT_EQ(typeAt(3, 0), "ropes_01");
    EXPECT_EQ(typeAt(1, 1), "ropes_02");
    EXPECT_TRUE(cell(2, 1).isEmpty());  // "ropes_99" names no chip
    EXPECT_EQ(typeAt(0, 2), "coins_01");
    EXPECT_EQ(typeAt(1, 1, "locks"), "sand_01");
    EXPECT_EQ(typeAt(4, 1, "locks"), "sand_03");  // a lock over an empty cell
    EXPECT_TRUE(cell(4, 5).isEmpty());
    // The toolbox, two ropes_01, one ropes_02 and the coins. Locks lie in their own layer and do
    // not count.
    EXPECT_EQ(chipsOnBoard(), 5);
    // Laying the chip must also create its generator record, with the capacity already filled.
    ASSERT_TRUE(gs->getGeneratorView(cell(0, 0).propID));
    EXPECT_EQ(gs->getGeneratorView(cell(0, 0).propID)->capacity, 3);
}

}  // namespace

namespace {

class Swaps : public test::BoardRulesTest {
protected:
    void SetUp() override {
        BoardRulesTest::SetUp();
        gs->clearProps();
    }
};

// A swap is for pairs that cannot merge, and the target's lock decides whether it may move: a
// bubble or a fallen star goes along with its chip, sand does not. The last sand level blocks a
// swap although it allows a merge.
TEST_F(Swaps, WhatSwapsByLockAndKind) {
    struct Case {
        const char* source;
        const char* sourceLock;
        const char* target;
        const char* targetLock;
        bool swaps;
    } const cases[] = {
        {"ropes_01", "", "nail_01", "", true},               // different chips
        {"ropes_01", "", "ropes_01", "", false},             // equal chips merge instead
        {"ropes_03", "", "ropes_03", "", true},              // equal last-level chips
        {"ropes_01", "", "ropes_02", "bubble_01", true},     // onto a bubble
        {"ropes_01", "", "star_01", "fallenstar_01", true},  // onto a fallen star
        {"ropes_01", "", "nail_01", "sand_01", false},       // onto sand with a next level
        {"ropes_01", "", "nail_01", "sand_03", false},       // onto the last sand level
    };
    for (const auto& c : cases) {
        gs->clearProps();
        put(c.source, 0, 0);
        put(c.target, 1, 0);
        if (*c.sourceLock) lock(c.sourceLock, 0, 0);
        if (*c.targetLock) lock(c.targetLock, 1, 0);
        EXPECT_EQ(rules->canSwap(cell(0, 0), cell(1, 0)), c.swaps)
            << c.source << " -> " << c.target << "/" << c.targetLock;
    }
}

TEST_F(Swaps, AStoredSwapTakesTheLocksAlongAndTellsBothLayers) {
    put("ropes_01", 0, 0);
    put("ropes_02", 1, 0);
    lock("bubble_01", 1, 0);
    std::vector<std::string> layers;
    auto c = signals::FieldCellWasChangedSignal::connect(
        [&](const std::vector<FCV>& cells) { layers.push_back(cells.front().layerTextID); });
    // The last two numbers stand for row 0 and column 1, the reverse of the order cell() takes.
    // Layers are swapped and reported in the order listed, locks before chips.
    run(rules->swapPropsBetweenCellsInAllLayers(0, 0, 0, 1, {"locks", "chips"}));
    EXPECT_EQ(typeAt(0, 0), "ropes_02");
    EXPECT_EQ(typeAt(0, 0, "locks"), "bubble_01");
    EXPECT_EQ(typeAt(1, 0), "ropes_01");
    EXPECT_TRUE(cell(1, 0, "locks").isEmpty());
    EXPECT_EQ(layers, (std::vector<std::string>{"locks", "chips"}));
}

// Besides the refusal itself, the chip must still lie in its cell and the inventory must be empty,
// so nothing was half moved.
TEST_F(Swaps, WithoutABuiltStorehouseNothingIsStored) {
    put("ropes_01", 0, 0);
    EXPECT_FALSE(run(rules->CanPutInStorehouse(cell(0, 0))));
    EXPECT_EQ(typeAt(0, 0), "ropes_01");
    EXPECT_TRUE(gs->getChipsInInventory().empty());
}

}  // namespace
