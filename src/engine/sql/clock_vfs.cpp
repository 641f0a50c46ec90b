#include "engine/sql/clock_vfs.hpp"

#include <sqlite3.h>

#include <chrono>
#include <mutex>
#include <stdexcept>

#include "engine/core/clock.hpp"
#include "engine/core/context.hpp"

namespace eng::sql {
namespace {

constexpr const char* kName = "eng-clock";
// Milliseconds from the Julian day epoch to the Unix epoch.
constexpr sqlite3_int64 kUnixEpochJulianMs = 210866760000000LL;

sqlite3_int64 nowUnixMillis() {
    if (Context::exists()) return clock().nowMillis();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int currentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    *out = kUnixEpochJulianMs + nowUnixMillis();
    return SQLITE_OK;
}

int currentTime(sqlite3_vfs* vfs, double* out) {
    sqlite3_int64 ms = 0;
    currentTimeInt64(vfs, &ms);
    *out = static_cast<double>(ms) / 86400000.0;
    return SQLITE_OK;
}

sqlite3_vfs shim;

}  // namespace

const char* clockVfsName() {
    static std::once_flag once;
    std::call_once(once, [] {
        sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
        if (!base) throw std::runtime_error("SQLite has no default file system layer");
        // The base layer's methods take the layer pointer and read only its public fields, so a
        // copy with two methods replaced behaves like the base in every other respect.
        shim = *base;
        shim.zName = kName;
        shim.pNext = nullptr;
        shim.xCurrentTime = &currentTime;
        if (shim.iVersion >= 2) shim.xCurrentTimeInt64 = &currentTimeInt64;
        if (sqlite3_vfs_register(&shim, 0) != SQLITE_OK) throw std::runtime_error("cannot register SQLite clock shim");
    });
    return kName;
}

}  // namespace eng::sql
