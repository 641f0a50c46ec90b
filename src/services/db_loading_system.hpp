#pragma once
// The cloud copy of the save in the signed-in account's file store. One file operation runs at a
// time (listing, download or upload); uploads are at least six seconds apart and a refused or
// failed one is retried by a once-a-second loop. Only store files named "gsDB." plus a well-formed
// progress mark are looked at; a download is kept only when its size and checksum match and it
// opens as a save. Nothing here replaces the save without a swap that keeps the old one whole.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/task.hpp"
#include "engine/signals/signal.hpp"
#include "platform/backend.hpp"

namespace quorbel::qarn::services {

class DbLoadingSystem {
public:
    static constexpr int TIMER = 6;

    /// How a listing that was not an upload ended.
    enum class LoadOutcome { MetadataOnly, NoFile, Downloaded, Failed };

    bool isDbLoadingSystemAllowed = true;
    bool skipComparison = false;
    std::optional<platform::BackendFile> fileMetadata;
    bool getOnlyMetadata = false;
    std::string remoteGSDBPath;

    /// While true, pushes are only marked pending (a choice is open, or the account is not ours).
    std::function<bool()> pushesHeld;
    /// Told the end of every upload attempt that reached the store: success, and the error's name.
    std::function<void(bool, const std::string&)> onSyncAttempt;
    /// The account the file requests go to now; empty while a sign-in is on its way, when that
    /// may be changing. An upload goes on only while this is the account it began in.
    std::function<std::string()> signedInAccount;

    DbLoadingSystem();
    ~DbLoadingSystem();

    /// Starts the pending-upload loop and listens to the cloud signals.
    void enable();
    void disable();

    void CleanSavesFromDirectory();
    void LoadAllMetaInfoFromFolderFiles(bool onlyMetadata);
    void PushGDSBToCloud();
    /// Swaps the download in for the save, recording in it the device identity it is to be
    /// played under; true when the new save is in place.
    eng::Task<bool> AttachNewDB(std::string identity);
    void DeleteFile(const std::string& path);
    /// Gives up a download whose choice went to the local save.
    void dropDownload();

    bool busy() const { return globalFileLock_ > 0; }
    bool uploading() const { return isUploading_; }
    bool uploadPending() const { return isShouldToPush_; }
    int timerToUpload() const { return timerToUpload_; }

    /// "gsDB." followed by a well-formed progress mark.
    static bool isCloudSaveName(const std::string& name);
    /// One turn of the pending-upload loop (the loop runs it once a second).
    void pendingUploadTurn();

private:
    void OnGetFileMeta(const platform::BackendReply<std::vector<platform::BackendFile>>& reply);
    void prune(std::vector<platform::BackendFile> files);
    void download();
    void SaveData(const std::string& bytes, const platform::BackendFile& meta);
    void DoUploadFiles();
    void OnInitFileUpload(const std::vector<std::string>& urls);
    void OnUploadSuccess();
    void OnInitFailed(const platform::BackendError& error);
    void OnBackendFileError(const platform::BackendError& error);
    void OnBackendFileErrorProceed();
    /// The account the upload began in is still the one signed in (nothing to compare without one).
    bool uploadStillInItsAccount() const;
    /// Gives up the running upload without a further request (they would reach another account);
    /// its answers still on their way are dropped, and the pending-upload loop tries again later.
    void abandonUpload();
    /// The answer of a step of upload number `run`, to be dropped once that upload is over.
    bool staleUploadAnswer(int run) const { return run != uploadRun_; }
    void finishLoad(LoadOutcome outcome);
    eng::Task<> replaceDuringPlay(std::string fileName);
    /// The pending-upload loop: a turn at once, then one a second, while the system lives.
    eng::Task<> CheckInternetForeverAsync(std::weak_ptr<bool> alive);
    // The developer panel's buttons and the save's own requests.
    void PushGDSBToCloudSignalHandler();
    void PullGSDBFromCloudSignalHandler();
    void ReplaceGSDBWithOtherFileSignalHandler(const std::string& fileName);
    void SwitchStoringPlaceOfGSDBSignalHandler();

    int globalFileLock_ = 0;
    bool isUploading_ = false;
    bool isShouldToPush_ = false;
    int timerToUpload_ = -1;
    std::string pathGSDBToUpload_, gsDBNameToUpload_;
    // The account the running upload began in, and its number: a given-up upload's answers are
    // told from the next one's by it.
    std::string uploadAccount_;
    int uploadRun_ = 0;
    // Set while enabled; backend answers arriving after disable or destruction see it expired.
    std::shared_ptr<bool> alive_;
    std::vector<eng::Connection> listeners_;
};

/// A listing or a download of the cloud save ended, and how; the sign-in settles the choice between
/// the saves, opens the loading screen's gate and ends a link's wait on it.
struct OnBackendLoadDataComplete : eng::Signal<OnBackendLoadDataComplete, DbLoadingSystem::LoadOutcome> {};

}  // namespace quorbel::qarn::services
