#pragma once
// The backend sign-in and the choice between the local and the cloud save. The loading screen
// calls StartAuth and waits for isAuthCompleted (the first cloud listing and the remote
// configuration have answered or failed); the game scene waits until the choice is settled,
// which it learns through onRemoteGSDBChecked. No sign-in, link, failure or choice replaces a
// save the player did not give up: pushes wait while a choice is open, before the start-up
// comparison succeeded, and while the game is signed in to an account it has not adopted.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game_play_statistics.hpp"
#include "engine/async/task.hpp"
#include "engine/signals/signal.hpp"
#include "platform/backend.hpp"
#include "services/db_loading_system.hpp"
#include "services/remote_config_system.hpp"
#include "services/services_signals.hpp"
#include "state/db_signals.hpp"

namespace quorbel::qarn::db {
struct GameStateProgressMeta;
}

namespace quorbel::qarn::services {

enum class AuthRequestType { None = 0, Auth = 1, Link = 2 };

class BackendAuthSystem {
public:
    static constexpr const char* PLAYER_ID = "UniqueID";
    static constexpr const char* TASK_ACTIVATOR_TO_PUSH_SAVE = "task_1_008";
    static constexpr double RECONNECT_SECONDS = 3.0;
    /// How often the store is asked again for the comparison a failed start listing missed.
    static constexpr double LATE_COMPARISON_SECONDS = 10.0;

    BackendAuthSystem();
    ~BackendAuthSystem();

    bool isAuthCompleted = false;
    /// The game's title on the backend, named by every sign-in.
    std::string titleId;
    /// Called when the choice between the local and the cloud save is settled at start.
    std::function<void()> onRemoteGSDBChecked;

    // Account state.
    std::string BackendId, EntityID, EntityType, AuthTicket;
    bool ForceLink = false, IsSocialLoggedIn = false, IsStoreAccountLoggedIn = false;
    std::string socialUserName;

    /// Listens to the signals it serves and starts the cloud-save loop.
    void enable();
    void disable();

    void StartAuth();
    bool IsForcedUpdateAvailable() const { return remote_.isForcedUpdateAvailable; }
    void GSDBIsReadyHandler();
    const std::string& backendAccountId() const { return BackendId; }
    RemoteConfigSystem& remoteConfig() { return remote_; }
    DbLoadingSystem& dbLoading() { return db_; }

    /// The device identifier, made once and kept in the preferences.
    std::string UniqueID();
    void setUniqueID(const std::string& id);
    /// "1"/"0" for the social link, then the same for the store account.
    std::string GetLoggedState() const;
    /// An identifier safe to log: its first four characters.
    static std::string masked(const std::string& id);
    /// Summary of a save from its progress mark, with its last sync time.
    db::GameStateProgressMeta GetGameStateProgressMeta(const std::string& mark, bool isRemote) const;
    /// `meta` with its last sync time: the cloud file's for the remote save, the save file's own
    /// last write otherwise.
    db::GameStateProgressMeta SetGameStateProgress(db::GameStateProgressMeta meta, bool isRemote) const;
    /// The summary's text form, as analytics reports it.
    static std::string describe(const db::GameStateProgressMeta& meta);

    /// Signal handlers, reachable for the tests.
    void OnSocialLoginHandler();
    void OnStoreAccountLoginHandler();
    void SelectedAccountHandler(bool isSelectedRemoteAccount);
    void onTaskCompleted(const std::string& taskTextID);
    bool choiceOpen() const { return choiceOpen_; }
    bool choiceSettled() const { return choiceSettled_; }
    const std::string& remoteAccountID() const { return remoteAccountID_; }

private:
    /// Brings the preferences in line with the identity recorded in the save, when they differ.
    void adoptIdentityOfSave();
    /// Whether the preferences file on the disk holds `id` as the device identity.
    static bool identityOnDisk(const std::string& id);
    /// Writes the device identity into the save in use when it holds none yet.
    void recordIdentityWithSave();
    void Authenticate();
    /// Handlers of the backend's answers (services_signals.hpp), by the kind of sign-in that asked.
    void OnBackendLoginSuccessHandler(const platform::BackendLogin& login, Authtypes kind);
    /// The answer to a sign-in of `kind`: the account's ids, then the success road (setting the flag if given).
    platform::Backend::Answer<platform::BackendLogin> loginAnswer(Authtypes kind, bool* signedInFlag);
    /// The answer to a link of `kind`: the flag set and the link reported, or the link error road.
    platform::Backend::Answer<platform::Nothing> linkAnswer(Authtypes kind, bool& linkedFlag);
    /// Asks which links and device ids the signed-in account has; the answer is read as `kind`'s.
    void GetAccountInfo(Authtypes kind);
    void OnGetAccountInfoHandler(const platform::BackendAccountInfo& info, Authtypes kind);
    void OnBackendErrorHandler(const platform::BackendError& error);
    /// A failed sign-in to the adopted account during play: tried again, quietly after the first.
    void adoptedSignInFailed(const platform::BackendError& error);
    void Link(Authtypes kind, AuthRequestType request);
    void OnSocialLoginResult(bool success, const std::string& token);
    void LinkSocial();
    void LinkDevice(Authtypes kind);
    void AuthenticateSocial();
    void OnStoreAccountLoginResult(bool success, const std::string& authCode);
    void LinkStoreAccount();
    void AuthenticateStoreAccount();
    /// The local store-account provider: the social stand-in's sheet hands out the code.
    void askStoreAccountCode();
    void OnBackendLinkHandler(Authtypes kind);
    void OnBackendLinkErrorHandler(const platform::BackendError& error, Authtypes kind);
    /// A failed return to this device's account after the local save was chosen: the choice is open again.
    void reopenLocalChoice();
    /// The return to this device's account after the local save was chosen has worked.
    void giveUpOfferedSave();
    /// That return needed no link: the local save is pushed and the popup told at once.
    void endWayBack();
    /// What analytics is told of a sign-in or link: the provider, and the social user's name.
    std::pair<AuthProviderName, std::string> authProviderName(Authtypes kind) const;
    void OnBackendLoadDataCompleteHandler(DbLoadingSystem::LoadOutcome outcome);
    /// Whether the account's cloud save, listed at this start, may take the place of a save
    /// refused for `problem`.
    bool cloudSaveCanReplaceRefused(signals::SaveProblem problem) const;
    /// The player chose the cloud save in place of the refused one: it is fetched first.
    void takeCloudSaveForRefused();
    void onRefusedSaveDownload(DbLoadingSystem::LoadOutcome outcome);
    void openGateIfReady();
    void settleStartChoice();
    void returnToDeviceAccount(bool dropTicket);
    /// The account kind whose save was adopted counts as linked; the other stays as it was.
    void SetLoggedInState();
    /// Signs in to the adopted account again after a failed try; uploads wait until it worked.
    eng::Task<> retryAdoptedSignIn(std::weak_ptr<bool> alive);
    /// The adopted account's device link for the other platform, once the session is there.
    void linkOtherPlatformDevice();
    void liftInputBlock();
    /// A player's link request: a throbber, then the link, or the no-network popup when offline.
    void linkWhenOnline(Authtypes type);
    bool pushesHeld() const;
    eng::Task<> TryToReconnect(std::weak_ptr<bool> alive);
    eng::Task<> applyCloudChoice(std::weak_ptr<bool> alive);
    /// Lists the store again every few seconds until the comparison missed at start is made.
    eng::Task<> compareWhenStoreAnswers(std::weak_ptr<bool> alive);
    void onLateComparison(DbLoadingSystem::LoadOutcome outcome);
    void endLateComparison();
    /// Full summaries of the local save and the download, each with its last sync time.
    std::pair<db::GameStateProgressMeta, db::GameStateProgressMeta> fullSummaries() const;

    RemoteConfigSystem remote_;
    DbLoadingSystem db_;
    Authtypes authType_ = Authtypes::Silent, lastAuthType_ = Authtypes::Silent;
    AuthRequestType authRequestType_ = AuthRequestType::None;
    bool isAppJustStarted_ = false, isReconnecting_ = false;
    bool signedInThisStart_ = false, startListingDone_ = false, configAnswered_ = false;
    bool choiceOpen_ = false, choiceSettled_ = false, startComparisonDone_ = false, foreignAccount_ = false;
    bool applying_ = false;
    // The cloud save is being fetched to take the place of the refused save.
    bool fetchingForRefused_ = false;
    // The start's listing failed, so the cloud save was never compared: the game plays the local
    // save, but nothing is uploaded until a later listing shows the cloud save is not ahead.
    bool startListingFailed_ = false, lateComparison_ = false;
    // The local save was chosen during play and the return to this device's account (its sign-in
    // and the re-link there) is owed until it succeeds or the cloud save is taken; after a failed
    // try the choice may be made again.
    bool localChoiceInFlight_ = false;
    // A device link of the adopted account; it is neither a social nor a store link.
    bool deviceLinked_ = false;
    // The kind of provider sign-in that reached the other account; its link is what an adopted
    // save brings along, whatever sign-in or link was tried after it.
    Authtypes ownerSignInKind_ = Authtypes::Silent;
    // The cloud save of another account was taken while the session was on this device's account:
    // until the sign-in to the adopted account works, an upload would land in the account given up.
    bool adoptedSignInOwed_ = false, adoptedRetrySpawned_ = false;
    // The error being heard is the answer of a sign-in to the adopted account; its outage was told.
    bool answeringAdoptedSignIn_ = false, adoptedOutageLogged_ = false;
    std::string remoteAccountID_, lastAuthOS_;
    // Sign-ins asked for and not answered yet: until they are, the signed-in account is unknown.
    int signInsOnTheirWay_ = 0;
    std::shared_ptr<bool> alive_;
    std::vector<eng::Connection> listeners_;
};

}  // namespace quorbel::qarn::services
