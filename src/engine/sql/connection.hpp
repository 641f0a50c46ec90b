#pragma once
// One SQLite connection. It is opened with URI names allowed and foreign keys on, and its
// clock for 'now' is the engine clock. Statements are prepared once per text and kept; they
// take positional '?' parameters only, and every result is copied out and the statement reset
// before the call returns, so a caller may dispatch signals (which run more SQL) right away.
// Every failure raises SqlError naming the statement.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/sql/result.hpp"
#include "engine/sql/sql_error.hpp"
#include "engine/sql/value.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace eng::sql {

/// A "file:" URI for a path, so that a name with '?', '#' or '%' is still a plain file name;
/// `query` (e.g. "mode=ro") is added as given.
std::string fileUri(const std::filesystem::path& path, std::string_view query = {});

class Connection {
public:
    /// Opens `name` (a path, ":memory:" or a "file:" URI) for reading and writing, creating it.
    explicit Connection(const std::string& name = ":memory:");
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /// Runs a statement (or several, separated by ';') without parameters or results.
    void exec(std::string_view sql);

    /// Runs one statement with positional parameters; returns what it changed.
    Changes run(std::string_view sql, const std::vector<Value>& params = {});
    template <class... A>
    Changes runWith(std::string_view sql, A&&... args) {
        return run(sql, std::vector<Value>{Value(std::forward<A>(args))...});
    }

    /// Runs a query and copies every row out.
    Result query(std::string_view sql, const std::vector<Value>& params = {});
    template <class... A>
    Result queryWith(std::string_view sql, A&&... args) {
        return query(sql, std::vector<Value>{Value(std::forward<A>(args))...});
    }

    /// Attaches the file (or URI) at `path` under `schema`; the path is bound, never spliced.
    void attach(const std::string& path, const std::string& schema);
    void detach(const std::string& schema);
    bool isAttached(const std::string& schema);
    /// Copies schema `schema` into a new file at `path` (bound). The target must not exist or be empty.
    void vacuumInto(const std::string& schema, const std::string& path);

    /// Bounds the work of every later statement to about `steps` thousand virtual machine steps;
    /// a statement past it fails with SQLITE_INTERRUPT. 0 lifts the bound. A file from outside
    /// can be built to make a check run for ever; this keeps the check's cost known.
    void limitWork(long steps);

    /// True while a transaction is open on this connection.
    bool inTransaction() const;
    int savepointDepth() const { return savepointDepth_; }

    std::int64_t lastInsertRowid() const;
    /// The primary result code of the last statement that failed on this connection (0 if none
    /// since clearLastError()).
    int lastErrorCode() const { return lastError_; }
    void clearLastError() { lastError_ = 0; }
    int preparedCount() const { return static_cast<int>(cache_.size()); }
    /// Statements prepared since the connection opened (a cached statement counts once).
    int prepareCount() const { return prepares_; }
    /// Times the cached statements had to be prepared again before a step (their plan was
    /// thrown away) since they were prepared.
    int reprepareCount() const;

    /// Finalises every cached statement (before closing attached files for good).
    void clearCache();

    /// Throws unless a name is a plain identifier usable as a schema name.
    static void checkSchemaName(const std::string& schema);

private:
    friend class Transaction;
    sqlite3_stmt* prepared(std::string_view sql);
    void bind(sqlite3_stmt* stmt, std::string_view sql, const std::vector<Value>& params);
    [[noreturn]] void fail(int code, std::string_view sql);

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> cache_;
    int savepointDepth_ = 0;
    int nextSavepoint_ = 0;
    int prepares_ = 0;
    int lastError_ = 0;
    long workLimit_ = 0;
    long workDone_ = 0;
};

/// A transaction scope. The outermost one on a connection is BEGIN IMMEDIATE ... COMMIT; one
/// opened inside another is a savepoint. It commits only through commit(); leaving the scope
/// any other way (an error, an early return, a stopped routine) rolls its work back.
class Transaction {
public:
    explicit Transaction(Connection& c);
    ~Transaction();
    Transaction(Transaction&& o) noexcept;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    Transaction& operator=(Transaction&&) = delete;

    void commit();
    void rollback();
    bool isSavepoint() const { return !savepoint_.empty(); }
    bool open() const { return conn_ != nullptr; }

private:
    Connection* conn_;
    std::string savepoint_;
};

}  // namespace eng::sql
