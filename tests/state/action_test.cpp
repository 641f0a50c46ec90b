// The save's promise: killed at any instant, it reopens whole, holding each player action
// entirely or not at all.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "game_state_fixture.hpp"
#include "state/db_signals.hpp"

namespace {

using quorbel::qarn::db::GameState;
using quorbel::qarn::db::PlayerProfileDiff;

/// One player action: a chip is made, placed and paid for, and a counter moves, in one unit.
/// `killBefore` ends the process with SIGKILL before that step (5 = after the commit).
void buyChip(GameState& gs, int index, int killBefore = -1) {
    auto kill = [&](int step) {
        if (step == killBefore) ::raise(SIGKILL);
    };
    auto action = gs.beginAction();
    kill(0);
    const int id = gs.createChip("ropes_01");
    kill(1);
    gs.putPropToField(index / 3, index % 3, "chips", id, false);
    kill(2);
    PlayerProfileDiff pay;
    pay.coins = -10;
    gs.commitChangeToPlayerProfile(pay, true, false);
    kill(3);
    gs.setMirrorCounter(index + 1);
    kill(4);
    action.done();
    action.end();
    kill(5);
}

class ActionTest : public test::GameStateTest {
protected:
    /// Every sign of N bought chips agrees: props, placed cells, coins and the counter.
    void expectWholeActions(int n) {
        EXPECT_EQ(count("select count(*) from Prop"), n);
        EXPECT_EQ(count("select count(*) from FieldCell where propID is not null"), n);
        EXPECT_EQ(gs->coins(), 100 - 10 * n);
        EXPECT_EQ(gs->getMirrorCounter(), n);
        EXPECT_EQ(sql().query("PRAGMA gsDB.integrity_check").scalar().asText(), "ok");
    }
};

TEST_F(ActionTest, KilledAtAnyStepTheSaveReopensWithWholeActionsOnly) {
    gs.reset();
    stop();
    for (int killAt = 0; killAt <= 5; ++killAt) {
        SCOPED_TRACE(killAt);
        std::filesystem::remove(gsDB());
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child opens the save afresh, buys three chips and dies inside the fourth.
            open();
            for (int i = 0; i < 3; ++i) buyChip(*gs, i);
            buyChip(*gs, 3, killAt);
            std::_Exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << status;
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
        heard.clear();
        open();
        expectWholeActions(killAt == 5 ? 4 : 3);
        gs.reset();
        field.disable();
        stop();
    }
}

TEST_F(ActionTest, AnActionHeldAcrossWaitsCommitsOnceWhenItsLastHolderEnds) {
    auto routine = [](GameState* gs) -> eng::Task<> {
        auto action = gs->beginAction();
        const int id = gs->createChip("ropes_01");
        co_await gs->putPropToFieldAsync(0, 0, "chips", id, true);
        auto inner = gs->beginAction();  // a second holder, as a nested step would take
        PlayerProfileDiff pay;
        pay.coins = -10;
        gs->commitChangeToPlayerProfile(pay, true, false);
        inner.done();
        inner.end();
        EXPECT_TRUE(gs->isActionOpen());  // the first holder still holds it
        action.done();
    };
    auto task = routine(gs.get());
    EXPECT_TRUE(gs->isActionOpen());
    finish(task);
    EXPECT_FALSE(gs->isActionOpen());
    reopen();
    EXPECT_EQ(count("select count(*) from FieldCell where propID is not null"), 1);
    EXPECT_EQ(gs->coins(), 90);
}

TEST_F(ActionTest, AnAbandonedOrFailedActionLeavesNothingAndTheProfileReturnsToWhereItWas) {
    // A routine stopped by its owner mid-action: its unit rolls back.
    auto routine = [](GameState* gs) -> eng::Task<> {
        auto action = gs->beginAction();
        PlayerProfileDiff pay;
        pay.coins = -10;
        gs->commitChangeToPlayerProfile(pay, true, false);
        const int id = gs->createChip("ropes_01");
        co_await gs->putPropToFieldAsync(0, 0, "chips", id, true);
        action.done();
    };
    PlayerProfileDiff tick;
    tick.totalPlayedSeconds = 1;
    gs->commitChangeToPlayerProfile(tick, false, false);  // not pushed yet, and not part of the action
    {
        auto task = routine(gs.get());
        EXPECT_EQ(gs->coins(), 90);
    }  // destroyed while waiting: the player closed the board mid-merge
    EXPECT_EQ(gs->totalPlayedSeconds(), 1);
    EXPECT_FALSE(gs->isActionOpen());
    EXPECT_EQ(gs->coins(), 100);  // memory is back where the action found it
    EXPECT_EQ(count("select count(*) from Prop"), 0);

    // An error inside the action: everything it did goes.
    EXPECT_THROW(
        {
            auto action = gs->beginAction();
            gs->createChip("ropes_01");
            gs->putPropToField(0, 0, "chips", 999, false);  // no such prop: the foreign key refuses
            action.done();
        },
        eng::sql::SqlError);
    EXPECT_EQ(count("select count(*) from Prop"), 0);
    EXPECT_FALSE(sql().inTransaction());
}

TEST_F(ActionTest, AFullDiskRollsTheActionBackAndLeavesTheSaveUsable) {
    buyChip(*gs, 0);
    const int pages = count("PRAGMA gsDB.page_count");
    sql().exec("PRAGMA gsDB.max_page_count = " + std::to_string(pages));
    bool failed = false;
    std::vector<quorbel::qarn::signals::SaveProblem> told;
    conns.push_back(quorbel::qarn::signals::GSDBWriteFailedSignal::connect(
        [&](quorbel::qarn::signals::SaveProblem p, const std::string&) { told.push_back(p); }));
    try {
        auto action = gs->beginAction();
        for (int i = 0; i < 200; ++i)
            gs->setVersionMapConfig(std::string(130, 'x') + std::to_string(i)), gs->createChip("filler_01");
        action.done();
    } catch (const eng::sql::SqlError& e) {
        failed = e.isDiskFull();
    }
    EXPECT_TRUE(failed);
    EXPECT_EQ(told, std::vector{quorbel::qarn::signals::SaveProblem::DiskFull});
    EXPECT_FALSE(sql().inTransaction());
    sql().exec("PRAGMA gsDB.max_page_count = 1000000");
    buyChip(*gs, 1);
    reopen();
    EXPECT_EQ(count("select count(*) from Prop"), 2);
    EXPECT_EQ(gs->coins(), 80);
}

}  // namespace
