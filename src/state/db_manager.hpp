#pragma once
// The one owner of the save file "gsDB". When created it opens the connections, takes the data
// folder, checks, attaches, creates, resets and upgrades the save, then tells the game through
// DBInitialisationCompleteSignal, GotIncompatibleSaveSignal or GotUnusableSaveSignal (exactly one).
// It performs every whole-file operation (memory mode, dumps, the cloud snapshot, progress
// summaries, the validated file swap); each leaves either the old or the new file in place, whole.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/task.hpp"
#include "engine/scene/component.hpp"
#include "engine/sql/connection.hpp"
#include "state/data_folder_lock.hpp"
#include "state/db_signals.hpp"
#include "state/records/profile.hpp"
#include "state/unit_of_work.hpp"

namespace quorbel::qarn::db {

class DBManager : public eng::Component {
public:
    static constexpr const char* GS_DB_NAME = "gsDB";
    static constexpr const char* APP_DB_NAME = "appDB";
    static constexpr const char* REMOTE_GS_DB_NAME = "remoteGSDB";
    static constexpr const char* MEMORY_DB_NAME = "file::memory:?cache=shared";
    /// The save as it was before the last swap or dump: kept until a newer one takes its place.
    static constexpr const char* PREVIOUS_NAME = "gsDB.prev";
    /// A refused save that the player replaced by its backup, kept for a closer look.
    static constexpr const char* SET_ASIDE_NAME = "gsDB.refused";

    struct SQLITE_VERSION {
        int MAJOR = 3, MINOR = 24, PATCH = 0;
    };

    /// Where the save lives and where the shipped replacement saves are; set before creation.
    struct Settings {
        std::filesystem::path dataFolder = ".";
        std::filesystem::path resourcesFolder = "content";
        /// The game's start-up already holds the data folder for the whole run.
        bool folderHeldByCaller = false;
    };
    static void configure(Settings settings);
    static const Settings& settings();
    /// Clears every class-wide flag (a test, or a restart of the game in one process).
    static void resetClassState();

    // Class-wide state, readable by anyone.
    static SQLITE_VERSION driverVersion;
    static bool GSDB_IsReady;
    static bool isInitialised;
    static int previousGSDBVersion;
    static DBManager* instance() { return I_; }

    DBManager();
    ~DBManager() override;

    bool isInMemoryDBMode = false;
    bool migrationWasSuccessful = true;
    bool shouldApplyStartConfig = false;

    /// The connection in use: the memory one in memory mode, the file one otherwise.
    eng::sql::Connection& sqlManager();
    eng::sql::Connection& fileConnection() { return *file_; }
    /// The unit of work of the connection in use.
    UnitOfWork& work() { return *work_; }
    /// Grows with every replacement of the save: a continuation queued earlier must not write.
    std::uint64_t generation() const { return generation_; }

    void initDatabase();
    static bool isGSDBFileCompatible(const std::string& fullPath);
    static void attachGSDB();
    static void detachGSDB();
    void createTables_gsDB();
    void resetProgressAtMinorState();
    void updateGSDBIfNeed();
    void runMigrationToAppDBv7();
    /// Runs the one step from version `from` to the next, with its version marks.
    void runMigrationStep(int from);
    int currentGSDBVersion();
    void markGSDBVersion(int version);
    void resetShouldApplyStartConfig() { shouldApplyStartConfig = false; }

    void switchToInMemoryDB();
    void switchToInFileDB();
    /// The dump on PushInRAMDB2FileSignal; waits for an open unit of work first.
    void PushInRAMDB2FileSignalHandler();
    /// Writes the memory copy to "gsDB" through "gsDB.tmp": the old file stays until the new one is whole.
    void dumpMemoryToFile();

    static std::string dumpCurrentGSDB2Sync();
    static std::string getInfoMark4CurrentGSDB();
    static GameStateProgressMeta getGameStateProgressMeta4CurrentGSDB();
    static GameStateProgressMeta getGameStateProgressMeta4RemoteGSDB(const std::string& fullPath);

    /// Puts the file `fileName` of the data folder in place of the save: checked, flushed, the old
    /// one kept as "gsDB.prev", the new one upgraded; on any error the old save is back in place.
    /// Needs no open unit of work (await work().idle() first). Dispatches nothing. A non-empty
    /// `identity` is written into the new file before it takes the save's name, so that the
    /// file and the identity it is played under change in one step.
    void replaceGSDBWithFile(const std::string& fileName, const std::string& identity = {});

    /// The name under which the save records the device identity it is played under.
    static constexpr const char* IDENTITY_VARIABLE = "DeviceUniqueID";
    /// The identity recorded in the save file at `path`; "" when there is none or it can't be read.
    static std::string identityRecordedIn(const std::string& path);
    /// Records `identity` in the save in use, unless it records one already.
    void recordIdentityIfNone(const std::string& identity);

    /// The backup beside a refused save, when it opens as a played save of its own.
    static bool hasUsableBackup();
    /// Puts the backup in place of the refused save, which is kept as "gsDB.refused". The game
    /// is not running on the save: the next start opens the backup. Throws when it cannot.
    static void restoreBackup();
    /// Puts the file `fileName` of the data folder (the account's cloud save, fetched) in place of
    /// the refused save, which is kept as "gsDB.refused", with `identity` recorded in it first.
    /// The next start opens it. Throws when the file is not a whole save or cannot be moved.
    static void replaceRefusedSave(const std::string& fileName, const std::string& identity);

    static const std::string& fullPathGSDB();
    static const std::string& fullPathAppDB();
    static std::string pathInDataFolder(const std::string& name);

    /// MAJOR.MINOR.PATCH of a version text; 3.24.0 unless its first three parts are numbers.
    static SQLITE_VERSION parseDriverVersion(const std::string& text);
    /// The statement form of the board's cell swap: true for UPDATE ... FROM.
    static bool useUpdateFromSwap();

    /// Result of inspecting a save file without changing it.
    enum class FileCheck { Missing, Empty, Compatible, TooNew, Damaged, Foreign };
    struct FileReport {
        FileCheck check = FileCheck::Missing;
        int version = 0;
        bool hasProfile = false;
        std::string detail;
    };
    static FileReport inspectFile(const std::string& fullPath);
    /// What a failure to open or write the save means for the player: a full disk, a read-only
    /// file or folder, damage, or anything else.
    static signals::SaveProblem problemOf(const std::exception& e);

protected:
    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;

private:
    void readDriverVersion();
    void applyDurability(eng::sql::Connection& c, const std::string& schema);
    void reportUnusable(signals::SaveProblem problem, const std::string& why);
    /// Throws unless `fileName` names a candidate save of the data folder ("gsDB.<something>").
    static void checkSaveFileName(const std::string& fileName);
    /// Moves the whole file `whole` to the save's name, the refused save set aside first.
    static void putInPlaceOfRefusedSave(const std::string& whole);
    /// Refuses a file that is not a whole save of a version this game reads; else writes this
    /// device's identity into it (when given) and makes it durable, ready to take the save's place.
    static void makeReadyToReplaceTheSave(const std::string& candidate, const std::string& fileName,
                                          const std::string& identity);
    void migrateAttached();
    eng::Task<> dumpWhenIdle();

    std::unique_ptr<eng::sql::Connection> file_;
    std::unique_ptr<eng::sql::Connection> ram_;
    std::unique_ptr<UnitOfWork> work_;
    std::optional<DataFolderLock> lock_;
    std::uint64_t generation_ = 0;
    bool ramAttached_ = false;

    static DBManager* I_;
};

}  // namespace quorbel::qarn::db
