#pragma once
// A file-system shim for SQLite that forwards everything to the system's default layer except
// the current time: 'now' in datetime(), julianday() and friends reads eng::clock(). Every
// Connection uses it, so a test on the manual clock sees its own time in SQL too.

namespace eng::sql {

/// Name of the shim, registered on first call (idempotent, thread-safe).
const char* clockVfsName();

}  // namespace eng::sql
