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
    // Set while enabled; backend answers arriving after disable or destruction see it expired.
    std::shared_ptr<bool> alive_;
    std::vector<eng::Connection> listeners_;
};

/// A listing or a download of the cloud save ended, and how; the sign-in settles the choice between
/// the saves, opens the loading screen's gate and ends a link's wait on it.
struct OnBackendLoadDataComplete : eng::Signal<OnBackendLoadDataComplete, DbLoadingSystem::LoadOutcome> {};

}  // namespace quorbel::qarn::services
