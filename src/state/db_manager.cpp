/*
 * Opens, checks, creates and replaces the game's save, an SQLite database attached under
 * GS_DB_NAME to a connection whose own main database is an empty one in memory. initDatabase locks
 * the folder, inspects the file, attaches it, creates its tables and runs the update step before
 * it announces readiness. Play then runs on the file connection or, after switchToInMemoryDB, on a
 * memory copy that is dumped back to disk on a signal. Whole-file replacements are prepared beside
 * the save and renamed into place, and they refuse to start while a unit of work is open.
 */
#include "state/db_manager.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/node.hpp"
#include "state/schema.hpp"

namespace quorbel::qarn::db {

namespace fs = std::filesystem;
using eng::sql::Connection;
using eng::sql::fileUri;
using eng::sql::SqlError;
using eng::sql::Transaction;
using signals::SaveProblem;

namespace {

DBManager::Settings gSettings;
// Built on first use by fullPathGSDB and fullPathAppDB; empty means not built yet, so whatever
// changes the data folder must clear both.
std::string gPathGSDB, gPathAppDB;

bool writable(const fs::path& p) { return ::access(p.c_str(), W_OK) == 0; }

/// Makes `prev` a copy of `live` while `live` stays in place: at no instant is there no save.
/// A second name for the same file when the file system allows it, else a flushed copy.
void keepAsPrevious(const std::string& live, const std::string& prev) {
    // The new backup is made under a staging name, so the old one stays whole until the final
    // rename. A leftover of an earlier run has to go first, because a hard link cannot be created
    // over an existing name.
    const std::string staging = prev + ".new";
    fs::remove(staging);
    std::error_code ec;
    fs::create_hard_link(live, staging, ec);
    if (ec) {
        fs::copy_file(live, staging, fs::copy_options::overwrite_existing);
        // A link adds no file data, but the bytes of a copy are new and must be on disk before the
        // rename drops the old backup.
        eng::files::syncFile(staging);
    }
    eng::files::durableRename(staging, prev);
}

}  // namespace

DBManager::SQLITE_VERSION DBManager::driverVersion;
bool DBManager::GSDB_IsReady = false;
bool DBManager::isInitialised = false;
int DBManager::previousGSDBVersion = 0;
DBManager* DBManager::I_ = nullptr;

// Only the settings and the cached paths change here: a save that is already attached stays
// attached from its old path.
void DBManager::configure(Settings settings) {
    gSettings = std::move(settings);
    gPathGSDB.clear();
    gPathAppDB.clear();
}

const DBManager::Settings& DBManager::settings() { return gSettings; }

// Resets the static values but leaves the settings, I_ and an attached database as they are.
void DBManager::resetClassState() {
    driverVersion = {};
    GSDB_IsReady = false;
    isInitialised = false;
    previousGSDBVersion = 0;
    gPathGSDB.clear();
    gPathAppDB.clear();
}

const std::string& DBManager::fullPathGSDB() {
    if (gPathGSDB.empty()) gPathGSDB = (gSettings.dataFolder / GS_DB_NAME).string();
    return gPathGSDB;
}

const std::string& DBManager::fullPathAppDB() {
    if (gPathAppDB.empty()) gPathAppDB = (gSettings.dataFolder / APP_DB_NAME).string();
    return gPathAppDB;
}

std::string DBManager::pathInDataFolder(const std::string& name) { return (gSettings.dataFolder / name).string(); }

// The save is an attachment and not the main database of either connection, so it can be detached
// and swapped while the connections live on. The unit of work gets a function instead of a
// reference because the answer of sqlManager changes with the mode.
DBManager::DBManager()
    : file_(std::make_unique<Connection>(":memory:")),
      ram_(std::make_unique<Connection>(":memory:")),
      work_(std::make_unique<UnitOfWork>([this]() -> Connection& { return sqlManager(); })) {
    work_->onOpened = [] { signals::GSDBActionStartedSignal::dispatch(); };
    work_->onRolledBack = [](const std::string&) { signals::GSDBActionRolledBackSignal::dispatch(); };
    // The numbers are SQLite result codes: 13 is SQLITE_FULL, 8 is SQLITE_READONLY and 3 is
    // SQLITE_PERM. Other codes, such as 5 for SQLITE_BUSY, are reported as Failed.
    work_->onWriteFailed = [](int code, const std::string& why) {
        const auto problem = code == 13                 ? SaveProblem::DiskFull
                             : (code == 8 || code == 3) ? SaveProblem::ReadOnly
                                                        : SaveProblem::Failed;
        eng::logError("The save could not be written ({}): {}", code, why);
        signals::GSDBWriteFailedSignal::dispatch(problem, why);
    };
}

// Only the registered instance touches the static state: a duplicate that onCreate turned away
// must not mark the real one's save as gone.
DBManager::~DBManager() {
    if (I_ == this) {
        I_ = nullptr;
        GSDB_IsReady = false;
    }
}

// Ask again after a mode switch instead of keeping the reference: the save is attached to a
// different connection then.
Connection& DBManager::sqlManager() { return isInMemoryDBMode ? *ram_ : *file_; }

// The first instance wins. A second one destroys its own node before it touches the lock or the
// file.
void DBManager::onCreate() {
    if (I_ && I_ != this) {
        node().destroy();
        return;
    }
    I_ = this;
    initDatabase();
}

void DBManager::onEnable() { listen<signals::PushInRAMDB2FileSignal>(&DBManager::PushInRAMDB2FileSignalHandler); }

// Does the destructor's clean-up at the moment the node is destroyed; the destructor then finds I_
// changed and has nothing left to do.
void DBManager::onDestroy() {
    if (I_ == this) {
        GSDB_IsReady = false;
        I_ = nullptr;
    }
}

DBManager::SQLITE_VERSION DBManager::parseDriverVersion(const std::string& text) {
    int parts[3] = {0, 0, 0};
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        if (start > text.size()) return {};
        const auto dot = text.find('.', start);
        const std::string piece = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // With at most 9 digits the value is no more than 999999999, which fits an int, so stoi
        // cannot throw.
        if (piece.empty() || piece.size() > 9 || piece.find_first_not_of("0123456789") != std::string::npos) return {};
        parts[i] = std::stoi(piece);
        if (dot == std::string::npos && i < 2) return {};
        start = dot == std::string::npos ? text.size() + 1 : dot + 1;
    }
    return {parts[0], parts[1], parts[2]};
}

void DBManager::readDriverVersion() {
    driverVersion = parseDriverVersion(sqlManager().query("SELECT sqlite_version()").scalar().asText());
    eng::logInfo("SQLITE VERSION: {0}", sqlManager().query("SELECT sqlite_version()").scalar().asText());
}

// True for SQLite 3.33 to 3.37; UPDATE with a FROM clause exists since 3.33. The answer is
// computed on the first call and kept, so readDriverVersion must have run before that.
bool DBManager::useUpdateFromSwap() {
    static const bool updateFrom = driverVersion.MAJOR == 3 && driverVersion.MINOR >= 33 && driverVersion.MINOR <= 37;
    return updateFrom;
}

// Sorts a failure into what the player can be told. Errors of std::filesystem are covered by the
// second cast, since filesystem_error derives from system_error. A used-up quota (EDQUOT) counts
// as a full disk, and whatever matches neither cast or none of its tests is Failed.
SaveProblem DBManager::problemOf(const std::exception& e) {
    if (const auto* s = dynamic_cast<const SqlError*>(&e)) {
        if (s->isDiskFull()) return SaveProblem::DiskFull;
        if (s->isReadOnly()) return SaveProblem::ReadOnly;
        if (s->isCorrupt()) return SaveProblem::Damaged;
    }
    if (const auto* s = dynamic_cast<const std::system_error*>(&e)) {
        const int code = s->code().value();
        if (code == ENOSPC || code == EDQUOT) return SaveProblem::DiskFull;
        if (code == EROFS || code == EACCES || code == EPERM) return SaveProblem::ReadOnly;
    }
    return SaveProblem::Failed;
}

// A late step of initDatabase can fail with the save already attached, so it is detached before
// the signal goes out. A failing detach is only logged, so that it does not hide the first
// problem, and GSDB_IsReady is false by then because detachGSDB clears it first.
void DBManager::reportUnusable(SaveProblem problem, const std::string& why) {
    eng::logError("The save cannot be used ({}): {}", static_cast<int>(problem), why);
    try {
        if (GSDB_IsReady) detachGSDB();
    } catch (const std::exception& e) {
        eng::logError("detaching the save failed: {}", e.what());
    }
    signals::GotUnusableSaveSignal::dispatch(problem, why);
}

// Does nothing after a success. After a refusal isInitialised is still false, so a later call
// repeats the checks, with the lock kept if it was taken. The completion signal is sent outside
// the try block, so an exception from one of its listeners is not reported as an unusable save.
void DBManager::initDatabase() {
    if (isInitialised) return;
    try {
        fs::create_directories(gSettings.dataFolder);
        // Taken before the file is looked at, so that no other copy of the game writes to it
        // during the checks. With folderHeldByCaller set, the caller answers for the lock and none
        // is taken here.
        if (!lock_ && !gSettings.folderHeldByCaller) lock_ = DataFolderLock::tryAcquire(gSettings.dataFolder);
        if (!lock_ && !gSettings.folderHeldByCaller) {
            reportUnusable(SaveProblem::InUse, "the data folder " + gSettings.dataFolder.string() + " is in use");
            return;
        }
        readDriverVersion();
        const std::string& path = fullPathGSDB();
        // symlink_status describes the link itself, where status would follow it to its target. A
        // path with no file is not a link either, so a first start passes.
        if (std::error_code ec; fs::is_symlink(fs::symlink_status(path, ec))) {
            // The save is the game's own file: a link planted in its place would have it read
            // and write a file elsewhere.
            reportUnusable(SaveProblem::Failed, path + " is a symbolic link; the game opens only a file of its own");
            return;
        }
        // Without a file the checks are skipped: SQLite creates it on attach and createTables_gsDB
        // fills it. An existing file goes on when it is Compatible or Empty and writable.
        if (fs::exists(path)) {
            const auto report = inspectFile(path);
            if (report.check == FileCheck::TooNew) {
                eng::logError("Have incompatible save");
                signals::GotIncompatibleSaveSignal::dispatch();
                return;
            }
            if (report.check == FileCheck::Damaged || report.check == FileCheck::Foreign) {
                reportUnusable(report.check == FileCheck::Damaged ? SaveProblem::Damaged : SaveProblem::Foreign,
                               report.detail);
                return;
            }
            if (!writable(path)) {
                reportUnusable(SaveProblem::ReadOnly, path + " is read-only");
                return;
            }
        }
        // A writable file is not enough: SQLite creates the rollback journal beside it, and the
        // staging files of a dump or swap go into the same folder.
        if (!writable(gSettings.dataFolder)) {
            reportUnusable(SaveProblem::ReadOnly, gSettings.dataFolder.string() + " is read-only");
            return;
        }
        attachGSDB();
        createTables_gsDB();
        resetProgressAtMinorState();
        // The setting belongs to the connection and not to the file, and SQLite ignores it inside
        // a transaction. It is therefore set here, after createTables_gsDB has committed, and
        // again for the memory connection in switchToInMemoryDB.
        sqlManager().exec("PRAGMA foreign_keys = ON;");
        updateGSDBIfNeed();
        isInitialised = true;
    } catch (const std::exception& e) {
        reportUnusable(problemOf(e), e.what());
        return;
    }
    signals::DBInitialisationCompleteSignal::dispatch();
}

namespace {

/// About 200 million virtual machine steps: a whole check of the largest real save takes a
/// small part of it, while a file built to make a check run for ever is stopped within seconds.
/// The tables every save has held since its first version; a save without one of them lost it.
constexpr std::string_view REQUIRED_TABLES[] = {"PlayerProfile", "KnownPropType", "Prop",         "FieldLayer",
                                                "FieldCell",     "Chapter",       "ChipInPocket", "ChipInInventory",
                                                "Task",          "Variable"};

constexpr long CHECK_WORK = 200'000;

bool listed(const std::vector<std::string_view>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

/// Why the game's own state in the attached file cannot be true, or nothing. A save the game
/// wrote always passes; a file broken from outside fails before any of it is played on.
std::optional<std::string> brokenInvariant(Connection& c) {
    const auto count = [&c](const std::string& sql) { return c.query(sql).scalar().asInt(); };
    // A save without a profile passes as long as it has no chips, as in a file whose tables were
    // only just made.
    if (count("select count(1) from CHECKDB.PlayerProfile") == 0 && count("select count(1) from CHECKDB.Prop") > 0)
        return "it has chips but no player profile";
    // Older saves lack the balances later versions added.
    std::string negative;
    // The test is built from the columns that exist, since naming a missing one would make the
    // query fail. With only coins and gems present it reads "coins < 0 or gems < 0"; with none of
    // the four it stays empty and the check is skipped.
    for (const auto& row : c.query("select name from pragma_table_info('PlayerProfile', 'CHECKDB')")) {
        const auto column = row.getText("name");
        if (column == "coins" || column == "gems" || column == "energy" || column == "artifacts")
            negative += (negative.empty() ? "" : " or ") + column + " < 0";
    }
    if (!negative.empty() && count("select count(1) from CHECKDB.PlayerProfile where " + negative) > 0)
        return "its player profile holds a negative balance";
    // "union all" keeps the duplicates that a plain "union" would merge before they are counted.
    // Chip 7 in a field cell and in the pocket gives two rows for 7, and the count of 2 betrays
    // it. Cells without a positive propID are left out, or several empty cells would look like one
    // chip in many places.
    if (count("select count(1) from (select propID from (select propID from CHECKDB.FieldCell where propID > 0 "
              "union all select propID from CHECKDB.ChipInPocket union all select propID from "
              "CHECKDB.ChipInInventory) group by propID having count(1) > 1)") > 0)
        return "a chip lies in two places";
    // Lists the rows whose parent row is missing, even when the connection does not enforce
    // foreign keys; an empty result means there are none.
    if (!c.query("PRAGMA CHECKDB.foreign_key_check").empty()) return "it refers to rows that are not there";
    return std::nullopt;
}

}  // namespace

// Each test rests on the ones before it: contents are read only after the integrity check has
// passed, and the game's own rules are tested only once the tables are known to exist. Compatible
// is set last, so an early return cannot leave it behind. An SqlError on the way becomes Damaged,
// while other exceptions reach the caller.
DBManager::FileReport DBManager::inspectFile(const std::string& fullPath) {
    FileReport r;
    if (!fs::exists(fullPath)) {
        r.detail = fullPath + " does not exist";
        return r;
    }
    if (eng::files::sizeOf(fullPath) == 0) {
        r.check = FileCheck::Empty;
        return r;
    }
    const auto refuse = [&r, &fullPath](FileCheck check, const std::string& why) {
        r.check = check;
        r.detail = fullPath + " " + why;
        return r;
    };
    // A connection of its own: nothing stays attached, whatever fails. The file may come from
    // outside (the cloud, a swap, a hand-made file): its schema runs no code and its checks
    // have a bounded cost.
    Connection c(":memory:");
    try {
        // Both limits are set before the attach, so they already hold for the first read of the
        // file.
        c.exec("PRAGMA trusted_schema = OFF;");
        c.limitWork(CHECK_WORK);
        // mode=rw does not create a missing file, yet lets SQLite roll back a journal that a
        // killed game left beside it, which needs write access.
        c.attach(fileUri(fullPath, "mode=rw"), "CHECKDB");
        // The whole check: the quick one does not compare the indexes with their tables.
        const auto check = c.query("PRAGMA CHECKDB.integrity_check(1)");
        // integrity_check(1) stops at the first fault; a sound file gives the single text "ok".
        if (check.empty() || check.scalar().asText() != "ok")
            return refuse(FileCheck::Damaged, "fails its integrity check");
        bool hasVersion = false, hasProps = false, hasProfile = false, anyTable = false;
        std::vector<std::string> tables, indexes;
        for (const auto& row : c.query("select type, name from CHECKDB.sqlite_master")) {
            const auto type = row.getText("type");
            const auto name = row.getText("name");
            if (type == "view" || type == "trigger")
                return refuse(FileCheck::Foreign,
                              "holds the " + type + " '" + name + "', which no save of this game has");
            if (type == "index") {
                indexes.push_back(name);
                continue;
            }
            if (type != "table") continue;
            tables.push_back(name);
            anyTable = true;
            hasVersion = hasVersion || name == "GSDBVersion";
            hasProps = hasProps || name == "Prop" || name == "KnownPropType";
            hasProfile = hasProfile || name == "PlayerProfile";
        }
        // A database without tables holds no progress to lose, so it is treated like a file of
        // zero length and can become a new save.
        if (!anyTable) {
            r.check = FileCheck::Empty;
            return r;
        }
        if (!hasProps || !hasProfile) return refuse(FileCheck::Foreign, "is not a save of this game");
        // The table may be there without a row; max then gives null, which IFNULL turns into 0.
        // Without the table the report keeps its initial version.
        if (hasVersion) r.version = c.query("select IFNULL(max(version), 0) from CHECKDB.GSDBVersion").scalar().asInt();
        // Must come before the name lists below: a newer game may have added tables or indexes,
        // and its save would otherwise be called Foreign instead of TooNew.
        if (r.version > Schema::VERSION) {
            r.check = FileCheck::TooNew;
            return r;
        }
        // rfind with position 0 is a test for a prefix. SQLite reserves names that begin with
        // "sqlite_" for its own tables, such as sqlite_sequence.
        for (const auto& name : tables)
            if (!listed(Schema::tables(), name) && name.rfind("sqlite_", 0) != 0)
                return refuse(FileCheck::Foreign, "holds the table '" + name + "', which no save of this game has");
        // SQLite makes the sqlite_autoindex_ entries itself for UNIQUE and PRIMARY KEY
        // constraints, so they are not in the schema's list.
        for (const auto& name : indexes)
            if (!listed(Schema::indexes(), name) && name.rfind("sqlite_autoindex_", 0) != 0)
                return refuse(FileCheck::Foreign, "holds the index '" + name + "', which no save of this game has");
        for (const auto name : REQUIRED_TABLES)
            if (std::find(tables.begin(), tables.end(), name) == tables.end())
                return refuse(FileCheck::Damaged, "has lost its table '" + std::string(name) + "'");
        if (const auto why = brokenInvariant(c)) return refuse(FileCheck::Damaged, "cannot be a true save: " + *why);
        r.hasProfile = c.query("select count(1) from CHECKDB.PlayerProfile").scalar().asInt() > 0;
        eng::logInfo("<color=yellow>TRACE</color>: CHECKED GSDB VER: {0}", r.version);
        r.check = FileCheck::Compatible;
    } catch (const SqlError& e) {
        r.check = FileCheck::Damaged;
        r.detail = fullPath + ": " + e.message();
    }
    return r;
}

// An empty file passes because attaching it and creating the tables makes a new save. A caller
// that needs real progress in the file has to look at hasProfile from inspectFile.
bool DBManager::isGSDBFileCompatible(const std::string& fullPath) {
    const auto r = inspectFile(fullPath);
    return r.check == FileCheck::Compatible || r.check == FileCheck::Empty;
}

void DBManager::applyDurability(Connection& c, const std::string& schema) {
    // A rollback journal (not WAL): a swap moves one file, and a commit is durable when it returns.
    c.exec("PRAGMA " + schema + ".journal_mode = DELETE;");
    // Unlike the data, this setting is not stored in the file, so it has to be given again after
    // each attach.
    c.exec("PRAGMA " + schema + ".synchronous = FULL;");
}

void DBManager::attachGSDB() {
    auto* self = I_;
    if (!self) throw std::logic_error("no DBManager");
    auto& c = self->sqlManager();
    if (self->isInMemoryDBMode) {
        c.attach(MEMORY_DB_NAME, GS_DB_NAME);
    } else {
        c.attach(fullPathGSDB(), GS_DB_NAME);
        self->applyDurability(c, GS_DB_NAME);
    }
    GSDB_IsReady = true;
}

// The flag falls before the detach, so code that asks for it sees the save as gone even if the
// detach throws.
void DBManager::detachGSDB() {
    GSDB_IsReady = false;
    if (auto* self = I_) self->sqlManager().detach(GS_DB_NAME);
}

// Runs on old saves as well as new ones, so each schema statement must accept that its table
// already exists. One transaction around them means a failure leaves no half-made schema.
void DBManager::createTables_gsDB() {
    auto& c = sqlManager();
    Transaction tx(c);
    for (const auto stmt : Schema::statements()) {
        c.exec(stmt);
        // The space after the name keeps a longer table name with the same beginning from
        // matching. No rows right after this statement means a new save, so the start
        // configuration is due; an old save has rows here and gets false.
        if (stmt.find("gsDB.KnownPropType ") != std::string_view::npos)
            shouldApplyStartConfig = c.query("select count(1) from KnownPropType").scalar().asInt() == 0;
    }
    tx.commit();
}

int DBManager::currentGSDBVersion() {
    return sqlManager().query("select IFNULL(max(version), 0)  from gsDB.GSDBVersion;").scalar().asInt();
}

// The two values can differ during an update: the first is the version being marked, the second
// the schema version this build knows.
void DBManager::markGSDBVersion(int version) {
    sqlManager().runWith("insert or ignore into GSDBVersion values (?, ?);", version, Schema::VERSION);
}

// Memory mode -------------------------------------------------------------------------------

void DBManager::switchToInMemoryDB() {
    // An open action belongs to the file connection; after a switch its remaining statements would
    // go to the other one.
    if (work_->isOpen()) throw std::logic_error("memory mode cannot start inside an action");
    eng::logInfo("<color=green>MARK</color>: DBManager#switchToInMemoryDB()");
    isInitialised = false;
    eng::logInfo("IN-FILE GSDB (props.count = {0})", file_->query("select count(1) from gsDB.Prop;").scalar().asInt());
    eng::logInfo("ATTACH IN-MEMORY GSDB");
    // The order matters: a memory database lives only while a connection has it open, so ram_
    // attaches it before the file connection copies into it. The other way round the copy would
    // vanish as soon as it was finished.
    ram_->attach(MEMORY_DB_NAME, GS_DB_NAME);
    ramAttached_ = true;
    eng::logInfo("VACUUM INTO '{}'", MEMORY_DB_NAME);
    file_->vacuumInto(GS_DB_NAME, MEMORY_DB_NAME);
    if (eng::files::sizeOf(fullPathGSDB()) == 0) eng::logError("GSDB: switchToInMemoryDB left an empty save file");
    // Must run while isInMemoryDBMode is still false, because detachGSDB goes through sqlManager
    // and has to reach the file connection.
    detachGSDB();
    ram_->exec("PRAGMA foreign_keys = ON;");
    eng::logInfo("IN-MEMORY GSDB PREPARED (props.count = {0})",
                 ram_->query("select count(1) from gsDB.Prop;").scalar().asInt());
    isInMemoryDBMode = true;
    GSDB_IsReady = true;
    isInitialised = true;
    ++generation_;
    signals::DBInitialisationCompleteSignal::dispatch();
}

void DBManager::switchToInFileDB() {
    // This method does not change the mode. It writes the memory save to a side file and names it
    // in the signal; replaceGSDBWithFile is what clears isInMemoryDBMode and opens the file.
    if (work_->isOpen()) throw std::logic_error("file mode cannot start inside an action");
    eng::logInfo("<color=green>MARK</color>: DBManager#switchToInFileDB()");
    const std::string mem = pathInDataFolder(std::string(GS_DB_NAME) + ".mem");
    fs::remove(mem);
    ram_->vacuumInto(GS_DB_NAME, mem);
    eng::files::syncFile(mem);
    signals::ReplaceGSDBWithOtherFileSignal::dispatch(std::string(GS_DB_NAME) + ".mem");
}

// The completion signal is also sent in file mode, where there is nothing to dump, so whoever
// waits for it is not left hanging. It says that the dump has ended, not that it succeeded:
// dumpMemoryToFile logs its failures and returns.
void DBManager::PushInRAMDB2FileSignalHandler() {
    if (!isInMemoryDBMode) {
        signals::DBDumpToFileCompleteSignal::dispatch();
        return;
    }
    if (!work_->isOpen()) {
        dumpMemoryToFile();
        signals::DBDumpToFileCompleteSignal::dispatch();
        return;
    }
    // During an action the data may be half changed, and VACUUM cannot run inside a transaction,
    // so the dump waits for the action to end.
    startRoutine(dumpWhenIdle());
}

eng::Task<> DBManager::dumpWhenIdle() {
    co_await work_->idle();
    dumpMemoryToFile();
    signals::DBDumpToFileCompleteSignal::dispatch();
}

// The live file stays the old save until the last rename, so a failure or a kill before it loses
// only the new dump. The new file is flushed before the old one is kept as backup, which means the
// existing backup is given up only when a whole successor is on disk.
void DBManager::dumpMemoryToFile() {
    eng::logInfo("DUMP TO FILE...");
    const std::string live = fullPathGSDB();
    const std::string tmp = live + ".tmp";
    const std::string prev = live + ".prev";
    try {
        fs::remove(tmp);
        ram_->vacuumInto(GS_DB_NAME, tmp);
        if (eng::files::sizeOf(tmp) == 0) {
            eng::logError("GSDB: PushInRAMDB2FileSignalHandler wrote an empty file; the save on disk is kept");
            fs::remove(tmp);
            return;
        }
        eng::files::syncFile(tmp);
        if (fs::exists(live)) keepAsPrevious(live, prev);
        fs::remove(live + "-journal");         // it would belong to the old file, never to this one
        eng::files::durableRename(tmp, live);  // replaces the old save in one step
        eng::logInfo("DUMP TO FILE COMPLETE");
    } catch (const std::exception& e) {
        eng::logError("GSDB: PushInRAMDB2FileSignalHandler failed, the save on disk is kept: {}", e.what());
        // The error_code form of remove does not throw, so the clean-up cannot raise a second
        // exception out of this handler.
        std::error_code ec;
        fs::remove(tmp, ec);
    }
}

// Snapshots and summaries ---------------------------------------------------------------------

namespace {

// Serves both the save in play and a remote file, told apart by schema name. A schema name cannot
// be a bound parameter, so it is formatted into the SQL and must come from the program's
// constants. Without a profile row the level, balances and play time keep their initial values.
GameStateProgressMeta progressOf(Connection& c, const std::string& schema) {
    GameStateProgressMeta m;
    m.completedChaptersCount =
        c.query(fmt::format("select count(1) from {}.Chapter where isCompleted;", schema)).scalar().asInt();
    m.completedTasksCount =
        c.query(
             fmt::format("\nselect count(1) from {}.Task\nwhere\n    textID like 'task_%' and isCompleted;\n", schema))
            .scalar()
            .asInt();
    const auto pp = c.query(fmt::format("SELECT * from {}.PlayerProfile LIMIT 1;", schema));
    if (!pp.empty()) {
        const auto& row = pp.front();
        m.expLevel = row.getInt("expLevel");
        m.coins = row.getInt("coins");
        m.gems = row.getInt("gems");
        m.totalPlayedSeconds = row.getInt("totalPlayedSeconds");
    }
    return m;
}

}  // namespace

// With 3 chapters, 41 tasks, level 7 and 5400 seconds played the mark is "C3_T41_E7_S5400".
// dumpCurrentGSDB2Sync puts it into a file name, so it must stay free of path separators.
std::string DBManager::getInfoMark4CurrentGSDB() {
    if (!I_) throw std::logic_error("no DBManager");
    const auto m = progressOf(I_->sqlManager(), GS_DB_NAME);
    return fmt::format("C{0}_T{1}_E{2}_S{3}", m.completedChaptersCount, m.completedTasksCount, m.expLevel,
                       m.totalPlayedSeconds);
}

GameStateProgressMeta DBManager::getGameStateProgressMeta4CurrentGSDB() {
    if (!I_) throw std::logic_error("no DBManager");
    return progressOf(I_->sqlManager(), GS_DB_NAME);
}

GameStateProgressMeta DBManager::getGameStateProgressMeta4RemoteGSDB(const std::string& fullPath) {
    if (!I_) throw std::logic_error("no DBManager");
    if (!fs::exists(fullPath)) throw std::runtime_error(fullPath + " does not exist");
    auto& c = I_->sqlManager();
    // Read-only, so that looking at the other save cannot change it. The attach sits on the
    // connection in use, next to the save in play.
    c.attach(fileUri(fullPath, "mode=ro"), REMOTE_GS_DB_NAME);
    // Detaches on a normal return and on an exception alike; a leftover attachment would make the
    // next attach under this name fail. The catch is needed because an exception leaving a
    // destructor ends the program.
    struct Detach {
        Connection& c;
        ~Detach() {
            try {
                c.detach(REMOTE_GS_DB_NAME);
            } catch (const std::exception& e) {
                eng::logError("detaching {} failed: {}", REMOTE_GS_DB_NAME, e.what());
            }
        }
    } detach{c};
    return progressOf(c, REMOTE_GS_DB_NAME);
}

// The file name carries the progress mark, so a second snapshot at exactly the same progress
// replaces the first.
std::string DBManager::dumpCurrentGSDB2Sync() {
    if (!I_) throw std::logic_error("no DBManager");
    if (I_->work_->isOpen()) throw std::logic_error("a snapshot cannot be taken inside an action");
    const std::string path = fullPathGSDB() + "." + getInfoMark4CurrentGSDB();
    fs::remove(path);  // VACUUM INTO refuses a target that is not empty
    I_->sqlManager().vacuumInto(GS_DB_NAME, path);
    eng::files::syncFile(path);
    return path;
}

// The device identity ---------------------------------------------------------------------------

namespace {

void writeIdentity(const std::string& path, const std::string& identity) {
    Connection c(":memory:");
    c.attach(fileUri(path, "mode=rw"), "IDDB");
    // Overwrites an identity already in the file, since a candidate may bring one from elsewhere.
    // recordIdentityIfNone does the opposite and keeps what is there.
    c.runWith(
        "insert into IDDB.Variable (name, value) values (?, ?) on conflict(name) do update set value = "
        "excluded.value;",
        DBManager::IDENTITY_VARIABLE, identity);
    c.detach("IDDB");
}

}  // namespace

// An empty result covers a missing or empty file, a missing table or row, and a read error, which
// is only logged. Callers cannot tell these cases apart.
std::string DBManager::identityRecordedIn(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec) || fs::file_size(path, ec) == 0) return {};
    try {
        Connection c(":memory:");
        c.limitWork(CHECK_WORK);
        c.attach(fileUri(path, "mode=ro"), "IDDB");
        bool hasTable = false;
        // Asking the schema first turns a missing table into an empty answer instead of an SQL
        // error, and a view of that name does not count as the table.
        for (const auto& row : c.query("select type from IDDB.sqlite_master where name = 'Variable'"))
            hasTable = row.getText("type") == "table";
        if (!hasTable) return {};
        const auto rows = c.queryWith("select value from IDDB.Variable where name = ?", IDENTITY_VARIABLE);
        return rows.empty() ? std::string() : rows.scalar().asText();
    } catch (const std::exception& e) {
        eng::logInfo("the identity recorded with {} cannot be read: {}", path, e.what());
        return {};
    }
}

void DBManager::recordIdentityIfNone(const std::string& identity) {
    // Skipped without notice in these cases. Inside an action the new row would be undone together
    // with a rollback.
    if (identity.empty() || !GSDB_IsReady || work_->isOpen()) return;
    sqlManager().runWith("insert or ignore into gsDB.Variable (name, value) values (?, ?);", IDENTITY_VARIABLE,
                         identity);
}

// The backup ----------------------------------------------------------------------------------

bool DBManager::hasUsableBackup() {
    // Compatible alone is not enough: a file with all its tables but no profile row has no
    // progress to bring back.
    const auto report = inspectFile(pathInDataFolder(PREVIOUS_NAME));
    return report.check == FileCheck::Compatible && report.hasProfile;
}

// Meant for the time after a refused start, while no save is attached. It only puts the file in
// place; initDatabase has to run again to open it.
void DBManager::restoreBackup() {
    if (GSDB_IsReady) throw std::logic_error("the backup cannot replace a save in play");
    if (!hasUsableBackup()) throw std::runtime_error("there is no usable backup of the save");
    const std::string staging = fullPathGSDB() + ".restore.tmp";
    // The backup stays where it is until a newer good save replaces it: the save is a copy.
    fs::remove(staging);
    fs::copy_file(pathInDataFolder(PREVIOUS_NAME), staging);
    eng::files::syncFile(staging);
    putInPlaceOfRefusedSave(staging);
    eng::logInfo("the backup {} is now the save; the refused one is kept as {}", PREVIOUS_NAME, SET_ASIDE_NAME);
}

// The counterpart of replaceGSDBWithFile for when no save is in play: the candidate passes the
// same checks, but nothing is attached and there is no way back to the old file, which is set
// aside.
void DBManager::replaceRefusedSave(const std::string& fileName, const std::string& identity) {
    if (GSDB_IsReady) throw std::logic_error("a save in play is not a refused one");
    checkSaveFileName(fileName);
    const std::string candidate = pathInDataFolder(fileName);
    makeReadyToReplaceTheSave(candidate, fileName, identity);
    fs::remove(candidate + "-journal");
    putInPlaceOfRefusedSave(candidate);
    eng::logInfo("{} is now the save; the refused one is kept as {}", fileName, SET_ASIDE_NAME);
}

void DBManager::makeReadyToReplaceTheSave(const std::string& candidate, const std::string& fileName,
                                          const std::string& identity) {
    const auto report = inspectFile(candidate);
    if (report.check != FileCheck::Compatible || !report.hasProfile)
        throw std::runtime_error(fmt::format("{} cannot replace the save: {}", fileName,
                                             report.detail.empty() ? "too new or without a profile" : report.detail));
    // Written only after the file has passed its checks; an empty identity leaves the one in the
    // file alone. The flush comes last, so that it covers this write before the caller renames the
    // file into place.
    if (!identity.empty()) writeIdentity(candidate, identity);
    eng::files::syncFile(candidate);
}

void DBManager::putInPlaceOfRefusedSave(const std::string& whole) {
    const std::string live = fullPathGSDB();
    // A kill from here on leaves either the refused save or none; a start without a save
    // takes the backup back by itself.
    if (fs::exists(live)) eng::files::durableRename(live, pathInDataFolder(SET_ASIDE_NAME));
    // SQLite finds a journal by name alone, so one left by the refused save would be played back
    // into the new file at its next opening.
    fs::remove(live + "-journal");
    eng::files::durableRename(whole, live);
}

// The name is joined to the data folder, so separators and ".." are refused to keep the path
// inside it. With gsDB as the base name, "gsDB.mem" and "gsDB.C3_T41_E7_S5400" pass, while "gsDB."
// and "other.mem" do not. The prev, tmp and set-aside names are reserved, because dumps and swaps
// overwrite them.
void DBManager::checkSaveFileName(const std::string& fileName) {
    const std::string prefix = std::string(GS_DB_NAME) + ".";
    if (fileName.rfind(prefix, 0) != 0 || fileName.size() == prefix.size() ||
        fileName.find_first_of("/\\") != std::string::npos || fileName.find("..") != std::string::npos ||
        fileName == prefix + "prev" || fileName == prefix + "tmp" || fileName == SET_ASIDE_NAME)
        throw std::invalid_argument("not a save file name: '" + fileName + "'");
}

// The file swap -------------------------------------------------------------------------------

void DBManager::replaceGSDBWithFile(const std::string& fileName, const std::string& identity) {
    checkSaveFileName(fileName);
    if (work_->isOpen()) throw std::logic_error("the save cannot be replaced inside an action");

    const std::string candidate = pathInDataFolder(fileName);
    // Done while the old save is still attached: a refusal throws here, before anything about the
    // play has changed.
    makeReadyToReplaceTheSave(candidate, fileName, identity);

    const std::string live = fullPathGSDB();
    const std::string prev = live + ".prev";
    ++generation_;  // continuations queued for the old save must not write into the new one
    // In memory mode the play lives only in memory until the new file is in place and open:
    // the memory copy stays attached, on its own connection, until then.
    const bool fromMemory = isInMemoryDBMode;
    if (fromMemory) {
        GSDB_IsReady = false;
        // From here sqlManager and attachGSDB mean the file connection, which has no save attached
        // in memory mode.
        isInMemoryDBMode = false;
    } else if (GSDB_IsReady) {
        detachGSDB();
    }
    // Tells the catch block what ".prev" holds: the save being replaced when true, perhaps an
    // older backup when false. Only the first may be renamed back over the live file.
    bool moved = false;
    try {
        // Detached cleanly, the live file has no journal of its own; one beside it would belong
        // to nothing and must not be applied to the new file.
        fs::remove(live + "-journal");
        fs::remove(candidate + "-journal");
        if (fs::exists(live)) {
            keepAsPrevious(live, prev);
            moved = true;
        }
        eng::files::durableRename(candidate, live);  // replaces the old save in one step
        // The old value spoke of the old save; createTables_gsDB sets it anew from the new file.
        resetShouldApplyStartConfig();
        attachGSDB();
        createTables_gsDB();
        sqlManager().exec("PRAGMA foreign_keys = ON;");
        updateGSDBIfNeed();
    } catch (const std::exception& e) {
        eng::logError("replacing the save with {} failed, the previous save is restored: {}", fileName, e.what());
        try {
            // The failure may have come before or after the attach, so this asks first. The new
            // file has to be let go before the old one is renamed over it.
            if (file_->isAttached(GS_DB_NAME)) file_->detach(GS_DB_NAME);
        } catch (const std::exception& detachError) {
            eng::logError("detaching the new save failed too: {}", detachError.what());
        }
        GSDB_IsReady = false;
        if (moved) eng::files::durableRename(prev, live);  // the old save back, in one step
        if (fromMemory) {
            isInMemoryDBMode = true;
            // The memory copy was never detached, so setting the flags back is enough to go on
            // with it; in file mode the restored file must be attached again.
            GSDB_IsReady = true;
        } else {
            attachGSDB();
        }
        // The old save is in play again, but the caller still has to learn that the swap failed.
        throw;
    }
    if (fromMemory) {
        // Only now, with the new save open and updated, is the memory copy no longer needed as the
        // way back.
        ram_->detach(GS_DB_NAME);
        ramAttached_ = false;
    }
}

}  // namespace quorbel::qarn::db
