// Timer rows: creation, queries by kind and prop, completion, halving, modifiers.
#include <fmt/format.h>

#include "engine/core/context.hpp"
#include "state/date_time.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::db {

using eng::sql::Row;
using eng::sql::Transaction;
using orm::QarnTimer;

namespace orm {

// Seconds left by the clock, not clamped: a 60 s timer started 90 s ago gives -30. Part seconds of
// elapsed time are dropped, so after 1.9 s the same timer still reads 59.
std::int32_t QarnTimer::getRemainingSecs() const {
    // The system clock stands in when no engine Context exists, so a timer can be asked or printed
    // outside a running engine.
    const auto now = eng::Context::exists() ? eng::clock().now() : std::chrono::system_clock::now();
    const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(now - startedAt).count();  // toward zero
    return static_cast<std::int32_t>(durationSecs - elapsed);
}

std::string QarnTimer::toString() const {
    return fmt::format("propID={0}, timeConsumerID={1}, remainingSecs={2}[{3}]", propID, timeConsumerID,
                       getRemainingSecs(), "quorbel.qarn.db.orm.QarnTimer");
}

}  // namespace orm

namespace {

// Columns are read by name, so a query that feeds this must select all of QarnTimer; extra columns
// do no harm.
QarnTimer timerFrom(const Row& r) {
    QarnTimer t;
    t.ID = r.getInt("ID");
    t.propID = r.getInt("propID");
    t.timeConsumerID = r.getInt("timeConsumerID");
    t.durationSecs = r.getInt("durationSecs");
    t.isUnderInfluence = r.getBool("isUnderInfluence");
    // A start time that cannot be parsed becomes the epoch, which makes the timer look long
    // finished rather than endless.
    t.startedAt = parseDateTime(r.getText("startedAt")).value_or(eng::Clock::WallTime{});
    t.updatedAt = parseDateTime(r.getText("updatedAt")).value_or(eng::Clock::WallTime{});
    return t;
}

std::vector<QarnTimer> timersFrom(const eng::sql::Result& rows) {
    std::vector<QarnTimer> out;
    for (const auto& r : rows) out.push_back(timerFrom(r));
    return out;
}

}  // namespace

// The type name built here is the one destroyTimerPropsWithoutTimers rebuilds from its kind names;
// the suffix must stay the same in both.
std::int32_t GameState::createTimerProp(const std::string& prefix) { return createProp(prefix + "TimerProp"); }

// Returns the new row's ID, or 0 if no row was added; the passed timer is const and does not learn
// its ID. The kind comes from kindName alone, timer.timeConsumerID is not used, and
// isUnderInfluence is left to the column's default.
std::int32_t GameState::CreateAndSaveTimer(const QarnTimer& timer, const std::string& kindName) {
    Transaction tx(sql());
    // The kind must be in the table before the timer is inserted, because the sub-select below
    // looks up its ID by text. Both statements share the transaction.
    sql().runWith("insert or ignore into KnownTimeConsumer ( textID, createdAt) values ( ?, datetime('now'))",
                  kindName);
    const auto ch = sql().runWith(
        "insert into QarnTimer (propID, timeConsumerID, durationSecs, startedAt, updatedAt) values (?, (select ID "
        "from KnownTimeConsumer where textID = ? limit 1), ?, ?, ?)",
        timer.propID, kindName, timer.durationSecs, formatDateTime(timer.startedAt), formatDateTime(timer.updatedAt));
    if (ch.changes != 1) return 0;
    tx.commit();
    return static_cast<std::int32_t>(ch.lastInsertRowid);
}

// Writes the whole row back by ID, so values changed in the database since the timer was read are
// overwritten. The parameter is not const because markUpdatedAt also stamps the caller's object.
void GameState::updateTimer(QarnTimer& timer, bool markUpdatedAt) {
    if (markUpdatedAt) timer.updatedAt = eng::clock().now();
    sql().runWith(
        "update QarnTimer set propID = ?, timeConsumerID = ?, durationSecs = ?, isUnderInfluence = ?, startedAt = ?, "
        "updatedAt = ? where ID = ?",
        timer.propID, timer.timeConsumerID, timer.durationSecs, timer.isUnderInfluence, formatDateTime(timer.startedAt),
        formatDateTime(timer.updatedAt), timer.ID);
}

// The timers of one kind on one prop, apart from skipTimerID, in ID order. The name goes into LIKE
// without added wildcards, so it must match the whole text, but % and _ inside it still act as
// wildcards.
std::vector<QarnTimer> GameState::getTimersByPropIDAndConsumerName(std::int32_t propID, const std::string& name,
                                                                   std::int32_t skipTimerID) {
    return timersFrom(sql().queryWith(
        "select t.* from QarnTimer t join KnownTimeConsumer k on k.ID = t.timeConsumerID where t.propID = ? and t.ID "
        "<> ? and k.textID like ? order by t.ID",
        propID, skipTimerID, name));
}

// The inner join leaves out timers whose prop is sold or no longer exists.
std::vector<QarnTimer> GameState::getAllQarnTimers() {
    return timersFrom(
        sql().query("select t.* from QarnTimer t join Prop p on p.ID = t.propID and not p.sold order by t.ID"));
}

// The end is worked out in SQL: a start of 10:00:00 with 90 s ends at 10:01:30, and the timer is
// listed from that second on. Both sides pass through datetime(), whose fixed-width text sorts in
// time order. The test uses the database's clock, while getRemainingSecs uses the engine's.
std::vector<QarnTimer> GameState::getAllCompletedQarnTimers() {
    return timersFrom(
        sql().query("select t.*, datetime(t.startedAt, t.durationSecs || ' seconds') endsAt from QarnTimer t join "
                    "Prop p on p.ID = t.propID and not p.sold where datetime(t.startedAt, t.durationSecs || ' "
                    "seconds') <= datetime('now') order by t.ID"));
}

// Matches by ending, since % is put only in front of the name. There is no join to Prop, so timers
// on sold props are included here, unlike in getAllQarnTimers.
std::vector<QarnTimer> GameState::getTimersByConsumerType(const std::string& name) {
    return timersFrom(sql().queryWith(
        "select t.* from QarnTimer t join KnownTimeConsumer k on k.ID = t.timeConsumerID where k.textID like ? order "
        "by t.ID",
        "%" + name));
}

std::optional<std::string> GameState::getTimeConsumerTextIDByID(std::int32_t kindID) {
    const auto rows = sql().queryWith("select textID from KnownTimeConsumer where ID = ? limit 1", kindID);
    if (rows.empty()) return std::nullopt;
    return rows.front().getText("textID");
}

// A finished timer whose row still exists does not count: exactly 0 seconds left is already over.
bool GameState::isRestoreEnergyInProgress() {
    for (const auto& t : getTimersByConsumerType("RestoreEnergyTimeConsumer"))
        if (t.getRemainingSecs() > 0) return true;
    return false;
}

// The row goes first, so a listener that queries the table during the signal no longer finds this
// timer and must use the copy it is handed.
void GameState::destroyTimer(const QarnTimer& timer, bool wasComplete) {
    sql().runWith("delete from QarnTimer where ID = ?", timer.ID);
    signals::TimerWasDestroyedSignal::dispatch(timer, wasComplete);
}

// Deletes the prop that carries the timer and, unlike destroyTimer, dispatches no signal.
void GameState::destroyTimersProp(const QarnTimer& timer) {
    sql().runWith("delete from Prop where ID = ?", timer.propID);
}

void GameState::destroyTimerPropsByConsumerNames(const std::vector<std::string>& kindNames) {
    if (kindNames.empty()) return;
    std::string marks;
    std::vector<eng::sql::Value> params;
    for (const auto& n : kindNames) {
        // One placeholder per name, so two names give "?, ?" and the names themselves are bound as
        // values, never joined into the SQL.
        marks += marks.empty() ? "?" : ", ?";
        params.emplace_back(n);
    }
    sql().run(
        "delete from Prop where ID in (select t.propID from QarnTimer t join KnownTimeConsumer k on k.ID = "
        "t.timeConsumerID where k.textID in (" +
            marks + "))",
        params);
}

// Removes timer props left without a timer row. The names are the prefixes once given to
// createTimerProp, and a prop that still has a timer is kept.
void GameState::destroyTimerPropsWithoutTimers(const std::vector<std::string>& kindNames) {
    if (kindNames.empty()) return;
    std::string marks;
    std::vector<eng::sql::Value> params;
    for (const auto& n : kindNames) {
        marks += marks.empty() ? "?" : ", ?";
        params.emplace_back(n + "TimerProp");
    }
    sql().run(
        "delete from Prop where ID in (select p.ID from Prop p join KnownPropType k on k.ID = p.propTypeID where "
        "k.textID in (" +
            marks + ") and not exists (select 1 from QarnTimer t where t.propID = p.ID))",
        params);
}

// Restarts the timer now with half of what was left: 600 s with 200 s gone becomes (600 - 200) / 2
// = 200 s. Integer division drops an odd second. SQLite computes every right-hand side from the
// old row, so the new startedAt does not disturb the elapsed time. A timer already past its end
// keeps a duration of zero or less and stays finished.
void GameState::divideTimerInHalf(std::int32_t timerID) {
    // Elapsed whole seconds, counted in exact milliseconds so that 200 s is never 199.999.
    sql().runWith(
        "update QarnTimer set startedAt = datetime('now'), durationSecs = (durationSecs - cast(round((julianday('now') "
        "- julianday(startedAt)) * 86400000.0) as integer) / 1000) / 2, updatedAt = datetime('now') where rowid = ?",
        timerID);
}

// Moves every timer's start back, sold props included, so each has 14400 seconds less to run.
void GameState::timeForward() {
    sql().run("update QarnTimer set startedAt = datetime(startedAt, '-4 hours'), updatedAt = datetime('now')");
}

// A modifier is itself a prop, and its text ID is the name of its prop type. The inner joins drop
// entries whose prop has been deleted.
std::vector<orm::QarnTimerModifierView> GameState::getTimersModifiers(std::int32_t timerID) {
    std::vector<orm::QarnTimerModifierView> out;
    for (const auto& r : sql().queryWith(
             "select m.timerID, m.modifierPropID, k.textID modifierTextID from QarnTimerModifier m join Prop p on p.ID "
             "= m.modifierPropID join KnownPropType k on k.ID = p.propTypeID where m.timerID = ? order by "
             "m.modifierPropID",
             timerID)) {
        orm::QarnTimerModifierView v;
        v.timerID = r.getInt("timerID");
        v.modifierPropID = r.getInt("modifierPropID");
        v.modifierTextID = r.getText("modifierTextID");
        out.push_back(std::move(v));
    }
    return out;
}

// The prop comes first in the arguments but second in the row. Both are plain integers, so a
// swapped call would still compile.
void GameState::addModifierToTimer(std::int32_t modifierPropID, std::int32_t timerID) {
    sql().runWith("insert or ignore into QarnTimerModifier (timerID, modifierPropID) values (?, ?)", timerID,
                  modifierPropID);
}

void GameState::removeSpecificModifierFromTimer(std::int32_t modifierPropID, std::int32_t timerID) {
    sql().runWith("delete from QarnTimerModifier where timerID = ? and modifierPropID = ?", timerID, modifierPropID);
}

// Only the links are deleted; the modifier props and the timer's isUnderInfluence stay as they
// are.
void GameState::removeAllModifiersFromTimer(std::int32_t timerID) {
    sql().runWith("delete from QarnTimerModifier where timerID = ?", timerID);
}

}  // namespace quorbel::qarn::db
