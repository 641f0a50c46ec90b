#pragma once
// The one error type of the SQL layer. Every failing statement raises it; what() names the
// statement and SQLite's message, so a log line says which statement failed and why.

#include <stdexcept>
#include <string>

namespace eng::sql {

class SqlError : public std::runtime_error {
public:
    SqlError(int code, std::string message, std::string statement);

    /// SQLite's primary result code (SQLITE_FULL, SQLITE_READONLY, SQLITE_CORRUPT, ...).
    int code() const { return code_; }
    const std::string& statement() const { return statement_; }
    const std::string& message() const { return message_; }

    bool isDiskFull() const;
    bool isReadOnly() const;
    bool isCorrupt() const;  // damaged or not a database at all

private:
    int code_;
    std::string message_;
    std::string statement_;
};

}  // namespace eng::sql
