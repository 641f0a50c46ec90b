/*
 * Wraps one SQLite handle: SQL text goes through a cache of prepared statements, gets its values
 * bound, is stepped to the end and is reset for the next caller. run() reports changes and query()
 * copies the rows out, so no result depends on a statement staying active. Failures are thrown as
 * SqlError. Transaction sits on top and nests: the outermost one is a real BEGIN and COMMIT, inner
 * ones are savepoints, and one that is not committed rolls back when it is destroyed.
 */
#include "engine/sql/connection.hpp"

#include <sqlite3.h>

#include <cctype>
#include <utility>

#include <fmt/format.h>

#include "engine/core/context.hpp"
#include "engine/sql/clock_vfs.hpp"
#include "engine/sql/commit_watch.hpp"

namespace eng::sql {

namespace {

/// Resets a statement on every way out, so no statement stays active between calls.
struct ResetGuard {
    sqlite3_stmt* stmt;
    ~ResetGuard() {
        sqlite3_reset(stmt);
        // A reset keeps the bound values, so they are cleared too; otherwise the cached statement
        // would hold on to its last texts.
        sqlite3_clear_bindings(stmt);
    }
};

Value columnValue(sqlite3_stmt* stmt, int i) {
    switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER:
            return Value(static_cast<long long>(sqlite3_column_int64(stmt, i)));
        case SQLITE_FLOAT:
            return Value(sqlite3_column_double(stmt, i));
        case SQLITE_NULL:
            return Value();
        default: {
            // Blobs come this way too and are returned as text. The text call must come before the
            // byte count, since it may convert the value and change its length; the count also
            // keeps any embedded zero bytes.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
            const int n = sqlite3_column_bytes(stmt, i);
            return Value(std::string(text ? text : "", static_cast<std::size_t>(n)));
        }
    }
}

}  // namespace

// Builds a URI that SQLITE_OPEN_URI can parse. Every byte outside the plain set is
// percent-encoded, so a '?' or '#' in a folder name cannot end the path early: "/a b?" becomes
// "file:/a%20b%3F". The query is appended as given, so the caller must have encoded it.
std::string fileUri(const std::filesystem::path& path, std::string_view query) {
    std::string out = "file:";
    for (unsigned char c : std::filesystem::absolute(path).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
            out += static_cast<char>(c);
        else
            out += fmt::format("%{:02X}", c);
    }
    if (!query.empty()) out += "?" + std::string(query);
    return out;
}

Connection::Connection(const std::string& name) {
    // NOMUTEX means SQLite does not lock the connection itself, so two threads must not use it at
    // the same time.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(name.c_str(), &db_, flags, clockVfsName());
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and must be closed.
        // The message is copied first because closing frees it.
        std::string msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqlError(rc, msg, fmt::format("open {}", name));
    }
    sqlite3_extended_result_codes(db_, 1);
    // Without this, a statement whose LIKE or GLOB pattern is a parameter is planned for the
    // value bound, and so prepared again every time the parameter is bound: the timer and chip
    // kind look-ups, asked many times a frame, spent more on preparing than on their query. Plans
    // that never look at a bound value give the same rows; no index here serves a LIKE anyway.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_QPSG, 1, nullptr);
    exec("PRAGMA foreign_keys = ON;");
    // No file here needs code in its schema; one that has some must not run it.
    exec("PRAGMA trusted_schema = OFF;");
}

Connection::~Connection() {
    // Statements are finalized before the close, as SQLite would otherwise keep the database open
    // until the last of them is gone.
    clearCache();
    sqlite3_close_v2(db_);
}

void Connection::clearCache() {
    for (auto& [text, stmt] : cache_) sqlite3_finalize(stmt);
    cache_.clear();
}

int Connection::reprepareCount() const {
    int n = 0;
    // The final 0 leaves SQLite's counters running, so this is a total over the statements now
    // cached; clearCache() drops their share.
    for (const auto& [text, stmt] : cache_) n += sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
    return n;
}

void Connection::fail(int code, std::string_view sql) {
    // Only the primary code is kept here, while the exception gets the full one: a unique
    // violation, 2067, is stored as 19, the general constraint code.
    lastError_ = code & 0xff;
    throw SqlError(code, sqlite3_errmsg(db_), std::string(sql));
}

void Connection::exec(std::string_view sql) {
    const std::string text(sql);
    char* err = nullptr;
    const int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        lastError_ = rc & 0xff;
        std::string msg = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        throw SqlError(rc, msg, text);
    }
}

// The key is the exact text, so the same query spaced differently is prepared twice, and SQL with
// values pasted in would grow the cache with each value. The cache owns the pointer returned; it
// is valid until clearCache().
sqlite3_stmt* Connection::prepared(std::string_view sql) {
    std::string key(sql);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    const int rc =
        sqlite3_prepare_v3(db_, key.c_str(), static_cast<int>(key.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) fail(rc, sql);
    // SQLite reports success with no statement for text that is blank or only a comment.
    if (!stmt) throw SqlError(SQLITE_MISUSE, "empty statement", key);
    ++prepares_;
    cache_.emplace(std::move(key), stmt);
    return stmt;
}

void Connection::bind(sqlite3_stmt* stmt, std::string_view sql, const std::vector<Value>& params) {
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != static_cast<int>(params.size()))
        throw SqlError(SQLITE_RANGE, fmt::format("{} parameters given, {} expected", params.size(), expected),
                       std::string(sql));
    for (int i = 0; i < expected; ++i) {
        // SQLite numbers parameters from 1, the vector from 0. A plain '?' has no name and "?2"
        // starts with '?', so both pass, while ":id" is refused.
        if (const char* name = sqlite3_bind_parameter_name(stmt, i + 1); name && name[0] != '?')
            throw SqlError(SQLITE_MISUSE, "only positional '?' parameters are allowed", std::string(sql));
        const Value& v = params[static_cast<std::size_t>(i)];
        int rc = SQLITE_OK;
        if (v.isNull())
            rc = sqlite3_bind_null(stmt, i + 1);
        else if (v.isInt())
            rc = sqlite3_bind_int64(stmt, i + 1, v.asInt64());
        else if (v.isReal())
            rc = sqlite3_bind_double(stmt, i + 1, v.asReal());
        else {
            const std::string t = v.asText();
            // TRANSIENT makes SQLite copy the bytes now; t is gone before the statement is
            // stepped.
            rc = sqlite3_bind_text(stmt, i + 1, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) fail(rc, sql);
    }
}

Changes Connection::run(std::string_view sql, const std::vector<Value>& params) {
    sqlite3_stmt* stmt = prepared(sql);
    ResetGuard guard{stmt};
    bind(stmt, sql, params);
    int rc;
    // Rows, such as those of a RETURNING clause, are dropped, but stepping goes on until the
    // statement has finished its work.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) fail(rc, sql);
    // Read at once: the next statement on this connection would overwrite both.
    return Changes{sqlite3_changes(db_), sqlite3_last_insert_rowid(db_)};
}

Result Connection::query(std::string_view sql, const std::vector<Value>& params) {
    sqlite3_stmt* stmt = prepared(sql);
    ResetGuard guard{stmt};
    bind(stmt, sql, params);
    Result result;
    const int n = sqlite3_column_count(stmt);
    auto columns = std::make_shared<std::vector<std::string>>();
    for (int i = 0; i < n; ++i) columns->emplace_back(sqlite3_column_name(stmt, i));
    // The rows share this one list of names instead of each holding a copy.
    result.columns = columns;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::vector<Value> values;
        values.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) values.push_back(columnValue(stmt, i));
        result.rows.emplace_back(result.columns, std::move(values));
    }
    if (rc != SQLITE_DONE) fail(rc, sql);
    return result;
}

// Schema names cannot be bound as parameters, so callers paste them into the SQL, and this check
// must come first. "save_2" passes; "", "2save" and "a b" throw.
void Connection::checkSchemaName(const std::string& schema) {
    bool ok = !schema.empty() && (std::isalpha(static_cast<unsigned char>(schema[0])) || schema[0] == '_');
    for (char c : schema) ok = ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
    if (!ok) throw SqlError(SQLITE_MISUSE, "not a plain schema name", schema);
}

void Connection::attach(const std::string& path, const std::string& schema) {
    checkSchemaName(schema);
    run("ATTACH DATABASE ? AS " + schema, {Value(path)});
}

void Connection::detach(const std::string& schema) {
    checkSchemaName(schema);
    run("DETACH DATABASE " + schema);
}

bool Connection::isAttached(const std::string& schema) {
    for (const auto& row : query("PRAGMA database_list"))
        if (row.getText("name") == schema) return true;
    return false;
}

void Connection::vacuumInto(const std::string& schema, const std::string& path) {
    checkSchemaName(schema);
    run("VACUUM " + schema + " INTO ?", {Value(path)});
}

// Counts calls of the progress handler, about one per 1000 virtual machine instructions, not
// single instructions. With a limit of 5 the sixth call returns 1 and SQLite interrupts the
// statement. The count runs on across statements until limitWork() is called again; zero or less
// removes the limit.
void Connection::limitWork(long steps) {
    workLimit_ = steps;
    workDone_ = 0;
    if (steps <= 0) {
        sqlite3_progress_handler(db_, 0, nullptr, nullptr);
        return;
    }
    sqlite3_progress_handler(
        db_, 1000,
        [](void* self) -> int {
            auto* c = static_cast<Connection*>(self);
            return ++c->workDone_ > c->workLimit_ ? 1 : 0;
        },
        this);
}

bool Connection::inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

std::int64_t Connection::lastInsertRowid() const { return sqlite3_last_insert_rowid(db_); }

Transaction::Transaction(Connection& c) : conn_(&c) {
    if (c.inTransaction()) {
        savepoint_ = fmt::format("sp_{}", ++c.nextSavepoint_);
        c.exec("SAVEPOINT " + savepoint_);
    } else {
        // IMMEDIATE takes the write lock now, so a busy database fails here and not at a later
        // write, after reads have been acted on.
        c.exec("BEGIN IMMEDIATE");
    }
    // Counted only once the SQL has succeeded: if it throws, the constructor fails and no
    // destructor runs to take the count back.
    ++c.savepointDepth_;
}

// The source is left with no connection, so its destructor does nothing and only the new object
// can end the transaction.
Transaction::Transaction(Transaction&& o) noexcept
    : conn_(std::exchange(o.conn_, nullptr)), savepoint_(std::move(o.savepoint_)) {}

Transaction::~Transaction() {
    if (!conn_) return;
    try {
        rollback();
    } catch (...) {
        // The connection is unusable for this scope; SQLite ends the transaction when the
        // connection closes, and the file keeps its last commit.
        conn_ = nullptr;
    }
}

void Transaction::commit() {
    if (!conn_) throw SqlError(SQLITE_MISUSE, "transaction already ended", "COMMIT");
    Connection* c = conn_;
    // Only the outermost level reaches the file and the watch. Releasing a savepoint folds its
    // changes into the enclosing transaction, which can still undo them.
    if (savepoint_.empty()) {
        auto* watch = Context::exists() ? Context::current().findService<CommitWatch>() : nullptr;
        if (watch && watch->beforeCommit) watch->beforeCommit();
        c->exec("COMMIT");
        if (watch && watch->afterCommit) watch->afterCommit();
    } else {
        c->exec("RELEASE " + savepoint_);
    }
    // Cleared only after the SQL succeeded, so when COMMIT throws the destructor still rolls back.
    conn_ = nullptr;
    --c->savepointDepth_;
}

void Transaction::rollback() {
    if (!conn_) return;
    Connection* c = conn_;
    // Let go before any SQL runs, so that if a statement below throws, the depth is already right
    // and the rollback is not tried twice.
    conn_ = nullptr;
    --c->savepointDepth_;
    if (savepoint_.empty()) {
        // SQLite may already have rolled back on its own (a full disk, for one).
        if (c->inTransaction()) c->exec("ROLLBACK");
    } else if (c->inTransaction()) {
        // ROLLBACK TO undoes the changes but leaves the savepoint open; RELEASE then removes it,
        // and the outer transaction carries on.
        c->exec("ROLLBACK TO " + savepoint_);
        c->exec("RELEASE " + savepoint_);
    }
}

}  // namespace eng::sql
