/*
 * Builds the one-line error text and sorts SQLite codes into kinds.
 */
#include "engine/sql/sql_error.hpp"

#include <sqlite3.h>

#include <fmt/format.h>

namespace eng::sql {

// The base is built before the members, so the text is formatted before the strings are moved
// from.
SqlError::SqlError(int code, std::string message, std::string statement)
    : std::runtime_error(fmt::format("SQL error {} ({}) in statement: {}", code, message, statement)),
      code_(code),
      message_(std::move(message)),
      statement_(std::move(statement)) {}

// The low byte is the primary code, so extended codes match too: 1032 & 0xff is 8,
// SQLITE_READONLY.
bool SqlError::isDiskFull() const { return (code_ & 0xff) == SQLITE_FULL; }
bool SqlError::isReadOnly() const { return (code_ & 0xff) == SQLITE_READONLY || (code_ & 0xff) == SQLITE_PERM; }
bool SqlError::isCorrupt() const { return (code_ & 0xff) == SQLITE_CORRUPT || (code_ & 0xff) == SQLITE_NOTADB; }

}  // namespace eng::sql
