/*
 * Runs the SQL wrapper on real connections and checks its handling of time, work limits, statement
 * reuse, results, errors, transactions and attached files. Each test opens its own connection and
 * creates the tables it needs. Writes go through run, or runWith when values are bound, reads
 * through query and queryWith, and exec takes scripts of several statements. Failures surface as
 * SqlError.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <utility>

#include "engine/sql/connection.hpp"
#include "support/engine_fixture.hpp"
#include "support/temp_folder.hpp"

namespace {

using eng::sql::Connection;
using eng::sql::SqlError;
using eng::sql::Transaction;

class SqlTest : public test::EngineTest {
protected:
    test::TempFolder dir;
};

TEST_F(SqlTest, NowInSqlReadsTheEngineClock) {
    // A manual clock makes the date strings exact: 1,700,000,000 seconds after the Unix epoch is
    // 22:13:20 UTC, and four hours more crosses midnight.
    ctx.clock.useManual(eng::Clock::WallTime{std::chrono::seconds(1'700'000'000)});
    Connection c;
    EXPECT_EQ(c.query("select datetime('now')").scalar().asText(), "2023-11-14 22:13:20");
    ctx.clock.skip(std::chrono::hours(4));
    EXPECT_EQ(c.query("select datetime('now')").scalar().asText(), "2023-11-15 02:13:20");
    const double jd = c.query("select julianday('now')").scalar().asReal();
    // 2440587.5 is the Julian day of the Unix epoch and 86400 the seconds in a day; the tolerance
    // of 1e-6 days is about 0.09 seconds.
    EXPECT_NEAR(jd, 2440587.5 + (1'700'000'000 + 4 * 3600) / 86400.0, 1e-6);
}

TEST_F(SqlTest, ABoundedConnectionStopsAStatementThatNeverEndsAndStaysUsable) {
    Connection c;
    c.limitWork(1000);
    // The recursion has no stopping condition, so the count could never return by itself; only the
    // work limit ends it.
    const char* endless = "with recursive r(x) as (select 1 union all select x + 1 from r) select count(1) from r";
    EXPECT_THROW(c.query(endless), SqlError);
    c.limitWork(1000);
    EXPECT_EQ(c.query("select 1 + 1").scalar().asInt(), 2);
    // Zero lifts the limit, so a count over 100,000 rows runs to its end.
    c.limitWork(0);
    EXPECT_EQ(c.query("with recursive r(x) as (select 1 union all select x + 1 from r where x < 100000) select "
                      "count(1) from r")
                  .scalar()
                  .asInt(),
              100000);
}

TEST_F(SqlTest, StatementsArePreparedOnceAndResultsAreMaterialised) {
    Connection c;
    c.exec("create table t(id integer primary key, name text, n integer)");
    for (int i = 0; i < 5; ++i) c.runWith("insert into t(name, n) values (?, ?)", "x" + std::to_string(i), i);
    // Taken after the first five inserts, when this statement text has already been prepared. Ten
    // more with the same text must not add to it, even though n is now bound to null instead of a
    // number.
    const int before = c.prepareCount();
    for (int i = 0; i < 10; ++i) c.runWith("insert into t(name, n) values (?, ?)", "y", eng::sql::null);
    EXPECT_EQ(c.prepareCount(), before);

    auto rows = c.query("select * from t order by id");
    // The statement is reset: a write to the same table now succeeds while we hold the rows.
    c.run("delete from t");
    ASSERT_EQ(rows.size(), 15u);
    // Column names match regardless of case, and index 2 is the third insert, "x2".
    EXPECT_EQ(rows.rows[2].getText("NAME"), "x2");
    EXPECT_EQ(rows.rows[10].getInt("n"), 0);  // NULL reads 0
    // Row 10 comes from the second loop, where n is null. The optional getter is what tells a null
    // from a real 0.
    EXPECT_FALSE(rows.rows[10].getOptText("n").has_value());
    // An unknown column reads as 0 through this getter, while indexing the row with it throws.
    EXPECT_EQ(rows.rows[10].intOr0("missing"), 0);
    EXPECT_THROW(rows.rows[0]["missing"], std::out_of_range);
}

TEST_F(SqlTest, APatternBoundToLikeKeepsItsPreparedStatement) {
    Connection c;
    c.exec("create table k(id integer primary key, textID varchar(64) unique)");
    c.exec("insert into k(textID) values ('ChestTimeConsumer'), ('RebootGeneratorTimeConsumer'), ('chip_1')");
    // SQLite may compile a statement again when a newly bound value could change its plan, as a
    // LIKE pattern on an indexed column can; textID is indexed because it is unique.
    const char* like = "select count(1) from k where textID like ?";
    // LIKE ignores ASCII case, so the lower-case pattern still finds its row. In "chip_%" the
    // underscore stands for any one character and the percent sign for the rest, which fits
    // "chip_1".
    const std::pair<const char*, int> cases[] = {
        {"ChestTimeConsumer", 1}, {"chesttimeconsumer", 1}, {"%TimeConsumer", 2}, {"chip_%", 1}, {"None", 0}};
    for (const auto& [pattern, count] : cases) EXPECT_EQ(c.queryWith(like, pattern).scalar().asInt(), count) << pattern;
    EXPECT_EQ(c.reprepareCount(), 0);
}

TEST_F(SqlTest, WritesReportChangesAndRowidImmediately) {
    Connection c;
    c.exec("create table t(id integer primary key, v integer)");
    auto a = c.runWith("insert into t(v) values (?)", 7);
    auto b = c.runWith("insert into t(v) values (?)", 8);
    // An integer primary key is the rowid itself, so the first two rows get 1 and 2.
    EXPECT_EQ(a.lastInsertRowid, 1);
    EXPECT_EQ(b.lastInsertRowid, 2);
    EXPECT_EQ(c.runWith("update t set v = 0 where v > ?", 0).changes, 2);
}

TEST_F(SqlTest, ErrorsNameTheStatementAndOnlyPositionalParametersBind) {
    Connection c;
    try {
        c.run("select * from nowhere");
        FAIL();
    } catch (const SqlError& e) {
        EXPECT_NE(std::string(e.what()).find("select * from nowhere"), std::string::npos);
    }
    c.exec("create table t(v)");
    // A value is supplied here, so the refusal is about the named parameter and not about a
    // missing one.
    EXPECT_THROW(c.runWith("insert into t values (:v)", 1), SqlError);
    EXPECT_THROW(c.run("insert into t values (?)"), SqlError);  // parameter missing
}

TEST_F(SqlTest, TransactionsAndSavepointsRollBackUnlessCommitted) {
    Connection c;
    c.exec("create table t(v)");
    {
        Transaction outer(c);
        c.runWith("insert into t values (?)", 1);
        {
            // SQLite cannot nest BEGIN, so a transaction opened inside another becomes a savepoint
            // that can be undone alone.
            Transaction inner(c);
            EXPECT_TRUE(inner.isSavepoint());
            c.runWith("insert into t values (?)", 2);
        }  // not committed: only the inner insert goes
        {
            Transaction inner(c);
            c.runWith("insert into t values (?)", 3);
            // Only folds the row into the outer transaction; it lasts because the outer one
            // commits too.
            inner.commit();
        }
        outer.commit();
    }
    EXPECT_EQ(c.query("select group_concat(v) from t").scalar().asText(), "1,3");
    // The exception leaves the block before commit, so the destructor rolls back during unwinding:
    // row 4 goes, the count stays at 2 and no transaction is left open.
    EXPECT_THROW(
        {
            Transaction t(c);
            c.runWith("insert into t values (?)", 4);
            c.run("insert into nowhere values (1)");
            t.commit();
        },
        SqlError);
    EXPECT_FALSE(c.inTransaction());
    EXPECT_EQ(c.query("select count(*) from t").scalar().asInt(), 2);
}

TEST_F(SqlTest, AttachDetachAndVacuumIntoBindTheirPaths) {
    Connection c;
    // The apostrophe would end a quoted literal if the path were pasted into the statement text;
    // bound as a value it is only a character.
    const auto odd = (dir.path / "it's a save").string();
    c.attach(odd, "gsDB");
    c.exec("create table gsDB.t(v); insert into gsDB.t values (42);");
    EXPECT_TRUE(c.isAttached("gsDB"));
    auto rows = c.query("select v from t");  // found in the attached schema
    EXPECT_EQ(rows.scalar().asInt(), 42);
    const auto copy = (dir.path / "copy'; drop table t; --").string();
    c.vacuumInto("gsDB", copy);
    c.detach("gsDB");
    EXPECT_FALSE(c.isAttached("gsDB"));
    c.attach(copy, "other");
    // With the source detached, the 42 can only come from the copied file.
    EXPECT_EQ(c.query("select v from other.t").scalar().asInt(), 42);
    // The schema name is held to a stricter rule than the path: this one is refused.
    EXPECT_THROW(c.attach(odd, "x; drop"), SqlError);
}

}  // namespace
