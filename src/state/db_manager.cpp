#include "state/db_manager.hpp"

#include <unistd.h>

#include <filesystem>

#include <fmt/format.h>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/node.hpp"
#include "state/schema.hpp"

namespace quorbel::qarn::db {

namespace fs = std::filesystem;
using eng::sql::Connection;
using eng::sql::SqlError;
using eng::sql::Transaction;
using signals::SaveProblem;

namespace {

DBManager::Settings gSettings;
std::string gPathGSDB, gPathAppDB;

/// A "file:" URI for a path, so that a name with '?' or '#' is still a plain file name.
std::string fileUri(const fs::path& path, std::string_view query) {
    std::string out = "file:";
    for (unsigned char c : fs::absolute(path).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
            out += static_cast<char>(c);
        else
            out += fmt::format("%{:02X}", c);
    }
    if (!query.empty()) out += "?" + std::string(query);
    return out;
}

SaveProblem classify(const std::exception& e) {
    if (const auto* s = dynamic_cast<const SqlError*>(&e)) {
        if (s->isDiskFull()) return SaveProblem::DiskFull;
        if (s->isReadOnly()) return SaveProblem::ReadOnly;
        if (s->isCorrupt()) return SaveProblem::Damaged;
    }
    return SaveProblem::Failed;
}

bool writable(const fs::path& p) { return ::access(p.c_str(), W_OK) == 0; }

/// Makes `prev` a copy of `live` while `live` stays in place: at no instant is there no save.
/// A second name for the same file when the file system allows it, else a flushed copy.
void keepAsPrevious(const std::string& live, const std::string& prev) {
    const std::string staging = prev + ".new";
    fs::remove(staging);
    std::error_code ec;
    fs::create_hard_link(live, staging, ec);
    if (ec) {
        fs::copy_file(live, staging, fs::copy_options::overwrite_existing);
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

void DBManager::configure(Settings settings) {
    gSettings = std::move(settings);
    gPathGSDB.clear();
    gPathAppDB.clear();
}

const DBManager::Settings& DBManager::settings() { return gSettings; }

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

DBManager::DBManager()
    : file_(std::make_unique<Connection>(":memory:")),
      ram_(std::make_unique<Connection>(":memory:")),
      work_(std::make_unique<UnitOfWork>([this]() -> Connection& { return sqlManager(); })) {
    work_->onOpened = [] { signals::GSDBActionStartedSignal::dispatch(); };
    work_->onRolledBack = [](const std::string&) { signals::GSDBActionRolledBackSignal::dispatch(); };
    work_->onWriteFailed = [](int code, const std::string& why) {
        const auto problem = code == 13                 ? SaveProblem::DiskFull
                             : (code == 8 || code == 3) ? SaveProblem::ReadOnly
                                                        : SaveProblem::Failed;
        eng::logError("The save could not be written ({}): {}", code, why);
        signals::GSDBWriteFailedSignal::dispatch(problem, why);
    };
}

DBManager::~DBManager() {
    if (I_ == this) {
        I_ = nullptr;
        GSDB_IsReady = false;
    }
}

Connection& DBManager::sqlManager() { return isInMemoryDBMode ? *ram_ : *file_; }

void DBManager::onCreate() {
    if (I_ && I_ != this) {
        node().destroy();
        return;
    }
    I_ = this;
    initDatabase();
}

void DBManager::onEnable() { listen<signals::PushInRAMDB2FileSignal>(&DBManager::PushInRAMDB2FileSignalHandler); }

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

bool DBManager::useUpdateFromSwap() {
    static const bool updateFrom = driverVersion.MAJOR == 3 && driverVersion.MINOR >= 33 && driverVersion.MINOR <= 37;
    return updateFrom;
}

void DBManager::reportUnusable(SaveProblem problem, const std::string& why) {
    eng::logError("The save cannot be used ({}): {}", static_cast<int>(problem), why);
    try {
        if (GSDB_IsReady) detachGSDB();
    } catch (const std::exception& e) {
        eng::logError("detaching the save failed: {}", e.what());
    }
    signals::GotUnusableSaveSignal::dispatch(problem, why);
}

void DBManager::initDatabase() {
    if (isInitialised) return;
    try {
        fs::create_directories(gSettings.dataFolder);
        if (!lock_ && !gSettings.folderHeldByCaller) lock_ = DataFolderLock::tryAcquire(gSettings.dataFolder);
        if (!lock_ && !gSettings.folderHeldByCaller) {
            reportUnusable(SaveProblem::InUse, "the data folder " + gSettings.dataFolder.string() + " is in use");
            return;
        }
        readDriverVersion();
        const std::string& path = fullPathGSDB();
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
        if (!writable(gSettings.dataFolder)) {
            reportUnusable(SaveProblem::ReadOnly, gSettings.dataFolder.string() + " is read-only");
            return;
        }
        attachGSDB();
        createTables_gsDB();
        resetProgressAtMinorState();
        sqlManager().exec("PRAGMA foreign_keys = ON;");
        updateGSDBIfNeed();
        isInitialised = true;
    } catch (const std::exception& e) {
        reportUnusable(classify(e), e.what());
        return;
    }
    signals::DBInitialisationCompleteSignal::dispatch();
}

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
    // A connection of its own: nothing stays attached, whatever fails.
    Connection c(":memory:");
    try {
        c.attach(fileUri(fullPath, "mode=rw"), "CHECKDB");
        const auto check = c.query("PRAGMA CHECKDB.quick_check");
        if (check.empty() || check.scalar().asText() != "ok") {
            r.check = FileCheck::Damaged;
            r.detail = fullPath + " fails its integrity check";
            return r;
        }
        bool hasVersion = false, hasProps = false, hasProfile = false, anyTable = false;
        for (const auto& row : c.query("select name from CHECKDB.sqlite_master where type = 'table'")) {
            const auto name = row.getText("name");
            anyTable = true;
            hasVersion = hasVersion || name == "GSDBVersion";
            hasProps = hasProps || name == "Prop" || name == "KnownPropType";
            hasProfile = hasProfile || name == "PlayerProfile";
        }
        if (!anyTable) {
            r.check = FileCheck::Empty;
            return r;
        }
        if (!hasProps || !hasProfile) {
            r.check = FileCheck::Foreign;
            r.detail = fullPath + " is not a save of this game";
            return r;
        }
        if (hasVersion) r.version = c.query("select IFNULL(max(version), 0) from CHECKDB.GSDBVersion").scalar().asInt();
        r.hasProfile = c.query("select count(1) from CHECKDB.PlayerProfile").scalar().asInt() > 0;
        eng::logInfo("<color=yellow>TRACE</color>: CHECKED GSDB VER: {0}", r.version);
        r.check = r.version <= Schema::VERSION ? FileCheck::Compatible : FileCheck::TooNew;
    } catch (const SqlError& e) {
        r.check = FileCheck::Damaged;
        r.detail = fullPath + ": " + e.message();
    }
    return r;
}

bool DBManager::isGSDBFileCompatible(const std::string& fullPath) {
    const auto r = inspectFile(fullPath);
    return r.check == FileCheck::Compatible || r.check == FileCheck::Empty;
}

void DBManager::applyDurability(Connection& c, const std::string& schema) {
    // A rollback journal (not WAL): a swap moves one file, and a commit is durable when it returns.
    c.exec("PRAGMA " + schema + ".journal_mode = DELETE;");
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

void DBManager::detachGSDB() {
    GSDB_IsReady = false;
    if (auto* self = I_) self->sqlManager().detach(GS_DB_NAME);
}

void DBManager::createTables_gsDB() {
    auto& c = sqlManager();
    Transaction tx(c);
    for (const auto stmt : Schema::statements()) {
        c.exec(stmt);
        if (stmt.find("gsDB.KnownPropType ") != std::string_view::npos)
            shouldApplyStartConfig = c.query("select count(1) from KnownPropType").scalar().asInt() == 0;
    }
    tx.commit();
}

int DBManager::currentGSDBVersion() {
    return sqlManager().query("select IFNULL(max(version), 0)  from gsDB.GSDBVersion;").scalar().asInt();
}

void DBManager::markGSDBVersion(int version) {
    sqlManager().runWith("insert or ignore into GSDBVersion values (?, ?);", version, Schema::VERSION);
}

// Memory mode -------------------------------------------------------------------------------

void DBManager::switchToInMemoryDB() {
    if (work_->isOpen()) throw std::logic_error("memory mode cannot start inside an action");
    eng::logInfo("<color=green>MARK</color>: DBManager#switchToInMemoryDB()");
    isInitialised = false;
    eng::logInfo("IN-FILE GSDB (props.count = {0})", file_->query("select count(1) from gsDB.Prop;").scalar().asInt());
    eng::logInfo("ATTACH IN-MEMORY GSDB");
    ram_->attach(MEMORY_DB_NAME, GS_DB_NAME);
    ramAttached_ = true;
    eng::logInfo("VACUUM INTO '{}'", MEMORY_DB_NAME);
    file_->vacuumInto(GS_DB_NAME, MEMORY_DB_NAME);
    if (eng::files::sizeOf(fullPathGSDB()) == 0) eng::logError("GSDB: switchToInMemoryDB left an empty save file");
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
    if (work_->isOpen()) throw std::logic_error("file mode cannot start inside an action");
    eng::logInfo("<color=green>MARK</color>: DBManager#switchToInFileDB()");
    const std::string mem = pathInDataFolder(std::string(GS_DB_NAME) + ".mem");
    fs::remove(mem);
    ram_->vacuumInto(GS_DB_NAME, mem);
    eng::files::syncFile(mem);
    signals::ReplaceGSDBWithOtherFileSignal::dispatch(std::string(GS_DB_NAME) + ".mem");
}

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
    startRoutine(dumpWhenIdle());
}

eng::Task<> DBManager::dumpWhenIdle() {
    co_await work_->idle();
    dumpMemoryToFile();
    signals::DBDumpToFileCompleteSignal::dispatch();
}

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
        std::error_code ec;
        fs::remove(tmp, ec);
    }
}

// Snapshots and summaries ---------------------------------------------------------------------

namespace {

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
    c.attach(fileUri(fullPath, "mode=ro"), REMOTE_GS_DB_NAME);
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

std::string DBManager::dumpCurrentGSDB2Sync() {
    if (!I_) throw std::logic_error("no DBManager");
    if (I_->work_->isOpen()) throw std::logic_error("a snapshot cannot be taken inside an action");
    const std::string path = fullPathGSDB() + "." + getInfoMark4CurrentGSDB();
    fs::remove(path);  // VACUUM INTO refuses a target that is not empty
    I_->sqlManager().vacuumInto(GS_DB_NAME, path);
    eng::files::syncFile(path);
    return path;
}

// The file swap -------------------------------------------------------------------------------

void DBManager::replaceGSDBWithFile(const std::string& fileName) {
    const std::string prefix = std::string(GS_DB_NAME) + ".";
    if (fileName.rfind(prefix, 0) != 0 || fileName.size() == prefix.size() ||
        fileName.find_first_of("/\\") != std::string::npos || fileName.find("..") != std::string::npos ||
        fileName == prefix + "prev" || fileName == prefix + "tmp")
        throw std::invalid_argument("not a save file name: '" + fileName + "'");
    if (work_->isOpen()) throw std::logic_error("the save cannot be replaced inside an action");

    const std::string candidate = pathInDataFolder(fileName);
    const auto report = inspectFile(candidate);
    if (report.check != FileCheck::Compatible || !report.hasProfile)
        throw std::runtime_error(fmt::format("{} cannot replace the save: {}", fileName,
                                             report.detail.empty() ? "too new or without a profile" : report.detail));
    eng::files::syncFile(candidate);

    const std::string live = fullPathGSDB();
    const std::string prev = live + ".prev";
    ++generation_;  // continuations queued for the old save must not write into the new one
    if (isInMemoryDBMode) {
        GSDB_IsReady = false;
        ram_->detach(GS_DB_NAME);
        ramAttached_ = false;
        isInMemoryDBMode = false;
    } else if (GSDB_IsReady) {
        detachGSDB();
    }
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
        resetShouldApplyStartConfig();
        attachGSDB();
        createTables_gsDB();
        sqlManager().exec("PRAGMA foreign_keys = ON;");
        updateGSDBIfNeed();
    } catch (const std::exception& e) {
        eng::logError("replacing the save with {} failed, the previous save is restored: {}", fileName, e.what());
        try {
            if (GSDB_IsReady) detachGSDB();
        } catch (const std::exception& detachError) {
            eng::logError("detaching the new save failed too: {}", detachError.what());
        }
        if (moved) eng::files::durableRename(prev, live);  // the old save back, in one step
        attachGSDB();
        throw;
    }
}

}  // namespace quorbel::qarn::db
