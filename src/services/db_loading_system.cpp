/*
 * Moves the save between this device and the signed-in account's store, one operation at a time.
 * Loads and uploads both begin with a listing and meet in OnGetFileMeta, where isUploading_ and
 * getOnlyMetadata pick the way on: a snapshot and its upload, a bare outcome, or a download that
 * is verified before remoteGSDBPath names it. globalFileLock_ is above zero while an operation
 * runs, so the ways out bring it back to zero. Loads report through OnBackendLoadDataComplete; a
 * postponed or failed upload sets isShouldToPush_, and the one-second loop tries again.
 */
#include "services/db_loading_system.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <utility>

#include "core/game_play_statistics.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "platform/local/local_backend.hpp"
#include "platform/services.hpp"
#include "services/backend_signals.hpp"
#include "state/db_manager.hpp"
#include "state/db_signals.hpp"

namespace quorbel::qarn::services {

namespace fs = std::filesystem;
using db::DBManager;
using platform::BackendError;
using platform::BackendFile;
using platform::BackendReply;

namespace {

constexpr const char* PREFIX = "gsDB.";

// At error level: the analytics log hook reports every such line as an "error" event.
void logError(const std::string& text) { eng::logError("{}", text); }

fs::path dataFolder() { return DBManager::settings().dataFolder; }

}  // namespace

DbLoadingSystem::DbLoadingSystem() = default;
DbLoadingSystem::~DbLoadingSystem() { disable(); }

// The whole name has to match: gsDB.C12_T340_E5_S9876 passes, while gsDB.mem and
// gsDB.C1_T2_E3_S4.tmp do not. SaveData joins an accepted name to the data folder, so the pattern
// also keeps path separators out of it.
bool DbLoadingSystem::isCloudSaveName(const std::string& name) {
    static const std::regex mark(R"(gsDB\.C\d{1,9}_T\d{1,9}_E\d{1,9}_S\d{1,12})");
    return std::regex_match(name, mark);
}

// The loop holds only a weak token and tests it before touching this object, so disable() ends it
// at its next wake-up. A later enable() makes a new token, so an old loop cannot carry on beside
// the new one.
eng::Task<> DbLoadingSystem::CheckInternetForeverAsync(std::weak_ptr<bool> alive) {
    while (!alive.expired()) {
        pendingUploadTurn();
        co_await eng::delayRealtime(1.0);
    }
}

void DbLoadingSystem::enable() {
    // A second call would connect the listeners twice, and each signal would then be served twice.
    if (alive_) return;
    // Callbacks from an earlier enabled period return at their expired token without releasing the
    // lock, so a lock left from then would block the store for good.
    globalFileLock_ = 0;
    alive_ = std::make_shared<bool>(true);
    eng::spawn(CheckInternetForeverAsync(alive_));
    using namespace signals::backend;
    listeners_.push_back(PushGDSBToCloudSignal::connect([this] { PushGDSBToCloudSignalHandler(); }));
    listeners_.push_back(PullGSDBFromCloudSignal::connect([this] { PullGSDBFromCloudSignalHandler(); }));
    listeners_.push_back(signals::ReplaceGSDBWithOtherFileSignal::connect(
        [this](const std::string& name) { ReplaceGSDBWithOtherFileSignalHandler(name); }));
    listeners_.push_back(
        signals::SwitchStoringPlaceOfGSDBSignal::connect([this] { SwitchStoringPlaceOfGSDBSignalHandler(); }));
}

void DbLoadingSystem::PushGDSBToCloudSignalHandler() { PushGDSBToCloud(); }

void DbLoadingSystem::PullGSDBFromCloudSignalHandler() { LoadAllMetaInfoFromFolderFiles(false); }

void DbLoadingSystem::ReplaceGSDBWithOtherFileSignalHandler(const std::string& fileName) {
    if (!alive_) return;  // the save system is gone: the game closed meanwhile
    eng::spawn(replaceDuringPlay(fileName));
}

void DbLoadingSystem::SwitchStoringPlaceOfGSDBSignalHandler() {
    if (auto* db = DBManager::instance()) {
        if (db->isInMemoryDBMode)
            db->switchToInFileDB();
        else
            db->switchToInMemoryDB();
    }
}

// Requests already sent are not cancelled here; their callbacks find the token expired and return
// before using this object. The destructor relies on the same thing.
void DbLoadingSystem::disable() {
    alive_.reset();
    listeners_.clear();
}

// One turn of the loop, about a second. A push that starts here sets the countdown to TIMER and
// the same turn lowers it: a TIMER of 3 would read 2, then 1, then 0, and the third turn after the
// push could upload again. The countdown rests at -1.
void DbLoadingSystem::pendingUploadTurn() {
    if (platform::services().device().reachable() && isShouldToPush_) PushGDSBToCloud();
    if (timerToUpload_ >= 0) --timerToUpload_;
}

// An empty path or a missing file is a quiet no-op, so callers may pass a path whose file is
// already gone; pathGSDBToUpload_, for one, is never cleared after its snapshot is deleted.
void DbLoadingSystem::DeleteFile(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !fs::exists(path, ec)) return;
    fs::remove(path, ec);
    eng::logInfo("File deleted.");
}

// Removes leftover side files, but first decides whether the live save is usable, because the
// previous save may be needed in its place. It also runs after a failed cloud operation, so
// whatever must outlive a failure needs its own exception in the loop below.
void DbLoadingSystem::CleanSavesFromDirectory() {
    const auto folder = dataFolder();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    const auto live = folder / DBManager::GS_DB_NAME;
    const bool liveMissingOrEmpty = !fs::exists(live, ec) || fs::file_size(live, ec) == 0;
    if (!liveMissingOrEmpty) {
        const auto check = DBManager::inspectFile(live.string()).check;
        if (check != DBManager::FileCheck::Compatible && check != DBManager::FileCheck::Empty) {
            // The player chooses what becomes of a save that cannot be opened; until then
            // every copy beside it may be the one worth keeping.
            eng::logInfo("the save cannot be used as it is; the files beside it stay as they are");
            return;
        }
    }
    const std::string keep = fs::path(remoteGSDBPath).filename().string();
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file()) continue;
        const auto name = entry.path().filename().string();
        eng::logInfo("Processed file '{}'", entry.path().string());
        // Only the save's own side files: a folder name holding "gsDB" must not matter.
        if (name.rfind(PREFIX, 0) != 0) continue;
        if (name == keep && !keep.empty()) continue;  // a download whose choice is open
        if (name == DBManager::PREVIOUS_NAME) {
            // Both conditions matter: a good live save must not be overwritten by its older
            // backup, and an empty backup would be no gain over an empty live file.
            if (liveMissingOrEmpty && fs::file_size(entry.path(), ec) > 0) {
                fs::remove(live, ec);
                eng::files::durableRename(entry.path(), live);
                eng::logInfo("the previous save {} is back in place of the empty one", name);
            }
            // Otherwise the backup stays until a newer good save takes its place.
            continue;
        }
        if (name == std::string(PREFIX) + "mem") continue;  // the memory mode's own dump
        if (name == DBManager::SET_ASIDE_NAME) continue;    // a refused save the player replaced
        fs::remove(entry.path(), ec);
    }
    // Still true here only when no non-empty previous save was moved into place above. A live file
    // that is missing altogether does not set skipComparison.
    if (fs::exists(live, ec) && fs::file_size(live, ec) == 0) {
        fs::remove(live, ec);
        skipComparison = true;
        eng::logInfo("the save was empty; a cloud save that is ahead is taken without asking");
        GamePlayStatistics::ApplicationOnlogMessageReceived("gsdb_has_no_progress", "ProcessDirectory", "Error");
    }
}

// With onlyMetadata the work ends at the listing and fileMetadata describes the cloud save;
// otherwise the file is downloaded too. The answer comes later through OnBackendLoadDataComplete.
void DbLoadingSystem::LoadAllMetaInfoFromFolderFiles(bool onlyMetadata) {
    if (!isDbLoadingSystemAllowed) return;
    // An upload still waiting for answers from the account signed out of keeps nobody's store busy.
    if (globalFileLock_ > 0 && !uploadAccount_.empty() && !uploadStillInItsAccount()) abandonUpload();
    if (globalFileLock_ > 0) {
        logError("Another cloud file operation is running.");
        // A metadata request that meets a running upload gets no outcome at all; the other refused
        // requests hear Failed.
        if (!onlyMetadata || !isUploading_) finishLoad(LoadOutcome::Failed);
        return;
    }
    getOnlyMetadata = onlyMetadata;
    globalFileLock_ = 1;
    platform::services().backend().listFiles([this, alive = std::weak_ptr<bool>(alive_)](const auto& reply) {
        if (alive.expired()) return;  // the save system is gone: the game closed meanwhile
        OnGetFileMeta(reply);
    });
}

// Expects the lock to be held by the caller. The lock stays held on the way into an upload, a
// download or a prune, and is released here only where the listing itself was the whole job.
void DbLoadingSystem::OnGetFileMeta(const BackendReply<std::vector<BackendFile>>& reply) {
    if (reply.error) return OnBackendFileError(*reply.error);
    std::vector<BackendFile> files;
    for (const auto& f : reply.value)
        if (isCloudSaveName(f.fileName))
            files.push_back(f);
        else
            eng::logInfo("the store file '{}' is not a save; it is left alone", f.fileName);
    eng::logInfo("Loading {} files", files.size());
    if (files.size() >= 2) return prune(std::move(files));
    if (files.size() == 1) {
        eng::logInfo("Loaded filename {}", files.front().fileName);
        fileMetadata = files.front();
        if (isUploading_) return DoUploadFiles();
        if (getOnlyMetadata) {
            globalFileLock_ = 0;
            return finishLoad(LoadOutcome::MetadataOnly);
        }
        return download();
    }
    fileMetadata.reset();
    if (isUploading_) return DoUploadFiles();
    globalFileLock_ = 0;
    finishLoad(LoadOutcome::NoFile);
}

// Keeps the file with the latest modification time and deletes the rest, then lists again. The
// comparison is strict, so of equal times the first stays: for 100, 300, 300 the second file is
// kept and the first and third are deleted.
void DbLoadingSystem::prune(std::vector<BackendFile> files) {
    std::size_t newest = 0;
    for (std::size_t i = 1; i < files.size(); ++i)
        if (files[i].lastModifiedMillis > files[newest].lastModifiedMillis) newest = i;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < files.size(); ++i)
        if (i != newest) names.push_back(files[i].fileName);
    // Copied because the members may change before the store answers; the run number lets an
    // upload that was given up meanwhile be recognised.
    const bool onlyMetadata = getOnlyMetadata;
    const bool forUpload = isUploading_;
    const int run = uploadRun_;
    platform::services().backend().deleteFiles(
        names, [this, alive = std::weak_ptr<bool>(alive_), onlyMetadata, forUpload, run](const auto& reply) {
            if (alive.expired()) return;  // the save system is gone: the game closed meanwhile
            // The stale check has to come before the account check: uploadAccount_ belongs to the
            // newest upload, so a late answer of an older run could otherwise make abandonUpload
            // stop the newer one.
            if (forUpload && staleUploadAnswer(run)) return;
            if (forUpload && !uploadStillInItsAccount()) return abandonUpload();
            if (reply.error) return OnBackendFileError(*reply.error);
            eng::logInfo("DeleteResultCallback success");
            // The request that found the clutter is taken up again on the pruned store.
            globalFileLock_ = 1;
            getOnlyMetadata = onlyMetadata;
            platform::services().backend().listFiles(
                [this, alive = std::weak_ptr<bool>(alive_), forUpload, run](const auto& r) {
                    if (alive.expired()) return;  // the save system is gone: the game closed meanwhile
                    if (forUpload && staleUploadAnswer(run)) return;
                    if (forUpload && !uploadStillInItsAccount()) return abandonUpload();
                    OnGetFileMeta(r);
                });
        });
}

void DbLoadingSystem::download() {
    if (!fileMetadata) {
        globalFileLock_ = 0;
        return finishLoad(LoadOutcome::Failed);
    }
    ++globalFileLock_;
    // The file asked for, kept with the request: a listing may replace the metadata meanwhile.
    const auto meta = *fileMetadata;
    platform::services().backend().httpGet(
        meta.downloadUrl, [this, alive = std::weak_ptr<bool>(alive_), meta](const auto& reply) {
            if (alive.expired()) return;  // the save system is gone: the game closed meanwhile

            if (reply.error) {
                logError("downloading the cloud save failed: " + reply.error->report());
                globalFileLock_ = 0;
                return finishLoad(LoadOutcome::Failed);
            }
            SaveData(reply.value, meta);
        });
}

// Takes a download in steps: size and checksum against the listing, a durable write, then a look
// inside the file. The live save is not touched, and remoteGSDBPath is set only when all steps
// passed.
void DbLoadingSystem::SaveData(const std::string& bytes, const platform::BackendFile& meta) {
    // Released before any outcome goes out, so a listener that answers with another cloud
    // operation is not refused.
    globalFileLock_ = 0;
    if (static_cast<std::int64_t>(bytes.size()) != meta.size ||
        platform::LocalBackend::checksumOf(bytes) != meta.checksum) {
        logError(fmt::format("the download of {} is broken ({} of {} bytes, checksum mismatch); the local save stays",
                             meta.fileName, bytes.size(), meta.size));
        return finishLoad(LoadOutcome::Failed);
    }
    const auto path = (dataFolder() / meta.fileName).string();
    try {
        eng::files::writeDurably(path, bytes);
    } catch (const std::exception& e) {
        logError(e.what());
        return finishLoad(LoadOutcome::Failed);
    }
    const auto report = DBManager::inspectFile(path);
    // A save marked TooNew is kept and reported as Downloaded like a compatible one; what becomes
    // of it is up to the listeners of the outcome.
    if (report.check != DBManager::FileCheck::Compatible && report.check != DBManager::FileCheck::TooNew) {
        logError(fmt::format("the download of {} is not a save ({}); it is deleted", meta.fileName, report.detail));
        DeleteFile(path);
        return finishLoad(LoadOutcome::Failed);
    }
    // From here on CleanSavesFromDirectory spares the file and AttachNewDB can use it, until it is
    // dropped or put in place.
    remoteGSDBPath = path;
    eng::logInfo("Remote gsDB saved");
    finishLoad(LoadOutcome::Downloaded);
}

void DbLoadingSystem::dropDownload() {
    DeleteFile(remoteGSDBPath);
    remoteGSDBPath.clear();
}

void DbLoadingSystem::finishLoad(LoadOutcome outcome) { OnBackendLoadDataComplete::dispatch(outcome); }

// Without a signedInAccount callback there is nothing to compare, and the upload always counts as
// being in its account.
bool DbLoadingSystem::uploadStillInItsAccount() const {
    return !signedInAccount || signedInAccount() == uploadAccount_;
}

void DbLoadingSystem::abandonUpload() {
    eng::logInfo("the upload of {} is given up: the signed-in account changed under it; it is tried again later",
                 gsDBNameToUpload_.empty() ? "the save" : gsDBNameToUpload_);
    // Callbacks carry the run they were asked in. If run 7 is given up the counter becomes 8, and
    // a late answer is then presented to staleUploadAnswer with 7.
    ++uploadRun_;
    DeleteFile(pathGSDBToUpload_);
    isUploading_ = false;
    isShouldToPush_ = true;
    globalFileLock_ = 0;
    gsDBNameToUpload_.clear();
    uploadAccount_.clear();
}

// Starts an upload when the lock is free, the countdown has run out, nothing holds pushes and the
// account is known. Otherwise the wish is kept in isShouldToPush_ for a later turn of the loop.
// When cloud loading is not allowed or nobody is signed in, the call returns without recording
// anything.
void DbLoadingSystem::PushGDSBToCloud() {
    if (!isDbLoadingSystemAllowed || !platform::services().backend().signedIn()) return;
    // While a sign-in is on its way the account may be changing: the upload waits for its answer.
    const auto account = signedInAccount ? signedInAccount() : std::string("signed in");
    if (globalFileLock_ == 0 && timerToUpload_ <= 0 && !(pushesHeld && pushesHeld()) && !account.empty()) {
        timerToUpload_ = TIMER;
        isShouldToPush_ = false;
        isUploading_ = true;
        getOnlyMetadata = false;
        // Taken before the listing is asked for, so that a load or a second push arriving during
        // the wait sees the store as busy.
        globalFileLock_ = 1;
        uploadAccount_ = account;
        const int run = ++uploadRun_;
        platform::services().backend().listFiles([this, alive = std::weak_ptr<bool>(alive_), run](const auto& reply) {
            if (alive.expired()) return;  // the save system is gone: the game closed meanwhile
            if (staleUploadAnswer(run)) return;
            if (!uploadStillInItsAccount()) return abandonUpload();
            OnGetFileMeta(reply);
        });
    } else {
        isShouldToPush_ = true;
    }
}

// Runs once the listing has shown what the store holds. The conditions are tested again because
// time has passed since PushGDSBToCloud checked them. A postponed upload keeps the countdown that
// the push set, so the retry waits for it to run out.
void DbLoadingSystem::DoUploadFiles() {
    auto* db = DBManager::instance();
    if (!db || db->work().isOpen() || (pushesHeld && pushesHeld())) {
        // Not now: an action is writing, or a choice opened meanwhile.
        isUploading_ = false;
        isShouldToPush_ = true;
        globalFileLock_ = 0;
        uploadAccount_.clear();
        return;
    }
    // The upload works from a copy, so play can go on changing the live save meanwhile. The copy's
    // file name becomes the name in the store.
    try {
        pathGSDBToUpload_ = DBManager::dumpCurrentGSDB2Sync();
    } catch (const std::exception& e) {
        return OnBackendFileError({platform::BackendCodes::TRANSFER_FAILED, std::string("snapshot: ") + e.what()});
    }
    gsDBNameToUpload_ = fs::path(pathGSDBToUpload_).filename().string();
    platform::services().backend().initiateUploads(
        {gsDBNameToUpload_}, [this, alive = std::weak_ptr<bool>(alive_), run = uploadRun_](const auto& reply) {
            if (alive.expired()) return;  // the save system is gone: the game closed meanwhile
            if (staleUploadAnswer(run)) return;
            if (!uploadStillInItsAccount()) return abandonUpload();
            if (reply.error) return OnInitFailed(*reply.error);
            OnInitFileUpload(reply.value);
        });
}

// Sends the snapshot's bytes and then finalizes the upload, asking for the second step only after
// the first succeeded. One name was announced, so only the first address is used.
void DbLoadingSystem::OnInitFileUpload(const std::vector<std::string>& urls) {
    std::string bytes;
    try {
        bytes = eng::files::readAll(pathGSDBToUpload_);
    } catch (const std::exception& e) {
        return OnBackendFileError({platform::BackendCodes::TRANSFER_FAILED, e.what()});
    }
    if (urls.empty()) return OnBackendFileError({platform::BackendCodes::TRANSFER_FAILED, "no upload address"});
    platform::services().backend().httpPut(
        urls.front(), std::move(bytes),
        [this, alive = std::weak_ptr<bool>(alive_), run = uploadRun_](const auto& reply) {
            if (alive.expired()) return;  // the save system is gone: the game closed meanwhile
            if (staleUploadAnswer(run)) return;
            if (!uploadStillInItsAccount()) return abandonUpload();
            if (reply.error) {
                logError(fmt::format("uploading the save failed: {}", reply.error->report()));
                return OnBackendFileErrorProceed();
            }
            platform::services().backend().finalizeUploads(
                {gsDBNameToUpload_}, [this, alive = std::weak_ptr<bool>(alive_), run](const auto& r) {
                    if (alive.expired()) return;  // the save system is gone: the game closed meanwhile
                    if (staleUploadAnswer(run)) return;
                    // Finalized or not, the upload was asked of its own account: its answer is
                    // taken as it is, but nothing more is asked of the store when that changed.

                    if (r.error) {
                        // Only the finalize step reports to onSyncAttempt; a failed listing,
                        // snapshot or transfer ends without calling it.
                        if (onSyncAttempt) onSyncAttempt(false, fmt::format("error_{}", r.error->code));
                        return OnBackendFileError(*r.error);
                    }
                    OnUploadSuccess();
                });
        });
}

// The earlier cloud file is deleted only now, after the new one is finalized, so a failure on the
// way still leaves the account with a save. The lock is held until that deletion is answered.
void DbLoadingSystem::OnUploadSuccess() {
    if (onSyncAttempt) onSyncAttempt(true, "ok");
    eng::logInfo("File upload success: {}", gsDBNameToUpload_);
    DeleteFile(pathGSDBToUpload_);
    isUploading_ = false;
    const auto earlier = fileMetadata;
    // The upload is over: a later file error must not be taken for one of an upload.
    const auto uploaded = std::exchange(gsDBNameToUpload_, {});
    // Only the name is known at this point; the download address, size and checksum are blank
    // until the next listing fills them in.
    fileMetadata = BackendFile{uploaded, {}, {}, 0, 0};
    // The earlier file is the account's the upload went to; another account's store is not touched,
    // and the next listing there prunes it.
    if (earlier && earlier->fileName != uploaded && uploadStillInItsAccount()) {
        // Reached only when the names differ: with S10 in the store and S20 uploaded, the S10 file
        // goes, while an upload under the same name has nothing to delete. If the deletion fails,
        // the next listing finds two files and prunes them.
        platform::services().backend().deleteFiles(
            {earlier->fileName}, [this, alive = std::weak_ptr<bool>(alive_), run = uploadRun_](const auto& reply) {
                if (alive.expired()) return;  // the save system is gone: the game closed meanwhile
                if (staleUploadAnswer(run)) return;
                globalFileLock_ = 0;
                uploadAccount_.clear();
                if (reply.error) logError("deleting the earlier cloud save failed: " + reply.error->report());
            });
        return;
    }
    globalFileLock_ = 0;
    uploadAccount_.clear();
}

// Only an upload that the store still considers pending is worth aborting; other errors take the
// common failure road. There gsDBNameToUpload_, still set, marks the failure as an upload's
// although isUploading_ is already false.
void DbLoadingSystem::OnInitFailed(const BackendError& error) {
    eng::logInfo("OnInitFailed {}", error.report());
    isUploading_ = false;
    DeleteFile(pathGSDBToUpload_);
    if (error.code != platform::BackendCodes::FILE_OPERATION_PENDING) return OnBackendFileError(error);
    platform::services().backend().abortUploads(
        {gsDBNameToUpload_}, [this, alive = std::weak_ptr<bool>(alive_), run = uploadRun_](const auto& reply) {
            if (alive.expired()) return;  // the save system is gone: the game closed meanwhile
            if (staleUploadAnswer(run)) return;
            if (reply.error) return OnBackendFileError(*reply.error);
            globalFileLock_ = std::max(0, globalFileLock_ - 1);
            // The aborted upload is over: until its retry starts, a failed listing is a listing's failure.
            gsDBNameToUpload_.clear();
            uploadAccount_.clear();
            // While the countdown set by the failed try is still running, this call only records
            // the wish, and a later turn of the loop does the upload.
            PushGDSBToCloud();
        });
}

void DbLoadingSystem::OnBackendFileError(const BackendError& error) {
    logError(fmt::format("cloud file operation failed: {} ({})", error.message, error.code));
    OnBackendFileErrorProceed();
}

// The common end of failed operations: it removes the snapshot, clears the upload's state, frees
// the lock and leaves a push owed, even when it was a listing that failed.
void DbLoadingSystem::OnBackendFileErrorProceed() {
    // Has to be read before the fields below are cleared. An upload's failure sends no load
    // outcome, since listeners would take it for the answer to a load they asked for.
    const bool wasUpload = isUploading_ || !gsDBNameToUpload_.empty();
    signals::backend::OnSyncGSDBCompletedSignal::dispatch(false);
    DeleteFile(pathGSDBToUpload_);
    CleanSavesFromDirectory();
    isUploading_ = false;
    isShouldToPush_ = true;
    globalFileLock_ = 0;
    gsDBNameToUpload_.clear();
    uploadAccount_.clear();
    if (!wasUpload) finishLoad(LoadOutcome::Failed);
}

// Puts the downloaded save in place of the live one and tells the game to start from it. False
// means that no replacement was completed. The identity is taken by value because the coroutine
// outlives the call that started it, and a reference could dangle across the wait.
eng::Task<bool> DbLoadingSystem::AttachNewDB(std::string identity) {
    if (!fileMetadata || remoteGSDBPath.empty()) co_return false;
    const std::string name = fileMetadata->fileName;  // the listing may replace the metadata meanwhile
    auto* db = DBManager::instance();
    if (!db) co_return false;
    co_await db->work().idle();
    // The wait for running work may last until the game closes, so the manager is looked up afresh
    // instead of trusting the pointer from before it.
    db = DBManager::instance();
    if (!db) co_return false;
    try {
        db->replaceGSDBWithFile(name, identity);
    } catch (const std::exception& e) {
        logError(fmt::format("the cloud save {} could not be put in place; the local save stays: {}", name, e.what()));
        // A download that could not be put in place is deleted and forgotten, so a later attempt
        // needs a new download.
        dropDownload();
        co_return false;
    }
    // Only the path is forgotten here, so a later clean-up no longer spares a file of that name as
    // an open choice.
    remoteGSDBPath.clear();
    eng::logInfo("the save was replaced by the cloud save {}", name);
    signals::DBInitialisationCompleteSignal::dispatch();
    co_return true;
}

// The same exchange for a file named by a signal, without the bookkeeping of a download:
// remoteGSDBPath and fileMetadata stay as they are. On failure the error is logged and no
// initialisation signal is sent. The name is a copy, as the signal's string may be gone after the
// wait.
eng::Task<> DbLoadingSystem::replaceDuringPlay(std::string fileName) {
    auto* db = DBManager::instance();
    if (!db) co_return;
    co_await db->work().idle();
    db = DBManager::instance();
    if (!db) co_return;
    try {
        db->replaceGSDBWithFile(fileName);
    } catch (const std::exception& e) {
        logError(fmt::format("replacing the save with {} failed: {}", fileName, e.what()));
        co_return;
    }
    signals::DBInitialisationCompleteSignal::dispatch();
}

}  // namespace quorbel::qarn::services
