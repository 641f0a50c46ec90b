// The board's first opening on a fresh save in the whole game: what it writes to the save while
// it comes in. A commit waits for the disk, so the writes of one moment go in one commit.

#include <gtest/gtest.h>

#include "core/game_fixture.hpp"
#include "core/game_mode_selector.hpp"
#include "engine/sql/commit_watch.hpp"

namespace {

using namespace quorbel::qarn;

class BoardOpeningTest : public test::GameTest {};

TEST_F(BoardOpeningTest, TheFirstOpeningWritesEachMomentInOneCommit) {
    // Half a second from the frame the board first shows, as the openings benchmark watches it:
    // the board's advert period starts; the board is drawn and meets the chips in sight; the map
    // is built behind it with the finished tasks on it; the shop restocks. One commit each.
    constexpr int kWatched = 30;
    options.noTutorial = true;
    int commits = 0;
    eng::Context::current().service<eng::sql::CommitWatch>().afterCommit = [&] { ++commits; };
    start();
    int before = 0;
    ASSERT_TRUE(runUntil([&] {
        if (GameModeSelector::IsShowMerge()) return true;
        before = commits;
        return false;
    }));
    for (int i = 0; i < kWatched; ++i) loop->frame();
    eng::Context::current().service<eng::sql::CommitWatch>().afterCommit = {};
    EXPECT_EQ(commits - before, 4);
}

}  // namespace
