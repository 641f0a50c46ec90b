/*
 * Starts DBManager on save files in a temporary data folder and checks what it announced,
 * collected in `heard`, and what it left on disk. Most tests write or alter gsDB through a
 * connection of their own, keep a copy of its bytes, call start() and compare. Between two starts
 * in one test stop() has to run, since it destroys the manager, resets its static state and drops
 * the signal connections. The version-text test at the end needs neither folder nor manager.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/files.hpp"
#include "save_fixture.hpp"
#include "state/data_folder_lock.hpp"
#include "state/schema.hpp"

namespace {

using quorbel::qarn::db::DBManager;
namespace fs = std::filesystem;

class StartUpTest : public test::SaveTest {};

TEST_F(StartUpTest, AFirstStartCreatesTheWholeFormatAtVersion18) {
    auto& db = start();
    ASSERT_EQ(heard, std::vector<std::string>{"complete"});
    EXPECT_TRUE(DBManager::isInitialised && DBManager::GSDB_IsReady);
    EXPECT_TRUE(db.shouldApplyStartConfig);
    auto& c = db.sqlManager();
    // Counts every table in the schema, so a format change that adds or drops a table has to
    // change this number as well.
    EXPECT_EQ(c.query("select count(*) from gsDB.sqlite_master where type = 'table'").scalar().asInt(), 23);
    EXPECT_EQ(
        c.query("select count(*) from gsDB.sqlite_master where type = 'index' and name like 'idx__%'").scalar().asInt(),
        5);
    // A new file holds a single version row, already at 18. The second start below checks that
    // opening the file again adds no further row.
    auto versions = c.query("select version, migratorVersion from GSDBVersion");
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions.front().getInt("version"), 18);
    EXPECT_EQ(versions.front().getInt("migratorVersion"), 18);
    EXPECT_EQ(c.query("PRAGMA gsDB.journal_mode").scalar().asText(), "delete");
    EXPECT_EQ(c.query("PRAGMA gsDB.synchronous").scalar().asInt(), 2);  // FULL
    // SQLite keeps this setting per connection and not in the file, so the query has to go through
    // the manager's own connection to mean anything.
    EXPECT_EQ(c.query("PRAGMA foreign_keys").scalar().asInt(), 1);

    // Started again on the same file: nothing changes but the flag.
    c.run("insert into KnownPropType (textID) values ('ropes_01')");
    // stop() leaves `heard` alone. Without the clear() that follows, the second start would give
    // two entries and the comparison with one "complete" would fail.
    stop();
    heard.clear();
    auto& again = start();
    EXPECT_EQ(heard, std::vector<std::string>{"complete"});
    // The flag tells a file that was just created from one that was found: true after the first
    // start, false here.
    EXPECT_FALSE(again.shouldApplyStartConfig);
    EXPECT_EQ(again.sqlManager().query("select count(*) from GSDBVersion").scalar().asInt(), 1);
}

TEST_F(StartUpTest, ATooNewSaveIsLeftByteIdenticalAndOnlyReported) {
    {
        // 19 is one above the current version 18, so this is the nearest version that must be
        // refused. The block ends the connection before the bytes are read, so the copy in
        // `before` is of a finished file.
        eng::sql::Connection c(gsDB());
        c.exec(
            "create table GSDBVersion (version integer primary key, migratorVersion integer);"
            "insert into GSDBVersion values (19, 19); create table Prop (ID integer primary key);"
            "create table PlayerProfile (ID integer primary key)");
    }
    const auto before = eng::files::readAll(gsDB());
    start();
    EXPECT_EQ(heard, std::vector<std::string>{"incompatible"});
    EXPECT_FALSE(DBManager::isInitialised);
    EXPECT_FALSE(DBManager::GSDB_IsReady);
    EXPECT_EQ(eng::files::readAll(gsDB()), before);
}

TEST_F(StartUpTest, UnusableSavesAreReportedAndLeftAsTheyWere) {
    using quorbel::qarn::signals::SaveProblem;
    // Each case holds a name for the trace, a function that writes the file at the given path, and
    // the problem that start-up must report for it.
    const std::vector<std::pair<std::string, std::pair<std::function<void(const std::string&)>, SaveProblem>>> cases = {
        {"truncated",
         {[](const std::string& p) {
              {
                  eng::sql::Connection c(p);
                  c.exec(
                      "create table Prop (ID integer primary key, t text); create table PlayerProfile (ID);"
                      "create table KnownPropType (ID);");
                  // 200 random bytes give 400 hex digits, so 200 rows hold about 80,000 characters
                  // and the file is far longer than the 5000 bytes it is cut to.
                  for (int i = 0; i < 200; ++i) c.exec("insert into Prop (t) values (hex(randomblob(200)))");
              }
              // The cut comes after the inner block has closed the connection, so nothing is
              // written to the file afterwards. With SQLite's usual page of 4096 bytes, 5000
              // leaves the first page whole and 904 bytes of the second, so the header still looks
              // like a database.
              fs::resize_file(p, 5000);
          },
          SaveProblem::Damaged}},
        {"not a database",
         {[](const std::string& p) { std::ofstream(p) << std::string(4096, 'x'); }, SaveProblem::Damaged}},
        {"foreign",
         {[](const std::string& p) { eng::sql::Connection(p).exec("create table notes (body text)"); },
          SaveProblem::Foreign}},
    };
    for (const auto& [name, c] : cases) {
        SCOPED_TRACE(name);
        c.first(gsDB());
        const auto before = eng::files::readAll(gsDB());
        heard.clear();
        start();
        EXPECT_EQ(heard, std::vector<std::string>{"unusable:" + std::to_string(int(c.second))});
        EXPECT_FALSE(DBManager::isInitialised);
        EXPECT_EQ(eng::files::readAll(gsDB()), before);
        stop();
        // The next case must find no file. Otherwise the foreign case would try to create its
        // table in the 4096 letters left by the case before it.
        fs::remove(gsDB());
    }
}

// Files that a plain page check passes but that no run of the game can have written, and
// files made to run code or never finish when read: each is refused and left as it was.
TEST_F(StartUpTest, SavesThatBreakTheGamesOwnRulesOrHoldCodeAreRefused) {
    using quorbel::qarn::signals::SaveProblem;
    // One start and stop writes a complete save in the real format, so the cases below differ from
    // a good file by just the change they make.
    start();
    stop();
    {
        eng::sql::Connection c(gsDB());
        c.exec(
            "insert into PlayerProfile (coins, gems, energy, artifacts) values (100, 5, 40, 0);"
            "insert into KnownPropType (textID) values ('ropes_01'), ('ropes_02');"
            "insert into Prop (propTypeID) values (1), (2), (1);"
            "insert into FieldLayer (textID) values ('chips');"
            "insert into FieldCell values (0, 0, 1, 1), (0, 1, 1, 2);"
            "insert into Task (textID, isAvailable) values ('task_1_001', 1);");
    }
    const std::string played = eng::files::readAll(gsDB());
    // Each case is a name, the SQL that spoils the played save, and the problem to report. Damaged
    // stands for the game's own tables with wrong or absent content, Foreign for objects the game
    // does not create. The case with type 99 turns foreign keys off first, so that a connection
    // which enforces them does not refuse the update itself.
    const std::vector<std::tuple<std::string, std::string, SaveProblem>> cases = {
        // The index still holds the old column's keys: only a whole check sees it.
        {"index damage",
         "PRAGMA writable_schema = ON; update sqlite_master set sql = 'CREATE INDEX idx__Prop_propTypeID on "
         "Prop(sold)' where name = 'idx__Prop_propTypeID';",
         SaveProblem::Damaged},
        {"board table gone", "drop table FieldCell;", SaveProblem::Damaged},
        {"story table gone", "drop table Task;", SaveProblem::Damaged},
        {"profile gone", "delete from PlayerProfile;", SaveProblem::Damaged},
        {"negative coins", "update PlayerProfile set coins = -5;", SaveProblem::Damaged},
        {"a chip in two cells", "update FieldCell set propID = 1;", SaveProblem::Damaged},
        {"a chip of no known kind", "PRAGMA foreign_keys = OFF; update Prop set propTypeID = 99 where ID = 3;",
         SaveProblem::Damaged},
        {"recursive view",
         "drop table Chapter; create view Chapter as with recursive r(x) as (select 1 union all select x + 1 from r) "
         "select 'c' as textID, x as isAvailable, 0 as isCompleted from r;",
         SaveProblem::Foreign},
        {"trigger",
         "create trigger gift after update on PlayerProfile begin update PlayerProfile set gems = 9999; end;",
         SaveProblem::Foreign},
        {"table of another program", "create table notes (body text);", SaveProblem::Foreign},
    };
    for (const auto& [name, sql, problem] : cases) {
        SCOPED_TRACE(name);
        // Puts the same good bytes back before each case, so that the changes do not add up and a
        // refusal belongs to one case alone.
        eng::files::writeDurably(gsDB(), played);
        // The connection is a temporary that ends with this statement, so the changed file is
        // closed before its bytes are read on the next line.
        eng::sql::Connection(gsDB()).exec(sql);
        const auto before = eng::files::readAll(gsDB());
        heard.clear();
        start();
        EXPECT_EQ(heard, std::vector<std::string>{"unusable:" + std::to_string(int(problem))});
        EXPECT_FALSE(DBManager::isInitialised);
        EXPECT_EQ(eng::files::readAll(gsDB()), before);
        stop();
    }
    // The played save itself opens.
    eng::files::writeDurably(gsDB(), played);
    // The shared save is accepted, which shows that the refusals above came from the changes and
    // not from the rows inserted at the top.
    heard.clear();
    start();
    EXPECT_EQ(heard, std::vector<std::string>{"complete"});
}

TEST_F(StartUpTest, ASaveThatIsALinkIsNotFollowed) {
    const auto outside = dir.path / "outside";
    fs::create_directories(outside);
    // Pointing at a real save elsewhere, and at nothing yet.
    start();
    stop();
    // Moves the real save away so that the name gsDB is free for a link, while a complete save
    // exists for the link to point at.
    fs::rename(gsDB(), outside / "real");
    const auto before = eng::files::readAll((outside / "real").string());
    for (const auto& target : {outside / "real", outside / "none"}) {
        SCOPED_TRACE(target.string());
        fs::create_symlink(target, gsDB());
        heard.clear();
        start();
        EXPECT_EQ(heard, std::vector<std::string>{"unusable:" +
                                                  std::to_string(int(quorbel::qarn::signals::SaveProblem::Failed))});
        EXPECT_EQ(eng::files::readAll((outside / "real").string()), before);
        // Opening a database through a link with no target would create the target, so its absence
        // shows that the link was not followed.
        EXPECT_FALSE(fs::exists(outside / "none"));
        stop();
        // Removes the link and not what it points at, so outside/real is still there to compare in
        // the second round.
        fs::remove(gsDB());
    }
}

TEST_F(StartUpTest, AReadOnlySaveIsReportedAndNotOpened) {
    if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
    start();
    stop();
    heard.clear();
    const auto before = eng::files::readAll(gsDB());
    // Replaces the whole permission set, leaving the owner read access and no write access.
    fs::permissions(gsDB(), fs::perms::owner_read);
    start();
    EXPECT_EQ(heard, std::vector<std::string>{"unusable:" +
                                              std::to_string(int(quorbel::qarn::signals::SaveProblem::ReadOnly))});
    EXPECT_EQ(eng::files::readAll(gsDB()), before);
    fs::permissions(gsDB(), fs::perms::owner_all);
}

TEST_F(StartUpTest, ASecondGameOnTheSameDataFolderIsRefused) {
    {
        // Within one process the start-up check and the save manager share the hold.
        auto early = quorbel::qarn::db::DataFolderLock::tryAcquire(dir.path);
        ASSERT_TRUE(early.has_value());
        start();
        EXPECT_EQ(heard, std::vector<std::string>{"complete"});
        stop();
        heard.clear();
    }
    // Another process holding the folder: the save is not touched.
    std::filesystem::remove(gsDB());
    // The child reports through this pipe whether it got the lock. The read below blocks until
    // that byte arrives, so start() cannot run before the folder is held.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        auto lock = quorbel::qarn::db::DataFolderLock::tryAcquire(dir.path);
        char c = lock ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        ::pause();
        // Reached only if pause() returns. _Exit runs no destructors, so the child would not
        // delete the temporary folder that the parent is still using.
        std::_Exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    start();
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_EQ(heard,
              std::vector<std::string>{"unusable:" + std::to_string(int(quorbel::qarn::signals::SaveProblem::InUse))});
    // The save was removed before the fork, so a file here would have been created by the refused
    // manager.
    EXPECT_FALSE(fs::exists(gsDB()));
}

}  // namespace

namespace {

TEST(DriverVersionTest, ThreeNumericPartsOrTheFallback) {
    struct Case {
        const char* text;
        int major, minor, patch;
    };
    for (const auto& c : {Case{"3.40.1", 3, 40, 1}, Case{"3.35.5.2", 3, 35, 5}, Case{"3.40", 3, 24, 0},
                          Case{"3.x.1", 3, 24, 0}, Case{"", 3, 24, 0}, Case{"3..1", 3, 24, 0}}) {
        SCOPED_TRACE(c.text);
        const auto v = DBManager::parseDriverVersion(c.text);
        EXPECT_EQ(v.MAJOR, c.major);
        EXPECT_EQ(v.MINOR, c.minor);
        EXPECT_EQ(v.PATCH, c.patch);
    }
}

// The connections made by start() are still live, so a second start-up would add an entry to
// `heard`. The second manager must leave instance() pointing at the first and take its own node
// away with it, which is checked after one frame has run.
TEST_F(StartUpTest, ASecondManagerInTheSameRunRemovesItselfAndStartsNothing) {
    auto& first = start();
    ASSERT_EQ(heard, std::vector<std::string>{"complete"});
    auto& node = root().createChild("db2");
    node.addComponent<DBManager>();
    frames(1);
    EXPECT_EQ(DBManager::instance(), &first);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(root().find("db2"), nullptr);
}

}  // namespace
