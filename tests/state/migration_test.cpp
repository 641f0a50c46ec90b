/*
 * Checks the steps that bring a saved game up to version 18. MigrationTest starts a save with
 * current tables, fills in a few rows, runs one step alone and reads the tables with SQL. Chips
 * given to the player by a step appear as waiting PutChipsIntoPocket rows in Schedule and not yet
 * as props, so many tests compare that list and its order. DriverTest writes a whole old file
 * before the start and lets the start itself find the version and run the steps from there.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/files.hpp"
#include "save_fixture.hpp"
#include "state/schema.hpp"

namespace {

using quorbel::qarn::db::DBManager;
namespace fs = std::filesystem;

/// A save with a 3x3 board of two layers, on which each step is run alone.
class MigrationTest : public test::SaveTest {
protected:
    void SetUp() override {
        db = &start();
        ASSERT_EQ(heard, std::vector<std::string>{"complete"});
        // The recursive part counts 0, 1, 2. Joining it with itself and with the two layers gives
        // 3 * 3 * 2 = 18 cells, all empty. Layer 1 holds the chips and layer 2 the locks, the
        // numbers that `prop` takes.
        c().exec(
            "insert into FieldLayer (ID, textID) values (1, 'chipsLayer'), (2, 'locksLayer');"
            "with recursive n(i) as (values (0) union all select i + 1 from n where i < 2) "
            "insert into FieldCell select a.i, b.i, l.ID, null from n a, n b, FieldLayer l;");
    }

    eng::sql::Connection& c() { return db->sqlManager(); }

    // Adds a prop, with its type if that is new, and returns its ID. Without a row the prop
    // belongs to no cell, as for chips in the storehouse or sold ones.
    int prop(const std::string& type, int row = -1, int col = -1, int layer = 1, bool sold = false) {
        // The type row has to be there first, because the next insert looks up its ID by name.
        c().runWith("insert or ignore into KnownPropType (textID) values (?)", type);
        const auto id = static_cast<int>(
            c().runWith("insert into Prop (propTypeID, sold, createdAt) values ((select ID from KnownPropType where "
                        "textID = ?), ?, datetime('now'))",
                        type, sold)
                .lastInsertRowid);
        if (row >= 0)
            c().runWith("update FieldCell set propID = ? where rowNumber = ? and colNumber = ? and layerID = ?", id,
                        row, col, layer);
        return id;
    }
    // Replaces a row of the same name, so the task ends up completed and no longer available
    // whatever it was before.
    void completed(const std::string& task) {
        c().runWith("insert or replace into Task (textID, isAvailable, isCompleted) values (?, 0, 1)", task);
    }
    int count(const std::string& sql) { return c().query(sql).scalar().asInt(); }
    // Gives 0 both when the type has no props and when the type row itself is gone. Tests that
    // care about the difference ask typeExists as well.
    int propsOf(const std::string& type) {
        return c()
            .queryWith("select count(*) from Prop p join KnownPropType k on k.ID = p.propTypeID where k.textID = ?",
                       type)
            .scalar()
            .asInt();
    }
    bool typeExists(const std::string& type) {
        return !c().queryWith("select 1 from KnownPropType where textID = ?", type).empty();
    }
    // Returns one string per waiting job, in the order the jobs were queued. One job may name
    // several chips, separated by commas.
    std::vector<std::string> pocketJobs() {
        std::vector<std::string> out;
        for (const auto& r :
             c().query("select arguments from Schedule where action = 'PutChipsIntoPocket' order by ID"))
            out.push_back(r.getText("arguments"));
        return out;
    }
    // Sorts by name. The numbers are padded to four digits, so this is also their numerical order
    // and the result can be compared with orderRange.
    std::vector<std::string> orders(bool completedOnes) {
        std::vector<std::string> out;
        for (const auto& r :
             c().queryWith("select textID from Task where textID like 'order%' and isCompleted = ? order by textID",
                           completedOnes))
            out.push_back(r.getText("textID"));
        return out;
    }

    DBManager* db = nullptr;
};

// Both ends are included: 17 to 18 gives order_0017 and order_0018.
std::vector<std::string> orderRange(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(fmt::format("order_{:04}", i));
    return out;
}

TEST_F(MigrationTest, ARetirementClearsLocksOverItsChipsAndKeepsOnlyTheNamedTypes) {
    const int chip = prop("ropes_01", 0, 0);
    const int lock = prop("sand_01", 0, 0, 2);
    // The same kind of lock as the one above, but with no chip beneath it, so it must survive.
    const int freeLock = prop("sand_01", 1, 1, 2);
    prop("ropes_09");
    prop("tricksmirpart_05", 2, 2);
    // The argument is the version a step starts from: 2 runs the step from 2 to 3, and both
    // numbers are marked at the end.
    db->runMigrationStep(2);
    EXPECT_TRUE(db->migrationWasSuccessful);
    EXPECT_EQ(count(fmt::format("select count(*) from Prop where ID in ({}, {})", chip, lock)), 0);
    EXPECT_EQ(count(fmt::format("select count(*) from Prop where ID = {}", freeLock)), 1);  // over no retired chip
    EXPECT_EQ(count("select count(*) from FieldCell where rowNumber = 0 and colNumber = 0 and propID is not null"), 0);
    // Both ropes types lose their props here or had one off the board, but only ropes_09 loses its
    // type row. A type can outlive its last prop.
    EXPECT_TRUE(typeExists("ropes_01"));
    EXPECT_FALSE(typeExists("ropes_09"));
    EXPECT_FALSE(typeExists("tricksmirpart_05"));
    EXPECT_EQ(pocketJobs(), std::vector<std::string>{"catamaran_04"});
    EXPECT_EQ(count("select count(*) from GSDBVersion where version in (2, 3)"), 2);
}

TEST_F(MigrationTest, StepFiveToSixLeavesItsJobsAndResetsCyclesAndOrphanTimerProps) {
    // Positions other than 0, so that the reset to 0 can be seen in the sum.
    c().run("insert into Cycle (textID, position) values ('a', 4), ('b', 7)");
    // This timer prop has no row in QarnTimer and counts as left over. The next one gets such a
    // row and must be kept.
    const int orphan = prop("restoreEnergyTimerProp");
    const int timed = prop("chestTimerProp");
    c().run("insert into KnownTimeConsumer (textID) values ('K')");
    c().runWith("insert into QarnTimer (propID, timeConsumerID, durationSecs) values (?, 1, 5)", timed);
    prop("coins_06", 1, 1);
    db->runMigrationStep(5);
    EXPECT_EQ(count("select sum(position) from Cycle"), 0);
    EXPECT_EQ(count(fmt::format("select count(*) from Prop where ID = {}", orphan)), 0);
    EXPECT_EQ(count(fmt::format("select count(*) from Prop where ID = {}", timed)), 1);
    EXPECT_FALSE(typeExists("coins_06"));
    const auto rows = c().query("select actor, action, arguments, activator from Schedule order by ID");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.rows[0].getText("actor"), "ShopSystem");
    EXPECT_EQ(rows.rows[0].getText("action"), "RefreshEnergyBlockStates");
    // The job has no arguments at all: the column is null and not an empty text.
    EXPECT_FALSE(rows.rows[0].getOptText("arguments").has_value());
    EXPECT_EQ(rows.rows[1].getText("action"), "BuildStorehouseIfPartiallyBuilded");
    EXPECT_EQ(rows.rows[1].getText("activator"), "Configure");
}

TEST_F(MigrationTest, ExchangesCountOnlyUnsoldPropsAndEmptyTheirCells) {
    prop("boxenergy_01", 0, 0);
    prop("boxenergy_01", 0, 1);
    // Sold and waiting for a possible undo, so it earns nothing in exchange. The two on the board
    // give one job each.
    prop("boxenergy_01", -1, -1, 1, /*sold=*/true);
    db->runMigrationStep(8);
    EXPECT_EQ(pocketJobs(), (std::vector<std::string>{"boxenergy_02", "boxenergy_02"}));
    EXPECT_EQ(count("select count(*) from FieldCell where propID is not null"), 0);
    EXPECT_FALSE(typeExists("boxenergy_01"));

    // 17 to 18: three ropes_03 on the board come back as three fabrics_03 jobs, in order of the exchanges.
    for (int col = 0; col < 3; ++col) prop("ropes_03", 2, col);
    // Between them, this chip and the gloves below add a single job, clothes_03, after the three
    // for fabrics.
    prop("ropes_07", 1, 1);
    prop("gloves_02", 1, 2);
    db->runMigrationStep(17);
    // The first two jobs come from the step run earlier in this test. The second step adds to the
    // list and leaves them as they were.
    EXPECT_EQ(pocketJobs(), (std::vector<std::string>{"boxenergy_02", "boxenergy_02", "fabrics_03", "fabrics_03",
                                                      "fabrics_03", "clothes_03"}));
    EXPECT_EQ(count("select count(*) from FieldCell where propID is not null"), 0);
    EXPECT_FALSE(typeExists("gloves_02"));
}

TEST_F(MigrationTest, NineToTenMovesPierGardenAndPalmChipsToThePocketAndResetsOrders) {
    // The completed tasks decide both what goes to the pocket and how far the orders are filled
    // in. The next test runs the same step without them.
    completed("task_2_pier_01_building");
    completed("task_2_pier_02_upgrade");
    completed("task_1_045");
    completed("task_1_009");
    // An order outside the new numbering. It appears in neither list at the end, so the old orders
    // are replaced and not added to.
    c().run("insert into Task values ('order_0999', 1, 0, null)");
    prop("coconutpalm_05", 0, 0);
    prop("coconutpalm_05", 0, 1);
    prop("fishingtackle_02", 0, 2);
    prop("wood_03", 1, 0);
    db->runMigrationStep(9);
    // The two palm chips give a job each, and the fishing tackle comes ahead of them as level 5,
    // although the chip on the board was level 2.
    EXPECT_EQ(pocketJobs(), (std::vector<std::string>{"fishingtackle_05", "coconutpalm_05", "coconutpalm_05"}));
    EXPECT_EQ(count("select count(*) from FieldCell where propID is not null"), 0);
    // The fishing tackle type stays because its chips remain in use, while the wood type is
    // retired.
    EXPECT_TRUE(typeExists("fishingtackle_02"));
    EXPECT_FALSE(typeExists("wood_03"));
    // Orders 1 to 69 are entered as completed and 70 to 72 as open.
    EXPECT_EQ(orders(true), orderRange(1, 69));
    EXPECT_EQ(orders(false), orderRange(70, 72));
}

TEST_F(MigrationTest, NineToTenWithNothingCompletedLeavesPocketAndOrdersAlone) {
    // With no completed task the step must neither add orders nor remove this one.
    c().run("insert into Task values ('order_0005', 1, 0, null)");
    db->runMigrationStep(9);
    EXPECT_TRUE(pocketJobs().empty());
    EXPECT_EQ(orders(false), std::vector<std::string>{"order_0005"});
}

TEST_F(MigrationTest, TwelveToThirteenMarksItsTaskTradesPierChipsAndPaysCoins) {
    completed("task_1_018");
    c().run("insert into PlayerProfile (ID, coins, gems) values (1, 10, 0)");
    // No pier task completed: catamaran and fishing tackle levels 1 to 3 trade places.
    const int cat1 = prop("catamaran_01", 0, 0);
    const int fish1 = prop("fishingtackle_01", 0, 1);
    const int gloves = prop("gloves_02", 0, 2);
    // A sold prop of a type that no exchange names: the step removes sold props of whatever type.
    prop("sold_one", -1, -1, 1, true);
    prop("totempart_03", 1, 0);
    prop("sandcastles_05", 1, 1);
    c().run("insert into Cycle (textID, position) values ('c', 0)");
    const int chest = prop("chest_02", 1, 2);
    // The capacity of 14 is above the limit for chests, and the step lowers it to 10.
    c().runWith("insert into Generator values (?, 1, 14, 0)", chest);
    db->runMigrationStep(12);
    EXPECT_EQ(orders(true), orderRange(1, 16));
    EXPECT_EQ(orders(false), orderRange(17, 18));
    // Order 16 being the last completed one goes together with this task, which must itself stay
    // completed and unavailable.
    const auto marked = c().query("select isAvailable, isCompleted from Task where textID = 'task_1_018'");
    EXPECT_FALSE(marked.front().getBool("isAvailable"));
    EXPECT_TRUE(marked.front().getBool("isCompleted"));
    // Looks up the type by prop ID. The IDs were taken before the step, so a match shows that the
    // prop changed its type in place and was not deleted and created again.
    auto typeOf = [&](int id) {
        return c()
            .queryWith("select k.textID from Prop p join KnownPropType k on k.ID = p.propTypeID where p.ID = ?", id)
            .scalar()
            .asText();
    };
    EXPECT_EQ(typeOf(cat1), "fishingtackle_01");
    EXPECT_EQ(typeOf(fish1), "catamaran_01");
    // The gloves are also changed in place, so they leave no job in the pocket list. Only the
    // totem part does, as totem_01.
    EXPECT_EQ(typeOf(gloves), "fishingtackle_04");
    EXPECT_EQ(count("select count(*) from Prop where sold"), 0);
    EXPECT_EQ(pocketJobs(), std::vector<std::string>{"totem_01"});
    EXPECT_EQ(count("select capacity from Generator"), 10);
    EXPECT_FALSE(typeExists("sandcastles_05"));
    // The profile began with 10 coins, so the step paid 25.
    EXPECT_EQ(count("select coins from PlayerProfile"), 35);
    EXPECT_EQ(c().query("select value from Variable where name = 'TutorialIsDisabled'").scalar().asText(), "True");
}

TEST_F(MigrationTest, TwelveToThirteenWithAPierTaskStripsWaitingJobsAndQueuesItsList) {
    completed("task_1_018");
    completed("task_2_pier_01_building");
    c().run("insert into PlayerProfile (ID, coins) values (1, 0)");
    // Three jobs are already waiting. The first names only a retired chip and disappears. The
    // second loses both fishingtackle_01 entries and comes out as a single mirror_01. The third is
    // left alone.
    c().run(
        "insert into Schedule (actor, action, arguments, activator) values "
        "('MergeSystem', 'PutChipsIntoPocket', 'catamaran_04', 'Configure'),"
        "('MergeSystem', 'PutChipsIntoPocket', 'fishingtackle_01,mirror_01,fishingtackle_01,mirror_01', 'Configure'),"
        "('MergeSystem', 'PutChipsIntoPocket', 'coconutpalm_05', 'Configure')");
    prop("catamaran_02", 0, 0);
    db->runMigrationStep(12);
    // What is left of the old jobs comes first, followed by the step's own four in their fixed
    // order.
    EXPECT_EQ(pocketJobs(), (std::vector<std::string>{"mirror_01", "coconutpalm_05", "fishingtackle_05", "catamaran_01",
                                                      "catamaran_02", "catamaran_03"}));
    // With a pier task completed the chip is removed and not traded. Its type stays, and a
    // catamaran_02 is among the chips queued.
    EXPECT_EQ(propsOf("catamaran_02"), 0);
    EXPECT_TRUE(typeExists("catamaran_02"));
}

TEST_F(MigrationTest, ThreeToFourAndThirteenToFourteenRetireAndExchange) {
    prop("fishingtackle_04", 0, 0);
    prop("restoreAdsAmountTimerProp");
    db->runMigrationStep(3);
    // The props go but the type row stays, whereas the timer type below is removed entirely.
    EXPECT_EQ(propsOf("fishingtackle_04"), 0);
    EXPECT_TRUE(typeExists("fishingtackle_04"));
    EXPECT_FALSE(typeExists("restoreAdsAmountTimerProp"));

    prop("stone_06", 0, 1);
    prop("stone_01", 0, 2);
    prop("trolley_05", 1, 0);
    prop("trolley_05", -1, -1);  // off the board (in the storehouse, say): exchanged too
    prop("trolley_02", 1, 1);
    db->runMigrationStep(13);
    // The type of stone_06 is retired, while for stone_01 only the prop is checked.
    EXPECT_FALSE(typeExists("stone_06"));
    EXPECT_EQ(propsOf("stone_01"), 0);
    EXPECT_EQ(propsOf("trolley_05"), 0);
    EXPECT_EQ(propsOf("trolley_02"), 1);
    // Two trolley_05 props are taken and two jobs for the same chip are queued, one for each.
    // trolley_02 stays on the board.
    EXPECT_EQ(pocketJobs(), (std::vector<std::string>{"trolley_05", "trolley_05"}));
}

TEST_F(MigrationTest, ColumnStepsAddTheirColumnOnlyWhenItIsMissing) {
    struct Case {
        int step;
        const char* table;
        const char* column;
    };
    // Each entry pairs a step with the table and column it adds: step 16, for instance, adds
    // energyAmount to Building.
    for (const auto& k : {Case{1, "ShopOfferState", "amountAvailableForAds"}, Case{10, "Task", "characterTextID"},
                          Case{15, "PlayerProfile", "artifacts"}, Case{16, "Building", "energyAmount"}}) {
        SCOPED_TRACE(k.table);
        auto has = [&] {
            return count(fmt::format("select count(*) from pragma_table_info('{}') where name = '{}'", k.table,
                                     k.column)) == 1;
        };
        // The save was created with current tables, so the column is dropped first to put the
        // table into its older shape.
        c().exec(fmt::format("alter table gsDB.{} drop column {}", k.table, k.column));
        ASSERT_FALSE(has());
        db->runMigrationStep(k.step);
        EXPECT_TRUE(has());
        EXPECT_NO_THROW(db->runMigrationStep(k.step));  // a table start-up just created has it already
    }
    db->runMigrationStep(11);
    EXPECT_EQ(c().query("select value from Variable where name = 'TutorialIsDisabled'").scalar().asText(), "True");
}

TEST_F(MigrationTest, VariableAndColumnStepsAreSafeOnTablesThatAlreadyHaveTheColumn) {
    // Having completed this dialog is what the step from 7 to 8 is given to work from. The flag is
    // stored as the text True.
    completed("activator_dialog_05");
    db->runMigrationStep(7);
    EXPECT_EQ(c().query("select value from Variable where name = 'StarterPackWasShown'").scalar().asText(), "True");
    // The row goes in with amounts above 0, and the steps are expected to bring them to 0, as the
    // sum at the end checks.
    c().runWith("insert into Building values (?, 0, 5, 9)", prop("home_01"));
    for (int step : {1, 10, 14, 15, 16}) {
        SCOPED_TRACE(step);
        EXPECT_NO_THROW(db->runMigrationStep(step));
    }
    EXPECT_EQ(count("select capacity + energyAmount from Building"), 0);
}

TEST_F(MigrationTest, AFailingStepLeavesNeitherItsChangesNorItsVersionMarks) {
    completed("task_1_018");
    c().run("drop table Generator");  // step 12 to 13 caps chest generators
    prop("totempart_03", 1, 0);
    EXPECT_THROW(db->runMigrationStep(12), eng::sql::SqlError);
    // The failed step must also close its transaction, or later statements would run inside it.
    EXPECT_FALSE(c().inTransaction());
    // The marks are written in the same transaction as the changes. If they survived a failure,
    // the next start would take the step as done.
    EXPECT_EQ(count("select count(*) from GSDBVersion where version in (12, 13)"), 0);
    // The part is still there and no totem is queued: a half-applied exchange would show up in one
    // of these two checks.
    EXPECT_EQ(propsOf("totempart_03"), 1);
    EXPECT_TRUE(pocketJobs().empty());
}

// The driver, on whole files ------------------------------------------------------------------

class DriverTest : public test::SaveTest {
protected:
    /// An old save at `version`: the current tables, the columns later versions add taken away.
    void makeSave(int version, const std::string& extraSql = "") {
        // Works on the file from a separate in-memory connection, under the name gsDB, and
        // detaches it at the end so that the start can open it.
        eng::sql::Connection c(":memory:");
        c.attach(gsDB(), "gsDB");
        for (auto s : quorbel::qarn::db::Schema::statements()) c.exec(s);
        // Each limit is the version that brought the column in. A save at 15 therefore loses
        // energyAmount and artifacts but keeps characterTextID and amountAvailableForAds.
        if (version < 17) c.exec("alter table gsDB.Building drop column energyAmount");
        if (version < 16) c.exec("alter table gsDB.PlayerProfile drop column artifacts");
        if (version < 11) c.exec("alter table gsDB.Task drop column characterTextID");
        if (version < 2) c.exec("alter table gsDB.ShopOfferState drop column amountAvailableForAds");
        // Version 0 leaves the version table empty, for tests where the version has to come from
        // somewhere else.
        if (version > 0) c.runWith("insert into gsDB.GSDBVersion values (?, ?)", version, version);
        // Runs after the columns are dropped, so these statements must fit the older tables.
        c.exec(extraSql);
        c.detach("gsDB");
    }
    eng::sql::Result q(const std::string& sql) { return DBManager::instance()->sqlManager().query(sql); }
};

TEST_F(DriverTest, AFileAtSeventeenRunsOnlyTheLastStepAndKeepsItsOldRow) {
    makeSave(17, "insert into gsDB.Task (textID, isAvailable, isCompleted) values ('task_1_018', 0, 1);");
    std::vector<std::string> lines;
    // Has to be in place before the start, since the migration logs its lines there.
    eng::LogSink sink([&](eng::LogLevel, std::string_view t) { lines.emplace_back(t); });
    start();
    ASSERT_EQ(heard, std::vector<std::string>{"complete"});
    const std::vector<std::string> expected = {"### gsDB TRANSACTIONAL MIGRATION 17 -> 18 ",
                                               "CLEAR Locks for types ( fabrics_07, fabrics_08, gloves_01, gloves_02, "
                                               "gloves_03 )",
                                               "SUCCESS. COMMIT"};
    // The lines may stand anywhere in the log, but each must match in full, including the space at
    // the end of the first.
    for (const auto& e : expected) EXPECT_NE(std::find(lines.begin(), lines.end(), e), lines.end()) << e;
    // rfind from position 0 can match only at the start, so this tests for a prefix and leaves the
    // rest of the version open.
    EXPECT_EQ(lines.front().rfind("SQLITE VERSION: 3.", 0), 0u);
    const auto rows = q("select version, migratorVersion from GSDBVersion order by version");
    ASSERT_EQ(rows.size(), 2u);
    // The old row still names 17 as the migrator that wrote it. Marking the starting version again
    // must not overwrite it.
    EXPECT_EQ(rows.rows[0].getInt("migratorVersion"), 17);
    EXPECT_EQ(rows.rows[1].getInt("version"), 18);
    EXPECT_EQ(rows.rows[1].getInt("migratorVersion"), 18);
}

TEST_F(DriverTest, AnOldAppDatabaseGivesTheVersionAndIsDeleted) {
    // No version row is written, so the only version on disk is the 16 in the separate database
    // below.
    makeSave(0, "insert into gsDB.Task (textID, isAvailable, isCompleted) values ('task_1_018', 0, 1);");
    // The connection is a temporary and is destroyed at the end of this statement, before the
    // start reads the file and deletes it.
    eng::sql::Connection(pathInData("appDB"))
        .exec("create table DBVersion (version integer); insert into DBVersion values (16);");
    start();
    ASSERT_EQ(heard, std::vector<std::string>{"complete"});
    EXPECT_FALSE(fs::exists(pathInData("appDB")));
    // The list begins at 16, which shows that the climb started from the version in the old
    // database.
    EXPECT_EQ(
        q("select group_concat(version) from (select version from GSDBVersion order by version)").scalar().asText(),
        "16,17,18");
    EXPECT_EQ(q("select count(*) from pragma_table_info('Building') where name = 'energyAmount'").scalar().asInt(), 1);
}

TEST_F(DriverTest, TheMinorProgressResetWipesOnlyEarlySavesWithoutTheMarkTask) {
    struct Case {
        int version;
        bool markTask;
        bool climbing;
        bool reset;
    };
    // Version 8 without the task is reset; with the task it is kept. Version 13 is kept although
    // the task is missing, and version 9 is kept because of its extra version rows.
    for (const auto& k : {Case{8, false, false, true}, Case{8, true, false, false}, Case{13, false, false, false},
                          Case{9, false, true, false}}) {
        SCOPED_TRACE(k.version);
        // A type that exists only to show the outcome: it is gone after a reset and still there
        // otherwise.
        std::string extra = "insert into gsDB.KnownPropType (textID) values ('keep_01');";
        if (k.markTask)
            extra += "insert into gsDB.Task (textID, isAvailable, isCompleted) values ('task_1_018', 0, 1);";
        // Versions 5 and 6 carry 18 as their migrator, the trace of an upgrade that passed through
        // them. Such a save counts as one on its way up and is not wiped.
        if (k.climbing) extra += "insert into gsDB.GSDBVersion values (5, 18), (6, 18);";
        makeSave(k.version, extra);
        heard.clear();
        start();
        ASSERT_EQ(heard, std::vector<std::string>{"complete"});
        EXPECT_EQ(q("select count(*) from KnownPropType where textID = 'keep_01'").scalar().asInt(), k.reset ? 0 : 1);
        // Reset or not, the save ends at the current version.
        EXPECT_EQ(q("select max(version) from GSDBVersion").scalar().asInt(), 18);
        // The save is stopped before its file is removed, because the next round creates another
        // file at the same path.
        stop();
        fs::remove(gsDB());
    }
}

TEST_F(DriverTest, SixToSevenInstallsTheReplacementSaveWithCompensationAndKeepsTheOldOne) {
    // Starts one step early, at 5, so the step from 5 to 6 runs on the old file before it is
    // replaced.
    makeSave(5,
             "insert into gsDB.PlayerProfile (ID, coins, gems) values (1, 100, 7);"
             "insert into gsDB.Task (textID, isAvailable, isCompleted) values ('task_1_022', 0, 1);"
             "insert into gsDB.Variable values ('InventoryCellsPurchasedCount', '3');");
    start();
    ASSERT_EQ(heard, std::vector<std::string>{"complete"});
    // The old coins are turned into gems by whole-number division, so 100 / 15 gives 6, and the 7
    // old gems are added.
    EXPECT_EQ(q("select gems from PlayerProfile").scalar().asInt(), 13 + 0);  // 100 / 15 + 7
    // The purchased cells and the completed task are carried over from the old save into the new
    // one.
    EXPECT_EQ(q("select value from Variable where name = 'InventoryCellsPurchasedCount'").scalar().asText(), "3");
    EXPECT_EQ(q("select count(*) from Task where textID = 'task_1_022' and isCompleted").scalar().asInt(), 1);
    EXPECT_EQ(q("select max(version) from GSDBVersion").scalar().asInt(), 18);
    // This column is added by the step from 15 to 16, so the later steps have run on the
    // replacement as well.
    EXPECT_EQ(q("select count(*) from pragma_table_info('PlayerProfile') where name = 'artifacts'").scalar().asInt(),
              1);
    ASSERT_TRUE(fs::exists(gsDB() + "_v6"));
    eng::sql::Connection old(gsDB() + "_v6");
    // The old save is kept as it was when replaced: at version 6, with its 100 coins untouched.
    EXPECT_EQ(old.query("select max(version) from GSDBVersion").scalar().asInt(), 6);
    EXPECT_EQ(old.query("select coins from PlayerProfile").scalar().asInt(), 100);
    // The replacement is prepared under a temporary name, which must not be left behind.
    EXPECT_FALSE(fs::exists(gsDB() + ".v7.tmp"));
}

TEST_F(DriverTest, AMissingReplacementSaveStopsTheStartAndTouchesNothing) {
    // Points the resources at a folder that does not exist. This has to come before the start,
    // which is when the replacement save is looked for.
    DBManager::configure({dir.path, dir.path / "no-resources"});
    // At version 6 the step that needs the replacement is the first to run, so nothing else has a
    // reason to change the file.
    makeSave(6, "insert into gsDB.Task (textID, isAvailable, isCompleted) values ('task_1_018', 0, 1);");
    const auto before = eng::files::readAll(gsDB());
    start();
    EXPECT_EQ(heard,
              std::vector<std::string>{"unusable:" + std::to_string(int(quorbel::qarn::signals::SaveProblem::Failed))});
    // Compares the whole content, so even a single added version row would be noticed.
    EXPECT_EQ(eng::files::readAll(gsDB()), before);
    EXPECT_FALSE(fs::exists(gsDB() + "_v6"));
}

}  // namespace
