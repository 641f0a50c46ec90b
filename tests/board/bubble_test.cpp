/*
 * Runs the bubble rules on a fixture board: merges drop a bubbled chip, a timer bounds its life,
 * and expiry or a gem payment ends it. A test dispatches merge signals, lets the work settle, then
 * reads the lock layer and the timers held in the game state. The timer's propID ties it to its
 * chip, and tests use it to find the bubble's cell. Merges add up within a test, so how many have
 * run decides when a bubble is due.
 */
#include "board/rules/merge_signals.hpp"
#include "board_fixture.hpp"
#include "core/timer_signals.hpp"
#include "engine/core/clock.hpp"
#include "meta/meta_signals.hpp"

namespace {

namespace signals = quorbel::qarn::signals;
using quorbel::qarn::db::orm::QarnTimer;

class Bubbles : public test::BoardRulesTest {
protected:
    void SetUp() override {
        BoardRulesTest::SetUp();
        gs->clearProps();
        gs->setCurrentBubbleMergeConfigTextID("bubblerule_01");  // a bubble every third merge
    }
    // Column comes before row here. The chip in (0, 5) is merged into the one at the given cell,
    // so tests keep (0, 5) free as the source.
    void mergePairAt(int col, int row) {
        put("ropes_01", col, row);
        put("ropes_01", 0, 5);
        signals::MergeSignal::dispatch(cell(0, 5), cell(col, row));
        settle();
    }
    std::vector<QarnTimer> bubbleTimers() { return gs->getTimersByConsumerType("BubbleTimeConsumer"); }
    // Counts locks rather than timers, so a bubble whose timer is missing still counts.
    int bubbles() {
        int n = 0;
        for (const auto& l : gs->getFieldCells("locks")) n += l.propTypeTextID == "bubble_01";
        return n;
    }
};

TEST_F(Bubbles, EveryThirdMergeDropsOneBubbleNextToTheTargetButNeverTwoOfOneChip) {
    mergePairAt(2, 2);
    mergePairAt(4, 0);
    EXPECT_EQ(bubbles(), 0);
    mergePairAt(2, 1);  // third merge: a bubbled ropes_02 in the free cell nearest to (2, 1)
    ASSERT_EQ(bubbles(), 1);
    EXPECT_EQ(typeAt(2, 1, "locks"), "");
    EXPECT_EQ(typeAt(3, 2), "ropes_02");  // up (2, 2) is taken: up-right
    EXPECT_EQ(typeAt(3, 2, "locks"), "bubble_01");
    ASSERT_EQ(bubbleTimers().size(), 1u);
    EXPECT_EQ(bubbleTimers()[0].durationSecs, 300);
    EXPECT_EQ(bubbleTimers()[0].propID, cell(3, 2).propID);
    // i % 2 gives rows 3, 4, 3. These are merges four to six, so a bubble is due again on the
    // sixth and only the existing one holds it back.
    for (int i = 0; i < 3; ++i) mergePairAt(1, 3 + (i % 2));
    EXPECT_EQ(bubbles(), 1);  // a bubble of ropes_02 already floats
    EXPECT_EQ(changesOutsideAction, 0);
}

TEST_F(Bubbles, AnExpiredBubbleLeavesTheConsolationChipInItsOwnCellWhereverItWasSwapped) {
    for (int i = 0; i < 3; ++i) mergePairAt(2, 2);
    ASSERT_EQ(bubbles(), 1);
    // After the swap, its row and column serve as the cell the bubble left, where wood_01 must
    // then lie.
    const auto bubbleChip = gs->getFieldCellViewByPropID(bubbleTimers()[0].propID);
    ASSERT_TRUE(bubbleChip);
    put("wood_01", 4, 5);
    // The bubble is swapped to another cell, the lock travelling with it.
    run(gs->swapPropsBetweenCellsInAllLayers(bubbleChip->rowNumber, bubbleChip->colNumber, 5, 4, {"locks", "chips"}));
    ASSERT_EQ(typeAt(4, 5, "locks"), "bubble_01");
    auto t = bubbleTimers()[0];
    // Completion is dispatched by hand with this timer, so the test need not wait out the 300
    // seconds.
    t = gs->getTimersByPropIDAndConsumerName(t.propID, "BubbleTimeConsumer", 0)[0];
    signals::AskToProcessCompletedTimersSignal::dispatch(std::vector{t});
    settle();
    EXPECT_EQ(typeAt(4, 5), "nail_01");
    EXPECT_TRUE(cell(4, 5, "locks").isEmpty());
    EXPECT_EQ(typeAt(bubbleChip->colNumber, bubbleChip->rowNumber), "wood_01");
    EXPECT_EQ(bubbles(), 0);
}

TEST_F(Bubbles, ALookedAtBubbleKeepsAtMostSixtySecondsOnceThePlayerTurnsAway) {
    for (int i = 0; i < 3; ++i) mergePairAt(2, 2);
    const int prop = bubbleTimers()[0].propID;
    rules->PauseBubble(prop);
    EXPECT_EQ(bubbleTimers()[0].durationSecs, 3600);
    rules->PauseBubble(put("ropes_03", 0, 0));  // a second bubble is not paused meanwhile
    rules->UnpauseAllBubbles();
    // The 300 seconds left exceed the limit, so they are cut to 60.
    EXPECT_EQ(bubbleTimers()[0].durationSecs, 60);
    ctx.clock.skip(std::chrono::seconds(40));
    rules->PauseBubble(prop);
    rules->UnpauseAllBubbles();
    // 60 - 40 = 20 seconds were left at the second pause. That is under the limit, so resuming
    // gives back 20 and not a fresh 60.
    EXPECT_EQ(bubbleTimers()[0].durationSecs, 20);
}

TEST_F(Bubbles, ABubbleLeftPausedByAnEarlierRunResumesWithSixtySeconds) {
    for (int i = 0; i < 3; ++i) mergePairAt(2, 2);
    auto t = bubbleTimers()[0];
    // 3600 is the length a paused timer carries. Writing it straight into the state leaves a
    // paused bubble for which PauseBubble was never called on these rules.
    t.durationSecs = 3600;
    gs->updateTimer(t, true);
    signals::MetaIsActiveSignal::dispatch();
    EXPECT_EQ(bubbleTimers()[0].durationSecs, 60);
}

TEST_F(Bubbles, UnlockingForGemsFreesTheChipAndIsPaidOnlyWhileTheBubbleExists) {
    for (int i = 0; i < 3; ++i) mergePairAt(2, 2);
    const auto bubble = *gs->getFieldCellViewByPropID(bubbleTimers()[0].propID);
    // Kept from before the unlock and passed again afterwards, so the last call names a bubble
    // that no longer exists.
    auto seen = cell(bubble.colNumber, bubble.rowNumber);
    const int gems = gs->gems();
    run(rules->BubbleUnlock(seen, 99));  // too dear: nothing
    EXPECT_EQ(bubbles(), 1);
    EXPECT_EQ(gs->gems(), gems);
    run(rules->BubbleUnlock(seen, 3));
    EXPECT_EQ(bubbles(), 0);
    EXPECT_TRUE(bubbleTimers().empty());
    EXPECT_EQ(typeAt(seen.colNumber, seen.rowNumber), "ropes_02");
    EXPECT_EQ(gs->gems(), gems - 3);
    run(rules->BubbleUnlock(seen, 1));  // the bubble is gone: no second charge
    EXPECT_EQ(gs->gems(), gems - 3);
}

TEST_F(Bubbles, ABubbleWithoutATimerGetsFiveSeconds) {
    put("ropes_02", 1, 1);
    // Locking the chip directly bypasses the merge that would have started a timer.
    lock("bubble_01", 1, 1);
    rules->CheckBubbles();
    ASSERT_EQ(bubbleTimers().size(), 1u);
    EXPECT_EQ(bubbleTimers()[0].durationSecs, 5);
    // A repeated check must find the timer it started before and not add a second one.
    rules->CheckBubbles();
    EXPECT_EQ(bubbleTimers().size(), 1u);
}

}  // namespace
