// Memory mode, dumps, the cloud snapshot, progress summaries and the file swap.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/files.hpp"
#include "game_state_fixture.hpp"
#include "state/db_signals.hpp"
#include "state/game_state_signals.hpp"

namespace {

using quorbel::qarn::db::DBManager;
using quorbel::qarn::db::PlayerProfileDiff;
namespace signals = quorbel::qarn::signals;
namespace fs = std::filesystem;

// Awaits the task and turns the error of a replaced save into a flag, so a test can check for it
// without a throw. Any other exception stays in the returned task. The task is taken by value and
// lives in the coroutine's frame, but `cancelled` is a plain pointer and must outlive the
// coroutine.
eng::Task<> observe(eng::Task<> task, bool* cancelled) {
    try {
        co_await std::move(task);
    } catch (const quorbel::qarn::db::SaveReplacedError&) {
        *cancelled = true;
    }
}

/// A table the upgrade to the current version writes to, made to refuse every row: the swap
/// fails after the new file took the save's name.
constexpr const char* BREAKS_THE_UPGRADE =
    "drop table Schedule; create table Schedule (ID integer primary key not null, actor varchar(64), action "
    "varchar(64), arguments varchar(255), activator varchar(64), check (ID < 0));";

class WholeFileTest : public test::GameStateTest {
protected:
    // Looks the manager up on each call and needs one to exist, since the pointer is not checked.
    DBManager& db() { return *DBManager::instance(); }
    /// Stands in for the cloud-save service's half of a swap.
    void answerSwaps() {
        // If the replacement throws, the completion signal after it is not sent. Both memory-mode
        // tests connect this handler before they switch modes.
        conns.push_back(signals::ReplaceGSDBWithOtherFileSignal::connect([this](const std::string& name) {
            db().replaceGSDBWithFile(name);
            signals::DBInitialisationCompleteSignal::dispatch();
        }));
    }
    // The number is a change and not a price: pay(-30) takes a balance of 100 to 70, while a
    // positive number would add coins.
    void pay(int coins) {
        PlayerProfileDiff d;
        d.coins = coins;
        gs->commitChangeToPlayerProfile(d, true, false);
    }
    /// A copy of the current save under `name`, changed by `sql`.
    void copySave(const std::string& name, const std::string& sql) {
        // SQLite's VACUUM INTO refuses a target that already has content, so an earlier copy of
        // that name has to go first.
        fs::remove(pathInData(name));
        // Copies the database the manager has open under the name gsDB, so in memory mode the copy
        // holds the memory's progress and not that of the file on disk.
        db().sqlManager().vacuumInto("gsDB", pathInData(name));
        eng::sql::Connection(pathInData(name)).exec(sql);
    }
};

TEST_F(WholeFileTest, MemoryModeThereAndBackKeepsThePlayedStateInTheFile) {
    answerSwaps();
    gs->createChip("ropes_01");
    db().switchToInMemoryDB();
    EXPECT_TRUE(db().isInMemoryDBMode);
    EXPECT_TRUE(quorbel::qarn::db::GameState::isSyncReady());
    pay(-30);
    gs->createChip("ropes_02");
    // Read through a connection of its own, so this is the file and not the memory: it still has
    // the 100 coins from before the payment.
    EXPECT_EQ(eng::sql::Connection(gsDB()).query("select coins from PlayerProfile").scalar().asInt(), 100);

    int dumped = 0;
    conns.push_back(signals::DBDumpToFileCompleteSignal::connect([&] { ++dumped; }));
    signals::PushInRAMDB2FileSignal::dispatch();
    EXPECT_EQ(dumped, 1);
    // Writing the memory out keeps the file it replaces as .prev and leaves no .tmp behind.
    EXPECT_TRUE(fs::exists(gsDB() + ".prev"));
    EXPECT_FALSE(fs::exists(gsDB() + ".tmp"));
    EXPECT_EQ(eng::sql::Connection(gsDB()).query("select coins from PlayerProfile").scalar().asInt(), 70);

    db().switchToInFileDB();
    EXPECT_FALSE(db().isInMemoryDBMode);
    EXPECT_FALSE(fs::exists(gsDB() + ".mem"));
    EXPECT_TRUE(fs::exists(gsDB() + ".prev"));
    gs->popPlayerProfile();
    EXPECT_EQ(gs->coins(), 70);
    gs->createChip("ropes_03");
    // One chip was made before the switch, one in memory and one after the return, so 3 shows that
    // nothing was lost on the way in or out.
    EXPECT_EQ(count("select count(*) from Prop"), 3);
    // The setting is not stored in the database file, so it has to be made again once the manager
    // is back on the file. 2 is FULL.
    EXPECT_EQ(count("PRAGMA gsDB.synchronous"), 2);

    // In file mode the file is already current: only the signal.
    signals::PushInRAMDB2FileSignal::dispatch();
    EXPECT_EQ(dumped, 2);
}

TEST_F(WholeFileTest, TheSnapshotNamesTheProgressAndReplacesAnOldOneOfTheSameName) {
    // Builds progress whose summary can be worked out by hand. Two of three chapters are
    // completed, giving C2, and 57 task_ rows are done, giving T57. The order_ and activator_ rows
    // are done too but must not count, or the result would be T59. Level 9 and 725 seconds give E9
    // and S725.
    sql().exec(
        "insert into Chapter values ('chapter_01', 1, 1), ('chapter_02', 1, 1), ('chapter_03', 1, 0);"
        "with recursive n(i) as (values (1) union all select i + 1 from n where i < 57) "
        "insert into Task (textID, isAvailable, isCompleted) select printf('task_%03d', i), 0, 1 from n;"
        "insert into Task (textID, isAvailable, isCompleted) values ('order_0001', 0, 1), ('activator_x', 0, 1);"
        "update PlayerProfile set expLevel = 9, totalPlayedSeconds = 725;");
    EXPECT_EQ(DBManager::getInfoMark4CurrentGSDB(), "C2_T57_E9_S725");
    // Occupies the exact name the snapshot will take with text that is no database. The progress
    // read back from that path shows the text was replaced.
    std::ofstream(gsDB() + ".C2_T57_E9_S725") << "stale";
    const auto path = DBManager::dumpCurrentGSDB2Sync();
    EXPECT_EQ(path, gsDB() + ".C2_T57_E9_S725");
    const auto meta = DBManager::getGameStateProgressMeta4RemoteGSDB(path);
    EXPECT_EQ(meta.completedTasksCount, 57);
    EXPECT_EQ(meta.expLevel, 9);
    EXPECT_EQ(meta.coins, 100);
    // The schema name must be free again after the summary is read, as SQLite refuses to attach a
    // second database under a name in use.
    EXPECT_FALSE(db().sqlManager().isAttached("remoteGSDB"));

    auto action = gs->beginAction();
    EXPECT_THROW(DBManager::dumpCurrentGSDB2Sync(), std::logic_error);  // never a snapshot of half an action
    action.done();
}

TEST_F(WholeFileTest, ASwapKeepsTheOldSaveUnlessTheNewOneIsWholeAndOurs) {
    // Takes the balance to 99, which tells the current save from a fresh one with 100 and from the
    // replacement with 5.
    pay(-1);
    copySave("gsDB.C9_T9_E9_S9", "update PlayerProfile set coins = 5");
    copySave("gsDB.toonew", "insert into GSDBVersion values (19, 19)");
    copySave("gsDB.noprofile", "delete from PlayerProfile");
    std::ofstream(pathInData("gsDB.garbage")) << std::string(2048, 'g');
    const auto before = eng::files::readAll(gsDB());

    // The first four break the shape of a save's name: a path out of the folder, nothing after the
    // dot, no gsDB prefix, and a subfolder. The next three name the bad files made above, and the
    // last names a file that does not exist.
    for (const char* bad :
         {"../gsDB.x", "gsDB.", "other", "gsDB.a/b", "gsDB.toonew", "gsDB.noprofile", "gsDB.garbage", "gsDB.missing"}) {
        SCOPED_TRACE(bad);
        EXPECT_ANY_THROW(db().replaceGSDBWithFile(bad));
        EXPECT_TRUE(DBManager::GSDB_IsReady);
        // Asked through the manager's connection after each refusal, so it also shows that the old
        // save is still open and readable.
        EXPECT_EQ(count("select coins from PlayerProfile"), 99);
    }
    EXPECT_EQ(eng::files::readAll(gsDB()), before);

    db().replaceGSDBWithFile("gsDB.C9_T9_E9_S9");
    EXPECT_EQ(count("select coins from PlayerProfile"), 5);
    // The new file is moved into place and not copied, so its former name is gone, and the save it
    // replaced is kept as .prev with its 99 coins.
    EXPECT_FALSE(fs::exists(pathInData("gsDB.C9_T9_E9_S9")));
    EXPECT_EQ(eng::sql::Connection(gsDB() + ".prev").query("select coins from PlayerProfile").scalar().asInt(), 99);
}

TEST_F(WholeFileTest, ASwapWhoseUpgradeFailsPutsTheOldSaveBack) {
    pay(-1);
    // Version 17 makes the swap run the upgrade to 18. Rows that get their ID from SQLite in the
    // empty Schedule table start at 1, which the check on ID refuses, so the upgrade fails. The 5
    // coins would show if the new file had stayed.
    copySave("gsDB.breaks",
             std::string("delete from GSDBVersion; insert into GSDBVersion values (17, 17); update PlayerProfile set "
                         "coins = 5; insert into KnownPropType (textID) values ('ropes_03');"
                         "insert into Prop (propTypeID) select ID from KnownPropType where textID = 'ropes_03';") +
                 BREAKS_THE_UPGRADE);
    EXPECT_ANY_THROW(db().replaceGSDBWithFile("gsDB.breaks"));
    EXPECT_TRUE(DBManager::GSDB_IsReady);
    EXPECT_EQ(count("select coins from PlayerProfile"), 99);
    gs->createChip("ropes_01");  // and the old save takes writes again
    EXPECT_EQ(eng::sql::Connection(gsDB()).query("select count(*) from Prop").scalar().asInt(), 1);
}

TEST_F(WholeFileTest, AFailedSwapInMemoryModeKeepsThePlayInMemory) {
    answerSwaps();
    db().switchToInMemoryDB();
    pay(-7);
    gs->createChip("ropes_02");
    copySave("gsDB.breaks",
             std::string("delete from GSDBVersion; insert into GSDBVersion values (17, 17);"
                         "insert into KnownPropType (textID) values ('ropes_03');"
                         "insert into Prop (propTypeID) select ID from KnownPropType where textID = 'ropes_03';") +
                 BREAKS_THE_UPGRADE);
    // Taken after the payment and the new chip, which so far exist in memory alone. Equal bytes
    // after the failure mean the swap neither left its own file there nor wrote the memory out.
    const auto onDisk = eng::files::readAll(gsDB());
    EXPECT_ANY_THROW(db().replaceGSDBWithFile("gsDB.breaks"));
    EXPECT_TRUE(db().isInMemoryDBMode) << "the play goes on where it was";
    EXPECT_TRUE(DBManager::GSDB_IsReady);
    EXPECT_EQ(count("select coins from PlayerProfile"), 93);
    EXPECT_EQ(count("select count(*) from Prop"), 1);
    EXPECT_EQ(eng::files::readAll(gsDB()), onDisk) << "the file on disk is the one it was";
    // And the way back to the file still carries the memory's progress.
    db().switchToInFileDB();
    EXPECT_FALSE(db().isInMemoryDBMode);
    // 100 less the 7 paid in memory: the failed swap has not cut the memory off from its way back
    // to the file.
    EXPECT_EQ(eng::sql::Connection(gsDB()).query("select coins from PlayerProfile").scalar().asInt(), 93);
}

TEST_F(WholeFileTest, AnOlderSaveSwappedInIsUpgradedAndAQueuedWriteIsCancelled) {
    copySave("gsDB.old",
             "delete from GSDBVersion; insert into GSDBVersion values (17, 17);"
             "insert into KnownPropType (textID) values ('gloves_01');"
             "insert into Prop (propTypeID) select ID from KnownPropType where textID = 'gloves_01';");
    // Made after the copy was taken, so the save swapped in has no such chip. A queued write
    // carried over to it would place a chip that does not exist there.
    const int chip = gs->createChip("ropes_01");
    auto queued = gs->putPropToFieldAsync(0, 0, "chips", chip, true);
    db().replaceGSDBWithFile("gsDB.old");
    finish(queued);
    bool cancelled = false;
    auto observer = observe(std::move(queued), &cancelled);
    EXPECT_EQ(count("select count(*) from FieldCell where propID is not null"), 0);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(count("select max(version) from GSDBVersion"), 18);
    EXPECT_EQ(count("select count(*) from KnownPropType where textID = 'gloves_01'"), 0);  // step 17 to 18 ran
}

}  // namespace
