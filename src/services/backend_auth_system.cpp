#include "services/backend_auth_system.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <random>

#include "core/app_info.hpp"
#include "core/game_play_statistics.hpp"
#include "core/popups/save_problem_popup.hpp"
#include "core/popups/service_popups.hpp"
#include "core/popups/throbber_popup.hpp"
#include "core/signals/story_signals.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/core/preferences.hpp"
#include "platform/services.hpp"
#include "services/backend_signals.hpp"
#include "services/save_sync_popup.hpp"
#include "state/date_time.hpp"
#include "state/db_manager.hpp"
#include "state/db_signals.hpp"
#include "state/records/profile.hpp"

namespace quorbel::qarn::services {

namespace fs = std::filesystem;
using Outcome = DbLoadingSystem::LoadOutcome;

namespace {

void trace(const std::string& text) { eng::logInfo("<color=yellow>TRACE</color>: {}", text); }
// At error level: the analytics log hook reports every such line as an "error" event.
void logError(const std::string& text) { eng::logError("{}", text); }

const char* kindName(Authtypes k) {
    static const char* names[] = {"Silent",          "SocialNetwork", "StoreAccount",
                                  "PlatformAccount", "IOSDevice",     "AndroidDevice"};
    return names[static_cast<int>(k)];
}

std::string newGuid() {
    std::random_device rd;
    std::mt19937_64 gen((static_cast<std::uint64_t>(rd()) << 32) ^ rd());
    std::uniform_int_distribution<int> hex(0, 15);
    std::string out;
    for (int i = 0; i < 36; ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            out += '-';
            continue;
        }
        int v = hex(gen);
        if (i == 14) v = 4;
        if (i == 19) v = 8 | (v & 3);
        out += "0123456789abcdef"[v];
    }
    return out;
}

/// The preferences hold the account's only credential: nobody else may read them.
void restrictPreferences() {
    std::error_code ec;
    const auto file = eng::preferences().file();
    if (!file.empty() && fs::exists(file, ec))
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
}

}  // namespace

BackendAuthSystem::BackendAuthSystem() {
    db_.pushesHeld = [this] { return pushesHeld(); };
    // A sign-in may move the session to another account before its answer tells which.
    db_.signedInAccount = [this] { return signInsOnTheirWay_ > 0 ? std::string() : BackendId; };
    db_.onSyncAttempt = [this](bool ok, const std::string& code) {
        GamePlayStatistics::SyncAttempt(ok ? SuccessFailName::Success : SuccessFailName::Failed, code, BackendId,
                                        GetLoggedState());
    };
}

BackendAuthSystem::~BackendAuthSystem() { disable(); }

void BackendAuthSystem::enable() {
    if (alive_) return;
    alive_ = std::make_shared<bool>(true);
    db_.enable();
    using namespace signals::backend;
    listeners_.push_back(services::OnSocialLogin::connect([this] { OnSocialLoginHandler(); }));
    listeners_.push_back(services::OnStoreAccountLogin::connect([this] { OnStoreAccountLoginHandler(); }));
    listeners_.push_back(SelectedAccount::connect([this](bool remote) { SelectedAccountHandler(remote); }));
    listeners_.push_back(GetRemoteConfig::connect([this] { remote_.GetRemoteConfig(); }));
    listeners_.push_back(signals::DBDumpToFileCompleteSignal::connect([this] { db_.PushGDSBToCloud(); }));
    listeners_.push_back(signals::DBInitialisationCompleteSignal::connect([this] { recordIdentityWithSave(); }));
    listeners_.push_back(
        signals::GotUnusableSaveSignal::connect([this](signals::SaveProblem problem, const std::string&) {
            ui::SaveProblemPopup::OfferCloudSave(cloudSaveCanReplaceRefused(problem));
        }));
    listeners_.push_back(signals::TakeCloudSaveForRefusedSaveSignal::connect([this] { takeCloudSaveForRefused(); }));
    listeners_.push_back(
        signals::TaskCompleteTutorialSignal::connect([this](const std::string& task) { onTaskCompleted(task); }));
    // The backend's answers, as they come.
    listeners_.push_back(services::OnBackendLoginSuccess::connect(
        [this](const platform::BackendLogin& login, Authtypes kind) { OnBackendLoginSuccessHandler(login, kind); }));
    listeners_.push_back(services::OnGetAccountInfoResult::connect(
        [this](const platform::BackendAccountInfo& info, Authtypes kind) { OnGetAccountInfoHandler(info, kind); }));
    listeners_.push_back(services::OnBackendLink::connect([this](Authtypes kind) { OnBackendLinkHandler(kind); }));
    listeners_.push_back(services::OnBackendLinkError::connect(
        [this](const platform::BackendError& error, Authtypes kind) { OnBackendLinkErrorHandler(error, kind); }));
    listeners_.push_back(services::OnBackendError::connect(
        [this](const platform::BackendError& error) { OnBackendErrorHandler(error); }));
    listeners_.push_back(OnGetRemoteConfig::connect([this](const RemoteConfigModel&, bool) {
        configAnswered_ = true;
        openGateIfReady();
    }));
    listeners_.push_back(
        OnBackendLoadDataComplete::connect([this](Outcome o) { OnBackendLoadDataCompleteHandler(o); }));
    listeners_.push_back(services::OnProviderAuthCompleteSignal::connect([this](bool success) {
        if (success) return;
        // No code came, so no link follows. A way back to this device's account that needed the
        // code failed, so the player may choose again; the held ticket stays for that next try.
        reopenLocalChoice();
        liftInputBlock();
        signals::backend::OnSyncGSDBCompletedSignal::dispatch(false);
    }));
}

void BackendAuthSystem::disable() {
    alive_.reset();
    listeners_.clear();
    db_.disable();
}

std::string BackendAuthSystem::UniqueID() {
    auto& prefs = eng::preferences();
    auto id = prefs.getString(PLAYER_ID);
    if (id.empty()) {
        id = newGuid();
        setUniqueID(id);
    }
    return id;
}

void BackendAuthSystem::setUniqueID(const std::string& id) {
    eng::preferences().setString(PLAYER_ID, id);
    try {
        eng::preferences().save();
        // On the disk before any account is made or adopted with it.
        eng::preferences().flush();
    } catch (const std::exception& e) {
        // The sign-in finds it missing from the disk and goes no further.
        logError(fmt::format("the device identity could not be saved: {}", e.what()));
    }
    restrictPreferences();
}

void BackendAuthSystem::recordIdentityWithSave() {
    // A save made on this device learns the identity it is played under; an adopted one has it.
    auto* db = db::DBManager::instance();
    if (!db || !db::DBManager::GSDB_IsReady) return;
    try {
        db->recordIdentityIfNone(UniqueID());
    } catch (const std::exception& e) {
        logError(fmt::format("the identity could not be recorded with the save: {}", e.what()));
    }
}

void BackendAuthSystem::adoptIdentityOfSave() {
    const auto recorded = db::DBManager::identityRecordedIn(db::DBManager::fullPathGSDB());
    if (recorded.empty() || recorded == eng::preferences().getString(PLAYER_ID)) return;
    // The save and the identity it is played under change together: a swap cut short by a
    // kill, or preferences lost, leave the save's word as the one that holds.
    trace(fmt::format("The save is played under {}; the preferences are brought in line", masked(recorded)));
    setUniqueID(recorded);
}

bool BackendAuthSystem::identityOnDisk(const std::string& id) {
    const auto file = eng::preferences().file();
    if (file.empty()) return true;  // preferences kept in memory only: nothing to lose on disk
    try {
        const auto kept = nlohmann::json::parse(eng::files::readAll(file.string()));
        return kept.value(PLAYER_ID, std::string()) == id;
    } catch (const std::exception& e) {
        logError(fmt::format("the preferences cannot be read back: {}", e.what()));
        return false;
    }
}

std::string BackendAuthSystem::masked(const std::string& id) {
    return id.size() <= 4 ? std::string(id.size(), '*') : id.substr(0, 4) + std::string(id.size() - 4, '*');
}

std::string BackendAuthSystem::GetLoggedState() const {
    return std::string(IsSocialLoggedIn ? "1" : "0") + (IsStoreAccountLoggedIn ? "1" : "0");
}

bool BackendAuthSystem::pushesHeld() const {
    // While the way back after a local choice runs, the offered save may still be taken: a listing
    // of this device's store would put its own file in the place of the offered one.
    return choiceOpen_ || localChoiceInFlight_ || !startComparisonDone_ || foreignAccount_ || adoptedSignInOwed_;
}

void BackendAuthSystem::liftInputBlock() { ui::ThrobberPopup::HidePopup(); }

// ---- sign-in ----------------------------------------------------------------------------------

void BackendAuthSystem::StartAuth() {
    db_.CleanSavesFromDirectory();
    adoptIdentityOfSave();
    recordIdentityWithSave();
    isAppJustStarted_ = true;
    remote_.isForcedUpdateAvailable = false;
    Authenticate();
}

void BackendAuthSystem::Authenticate() {
    // A sign-in tried again after a failed one still owes the re-link of the provider sign-in
    // before it: taking "silent" as the last kind would leave the held ticket unlinked for good.
    if (authType_ != Authtypes::Silent) lastAuthType_ = authType_;
    authType_ = Authtypes::Silent;
    const auto id = UniqueID();
    if (!identityOnDisk(id)) {
        // Set but not written yet, perhaps: written now, and looked at again.
        setUniqueID(id);
    }
    if (!identityOnDisk(id)) {
        // An account made now would be lost with the identity at the next start (a full disk,
        // for one): nothing signs in, and the player is told why the game cannot start.
        logError("the device identity could not be written to the preferences; nothing signs in");
        signals::GotUnusableSaveSignal::dispatch(signals::SaveProblem::DiskFull,
                                                 "the device identity could not be written");
        return;
    }
    platform::services().backend().loginWithDevice(titleId, id, RemoteConfigSystem::OS(), true,
                                                   loginAnswer(Authtypes::Silent, nullptr));
    trace(fmt::format("Authenticate with device {}", masked(id)));
}

platform::Backend::Answer<platform::BackendLogin> BackendAuthSystem::loginAnswer(Authtypes kind, bool* signedInFlag) {
    // The answer is read by the kind that asked: another sign-in may have begun since.
    const bool toAdopted = kind == Authtypes::Silent && adoptedSignInOwed_;
    ++signInsOnTheirWay_;
    return [this, alive = std::weak_ptr<bool>(alive_), kind, toAdopted, signedInFlag](const auto& reply) {
        if (alive.expired()) return;  // the game closed meanwhile
        --signInsOnTheirWay_;
        if (reply.error) {
            answeringAdoptedSignIn_ = toAdopted;
            services::OnBackendError::dispatch(*reply.error);
            answeringAdoptedSignIn_ = false;
            return;
        }
        EntityID = reply.value.entityId;
        EntityType = reply.value.entityType;
        if (signedInFlag) *signedInFlag = true;
        services::OnBackendLoginSuccess::dispatch(reply.value, kind);
    };
}

platform::Backend::Answer<platform::Nothing> BackendAuthSystem::linkAnswer(Authtypes kind, bool& linkedFlag) {
    return [this, alive = std::weak_ptr<bool>(alive_), kind, &linkedFlag](const auto& reply) {
        if (alive.expired()) return;  // the game closed meanwhile
        if (reply.error) return services::OnBackendLinkError::dispatch(*reply.error, kind);
        AuthTicket.clear();
        linkedFlag = true;
        services::OnBackendLink::dispatch(kind);
    };
}

void BackendAuthSystem::OnBackendLoginSuccessHandler(const platform::BackendLogin& login, Authtypes kind) {
    BackendId = login.playerId;
    trace(fmt::format("Login Success! Id = {0}, is new = {1}", BackendId, login.newlyCreated ? "True" : "False"));
    switch (kind) {
        case Authtypes::Silent: {
            signedInThisStart_ = true;
            foreignAccount_ = false;
            if (adoptedSignInOwed_) {
                // On the adopted account at last: the held uploads go there now.
                if (adoptedOutageLogged_) eng::logInfo("the adopted account is signed in to again");
                adoptedSignInOwed_ = adoptedOutageLogged_ = false;
                linkOtherPlatformDevice();
            }
            if (isAppJustStarted_) {
                if (db_.isDbLoadingSystemAllowed) {
                    GetAccountInfo(Authtypes::Silent);
                    db_.LoadAllMetaInfoFromFolderFiles(true);
                }
                isAppJustStarted_ = false;
            }
            signals::backend::GetRemoteConfig::dispatch();
            const bool relink = !AuthTicket.empty() &&
                                (lastAuthType_ == Authtypes::SocialNetwork || lastAuthType_ == Authtypes::StoreAccount);
            if (!relink) {
                // Nothing to link again: the way back after a local choice ends with this sign-in.
                if (localChoiceInFlight_) endWayBack();
                return;
            }
            ForceLink = true;
            if (lastAuthType_ == Authtypes::SocialNetwork)
                LinkSocial();
            else
                Link(Authtypes::StoreAccount, AuthRequestType::Link);
            return;
        }
        case Authtypes::SocialNetwork:
        case Authtypes::StoreAccount:
            foreignAccount_ = true;  // until this account's save is adopted
            ownerSignInKind_ = kind;
            GetAccountInfo(kind);
            return;
        default:
            return;
    }
}

void BackendAuthSystem::GetAccountInfo(Authtypes kind) {
    platform::services().backend().accountInfo([kind, alive = std::weak_ptr<bool>(alive_)](const auto& r) {
        if (alive.expired()) return;  // the game closed meanwhile
        if (r.error) return services::OnBackendError::dispatch(*r.error);
        services::OnGetAccountInfoResult::dispatch(r.value, kind);
    });
}

void BackendAuthSystem::OnGetAccountInfoHandler(const platform::BackendAccountInfo& info, Authtypes kind) {
    trace(fmt::format("Account info for {}", kindName(kind)));
    if (kind == Authtypes::Silent) {
        // This device's own account: only its links are read, unless another sign-in began meanwhile.
        if (authType_ == Authtypes::Silent) {
            IsSocialLoggedIn = info.hasSocial;
            IsStoreAccountLoggedIn = info.hasStore;
        }
        return;
    }
    const auto& customId = info.customId;
    const auto& android = info.androidDeviceId;
    const auto& ios = info.iosDeviceId;
    std::string id;
    if (!customId.empty()) id = customId;
    if (!android.empty()) id = android;
    if (!ios.empty()) id = ios;
    lastAuthOS_.clear();
    if (!android.empty() && RemoteConfigSystem::OS() == RemoteConfigSystem::IOS) lastAuthOS_ = "Android";
    if (!ios.empty() && RemoteConfigSystem::OS() == RemoteConfigSystem::ANDROID) lastAuthOS_ = "IOS";
    if (id.empty()) {
        logError("NoAccount");
        returnToDeviceAccount(true);
        liftInputBlock();
        signals::backend::OnSyncGSDBCompletedSignal::dispatch(false);
        return;
    }
    eng::logInfo("Remote account ID - {}", masked(id));
    remoteAccountID_ = id;
    db_.LoadAllMetaInfoFromFolderFiles(false);
}

void BackendAuthSystem::OnBackendErrorHandler(const platform::BackendError& error) {
    if (answeringAdoptedSignIn_ && isAuthCompleted) return adoptedSignInFailed(error);
    logError(fmt::format("backend: {} ({})", error.message, error.code));
    reopenLocalChoice();
    signals::backend::OnSyncGSDBCompletedSignal::dispatch(false);
    if (adoptedSignInOwed_ && !adoptedRetrySpawned_) {
        adoptedRetrySpawned_ = true;
        eng::spawn(retryAdoptedSignIn(alive_));
    }
    if (!isAuthCompleted) {
        // Start-up cannot go on without a sign-in: try again every few seconds.
        if (!isReconnecting_) eng::spawn(TryToReconnect(alive_));
        return;
    }
    if (authType_ != Authtypes::Silent) {
        // A sign-in to the social account's owner failed during play: back to our own account.
        returnToDeviceAccount(true);
    }
    liftInputBlock();
}

void BackendAuthSystem::adoptedSignInFailed(const platform::BackendError& error) {
    // Tried again until it works, out of the player's way: the popup is gone, whatever spinner is
    // shown belongs to someone else, and one error line tells of the whole outage.
    const auto line = fmt::format("backend: {} ({}); the adopted account is tried again", error.message, error.code);
    if (adoptedOutageLogged_)
        eng::logInfo("{}", line);
    else
        logError(line);
    adoptedOutageLogged_ = true;
    if (!adoptedRetrySpawned_) {
        adoptedRetrySpawned_ = true;
        eng::spawn(retryAdoptedSignIn(alive_));
    }
}

eng::Task<> BackendAuthSystem::TryToReconnect(std::weak_ptr<bool> alive) {
    isReconnecting_ = true;
    NoInternetPopup::ShowIfNeeded();
    while (!alive.expired() && !isAuthCompleted && !signedInThisStart_) {
        co_await eng::delayRealtime(RECONNECT_SECONDS);
        // The last sign-in may have succeeded during the wait: one more would undo its listing.
        if (alive.expired() || isAuthCompleted || signedInThisStart_) break;
        NoInternetPopup::ShowIfNeeded();
        StartAuth();
    }
    if (alive.expired()) co_return;
    NoInternetPopup::HidePopup();
    isReconnecting_ = false;
}

void BackendAuthSystem::openGateIfReady() {
    if (isAuthCompleted) return;
    if (!configAnswered_) return;
    if (db_.isDbLoadingSystemAllowed && !startListingDone_) return;
    isAuthCompleted = true;
    trace("sign-in completed");
}

// ---- links ------------------------------------------------------------------------------------

void BackendAuthSystem::OnSocialLoginHandler() { linkWhenOnline(Authtypes::SocialNetwork); }

void BackendAuthSystem::OnStoreAccountLoginHandler() { linkWhenOnline(Authtypes::StoreAccount); }

void BackendAuthSystem::linkWhenOnline(Authtypes type) {
    ui::ThrobberPopup::Show();
    // While the adopted account cannot be signed in to, the session is on the account given up:
    // a link now would go there. The player is told as when offline, and may try again later.
    if (!platform::services().device().reachable() || adoptedSignInOwed_) {
        liftInputBlock();
        NoInternetPopup::ShowIfNeeded();
        return;
    }
    ForceLink = false;
    Link(type, AuthRequestType::Link);
}

void BackendAuthSystem::Link(Authtypes kind, AuthRequestType request) {
    authType_ = kind;
    authRequestType_ = request;
    switch (kind) {
        case Authtypes::SocialNetwork: {
            auto& social = platform::services().socialLogin();
            if (social.loggedIn()) social.logout();
            social.login([this, alive = std::weak_ptr<bool>(alive_)](const platform::SocialLoginResult& r) {
                if (alive.expired()) return;  // the game closed meanwhile
                const bool ok = r.outcome == platform::SocialLoginResult::Outcome::Success && !r.token.empty();
                if (ok)
                    socialUserName = r.name;
                else
                    logError(fmt::format(
                        "social login did not succeed: {}",
                        r.outcome == platform::SocialLoginResult::Outcome::Cancelled ? "cancelled" : r.error));
                OnSocialLoginResult(ok, ok ? r.token : std::string());
            });
            return;
        }
        case Authtypes::StoreAccount:
            return askStoreAccountCode();
        case Authtypes::IOSDevice:
        case Authtypes::AndroidDevice:
            return LinkDevice(kind);
        default:
            liftInputBlock();
            return;
    }
}

void BackendAuthSystem::OnSocialLoginResult(bool success, const std::string& token) {
    if (success) {
        AuthTicket = token;
        if (authRequestType_ == AuthRequestType::Link)
            LinkSocial();
        else if (authRequestType_ == AuthRequestType::Auth)
            AuthenticateSocial();
    }
    services::OnProviderAuthCompleteSignal::dispatch(success);
}

void BackendAuthSystem::askStoreAccountCode() {
    // The store account's sign-in shares the social provider's local account, on a sheet of its
    // own; the backend keeps the code as a store link, apart from the social one.
    auto& provider = platform::services().socialLogin();
    if (provider.loggedIn()) provider.logout();
    provider.loginStoreAccount([this, alive = std::weak_ptr<bool>(alive_)](const platform::SocialLoginResult& r) {
        if (alive.expired()) return;  // the game closed meanwhile
        const bool ok = r.outcome == platform::SocialLoginResult::Outcome::Success && !r.token.empty();
        if (!ok)
            logError(fmt::format("store account sign-in did not succeed: {}",
                                 r.outcome == platform::SocialLoginResult::Outcome::Cancelled ? "cancelled" : r.error));
        OnStoreAccountLoginResult(ok, ok ? r.token : std::string());
    });
}

void BackendAuthSystem::OnStoreAccountLoginResult(bool success, const std::string& authCode) {
    if (success) {
        AuthTicket = authCode;
        if (authRequestType_ == AuthRequestType::Link)
            LinkStoreAccount();
        else if (authRequestType_ == AuthRequestType::Auth)
            AuthenticateStoreAccount();
    }
    services::OnProviderAuthCompleteSignal::dispatch(success);
}

void BackendAuthSystem::LinkStoreAccount() {
    if (AuthTicket.empty()) return;
    const auto kind = Authtypes::StoreAccount;
    authType_ = kind;
    platform::services().backend().linkStore(AuthTicket, ForceLink, linkAnswer(kind, IsStoreAccountLoggedIn));
}

void BackendAuthSystem::AuthenticateStoreAccount() {
    if (AuthTicket.empty()) return;
    authType_ = Authtypes::StoreAccount;
    platform::services().backend().loginWithStore(titleId, AuthTicket, true,
                                                  loginAnswer(Authtypes::StoreAccount, &IsStoreAccountLoggedIn));
}

void BackendAuthSystem::LinkSocial() {
    if (AuthTicket.empty()) return;
    const auto kind = Authtypes::SocialNetwork;
    authType_ = kind;
    platform::services().backend().linkSocial(AuthTicket, ForceLink, linkAnswer(kind, IsSocialLoggedIn));
}

void BackendAuthSystem::LinkDevice(Authtypes kind) {
    const std::string os = kind == Authtypes::IOSDevice ? "IOS" : "Android";
    platform::services().backend().linkDevice(os, UniqueID(), ForceLink, linkAnswer(kind, deviceLinked_));
}

void BackendAuthSystem::AuthenticateSocial() {
    if (AuthTicket.empty()) return;
    authType_ = Authtypes::SocialNetwork;
    platform::services().backend().loginWithSocial(titleId, AuthTicket, true,
                                                   loginAnswer(Authtypes::SocialNetwork, nullptr));
}

void BackendAuthSystem::giveUpOfferedSave() {
    // Back on this device's account: the other account's save is given up for good.
    localChoiceInFlight_ = false;
    db_.dropDownload();
    remoteAccountID_.clear();
    ownerSignInKind_ = Authtypes::Silent;
}

void BackendAuthSystem::endWayBack() {
    giveUpOfferedSave();
    db_.PushGDSBToCloud();
    liftInputBlock();
    signals::backend::OnSyncGSDBCompletedSignal::dispatch(true);
}

void BackendAuthSystem::OnBackendLinkHandler(Authtypes kind) {
    if (localChoiceInFlight_) giveUpOfferedSave();
    db_.PushGDSBToCloud();
    trace(fmt::format("Linked {}", kindName(kind)));
    const auto [provider, userId] = authProviderName(kind);
    GamePlayStatistics::AuthLogin(SuccessFailName::Success, provider, userId);
    liftInputBlock();
    signals::backend::OnSyncGSDBCompletedSignal::dispatch(true);
}

void BackendAuthSystem::OnBackendLinkErrorHandler(const platform::BackendError& error, Authtypes kind) {
    const int code = error.code;
    logError(fmt::format("link {} failed: {} ({})", kindName(kind), error.message, code));
    if (code == platform::BackendCodes::LINKED_ACCOUNT_ALREADY_CLAIMED && kind == Authtypes::SocialNetwork) {
        AuthenticateSocial();  // the owner's cloud save is offered next
        return;
    }
    if (code == platform::BackendCodes::LINKED_ACCOUNT_ALREADY_CLAIMED && kind == Authtypes::StoreAccount) {
        Link(Authtypes::StoreAccount, AuthRequestType::Auth);  // a fresh code signs in to the owner
        return;
    }
    const auto [provider, userId] = authProviderName(kind);
    GamePlayStatistics::AuthLogin(SuccessFailName::Failed, provider, userId);
    // The ticket stays: the next silent sign-in links it again, with force.
    reopenLocalChoice();
    liftInputBlock();
    signals::backend::OnSyncGSDBCompletedSignal::dispatch(false);
}

std::pair<AuthProviderName, std::string> BackendAuthSystem::authProviderName(Authtypes kind) const {
    if (kind == Authtypes::StoreAccount) return {AuthProviderName::store, {}};
    return {AuthProviderName::social, kind == Authtypes::SocialNetwork ? socialUserName : std::string()};
}

void BackendAuthSystem::reopenLocalChoice() {
    if (!localChoiceInFlight_) return;
    // The way back to this device's account failed: the popup stays, so both cards must work again.
    // The way back stays owed until it ends or the cloud save is taken instead.
    choiceOpen_ = true;
}

void BackendAuthSystem::SetLoggedInState() {
    // By the sign-in that reached the adopted account: a failed way back since then leaves the
    // kind in progress at "silent", and the account's link would go unshown until the next start.
    const auto kind = ownerSignInKind_ != Authtypes::Silent ? ownerSignInKind_ : authType_;
    if (kind == Authtypes::SocialNetwork) IsSocialLoggedIn = true;
    if (kind == Authtypes::StoreAccount) IsStoreAccountLoggedIn = true;
}

eng::Task<> BackendAuthSystem::retryAdoptedSignIn(std::weak_ptr<bool> alive) {
    co_await eng::delayRealtime(RECONNECT_SECONDS);
    if (alive.expired()) co_return;
    adoptedRetrySpawned_ = false;
    if (adoptedSignInOwed_) Authenticate();  // its failure schedules the next try
}

void BackendAuthSystem::linkOtherPlatformDevice() {
    // This device's identifier is added to the adopted account for the platform it came from.
    if (lastAuthOS_ == "Android") {
        ForceLink = true;
        Link(Authtypes::IOSDevice, AuthRequestType::Link);
    } else if (lastAuthOS_ == "IOS") {
        ForceLink = true;
        Link(Authtypes::AndroidDevice, AuthRequestType::Link);
    }
}

void BackendAuthSystem::returnToDeviceAccount(bool dropTicket) {
    if (dropTicket) AuthTicket.clear();
    remoteAccountID_.clear();
    ownerSignInKind_ = Authtypes::Silent;
    Authenticate();
}

void BackendAuthSystem::onTaskCompleted(const std::string&) {
    // Pushes begin once the story reached its activator task, whichever task was just done.
    if (!choiceSettled_) return;
    try {
        if (AppInfo::IsTaskCompleted(TASK_ACTIVATOR_TO_PUSH_SAVE)) signals::PushInRAMDB2FileSignal::dispatch();
    } catch (const std::exception& e) {
        logError(e.what());
    }
}

// ---- the choice -------------------------------------------------------------------------------

db::GameStateProgressMeta BackendAuthSystem::GetGameStateProgressMeta(const std::string& mark, bool isRemote) const {
    db::GameStateProgressMeta m;
    std::vector<int> parts;
    std::size_t start = 0;
    while (parts.size() < 4 && start < mark.size()) {
        const auto end = mark.find('_', start);
        const auto part = mark.substr(start, end == std::string::npos ? std::string::npos : end - start);
        parts.push_back(part.size() > 1 ? std::stoi(part.substr(1)) : 0);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (parts.size() != 4) throw std::invalid_argument("not a progress mark: " + mark);
    m.completedChaptersCount = parts[0];
    m.completedTasksCount = parts[1];
    m.expLevel = parts[2];
    m.totalPlayedSeconds = parts[3];
    return SetGameStateProgress(m, isRemote);
}

db::GameStateProgressMeta BackendAuthSystem::SetGameStateProgress(db::GameStateProgressMeta meta, bool isRemote) const {
    if (isRemote) {
        if (db_.fileMetadata)
            meta.lastSync = eng::Clock::WallTime(std::chrono::milliseconds(db_.fileMetadata->lastModifiedMillis));
        return meta;
    }
    std::error_code ec;
    const auto written = fs::last_write_time(db::DBManager::fullPathGSDB(), ec);
    if (!ec)
        meta.lastSync =
            std::chrono::time_point_cast<eng::Clock::WallTime::duration>(std::chrono::file_clock::to_sys(written));
    return meta;
}

std::string BackendAuthSystem::describe(const db::GameStateProgressMeta& m) {
    return fmt::format("\nCoins: {0}\nGems: {1}\nChapters: {2}\nTasks: {3}\nExp: {4}\nTotalSeconds: {5}\nLastSync: {6}",
                       m.coins, m.gems, m.completedChaptersCount, m.completedTasksCount, m.expLevel,
                       m.totalPlayedSeconds, db::formatDateTime(m.lastSync));
}

void BackendAuthSystem::GSDBIsReadyHandler() {
    const auto& meta = db_.fileMetadata;
    if (db_.isDbLoadingSystemAllowed && db_.getOnlyMetadata && meta && signedInThisStart_) {
        try {
            const auto local = GetGameStateProgressMeta(db::DBManager::getInfoMark4CurrentGSDB(), false);
            const auto remote = GetGameStateProgressMeta(meta->fileName.substr(5), true);
            if (local.totalPlayedSeconds < remote.totalPlayedSeconds || db_.skipComparison) {
                choiceOpen_ = true;
                db_.LoadAllMetaInfoFromFolderFiles(false);
                return;
            }
        } catch (const std::exception& e) {
            logError(fmt::format("the saves cannot be compared; the local save stays: {}", e.what()));
        }
    }
    if (db_.isDbLoadingSystemAllowed && signedInThisStart_ && startListingFailed_) {
        // Nothing was compared: uploading now could replace a cloud save that is ahead.
        lateComparison_ = true;
        startComparisonDone_ = false;
        settleStartChoice();
        eng::spawn(compareWhenStoreAnswers(alive_));
        return;
    }
    startComparisonDone_ = signedInThisStart_ || !db_.isDbLoadingSystemAllowed;
    settleStartChoice();
}

eng::Task<> BackendAuthSystem::compareWhenStoreAnswers(std::weak_ptr<bool> alive) {
    while (!alive.expired() && lateComparison_) {
        co_await eng::delayRealtime(LATE_COMPARISON_SECONDS);
        if (alive.expired() || !lateComparison_) break;
        if (!choiceOpen_ && !localChoiceInFlight_ && !foreignAccount_ && !db_.busy() &&
            platform::services().device().reachable() && platform::services().backend().signedIn())
            db_.LoadAllMetaInfoFromFolderFiles(true);
    }
}

void BackendAuthSystem::onLateComparison(Outcome outcome) {
    switch (outcome) {
        case Outcome::Failed:
            choiceOpen_ = false;  // the store did not answer again: the next turn asks once more
            return;
        case Outcome::NoFile:
            return endLateComparison();
        case Outcome::MetadataOnly: {
            if (!db_.fileMetadata) return endLateComparison();
            try {
                const auto local = GetGameStateProgressMeta(db::DBManager::getInfoMark4CurrentGSDB(), false);
                const auto remote = GetGameStateProgressMeta(db_.fileMetadata->fileName.substr(5), true);
                if (local.totalPlayedSeconds < remote.totalPlayedSeconds) {
                    choiceOpen_ = true;
                    db_.LoadAllMetaInfoFromFolderFiles(false);
                    return;
                }
            } catch (const std::exception& e) {
                logError(fmt::format("the saves cannot be compared; the local save stays: {}", e.what()));
            }
            return endLateComparison();
        }
        case Outcome::Downloaded:
            break;
    }
    if (!db::DBManager::isGSDBFileCompatible(db_.remoteGSDBPath)) {
        db_.dropDownload();
        choiceOpen_ = false;
        UpdateRequiredPopup::Show(true, true);
        return;
    }
    const auto [local, remote] = fullSummaries();
    if (local.totalPlayedSeconds < remote.totalPlayedSeconds) {
        GamePlayStatistics::DlgProgressComparison(BackendId, describe(local), describe(remote));
        choiceOpen_ = true;
        SaveSyncPopup::Show(local, remote);
        return;
    }
    db_.dropDownload();
    endLateComparison();
}

void BackendAuthSystem::endLateComparison() {
    lateComparison_ = false;
    choiceOpen_ = false;
    startComparisonDone_ = true;  // the pending-upload loop takes up the held pushes
}

std::pair<db::GameStateProgressMeta, db::GameStateProgressMeta> BackendAuthSystem::fullSummaries() const {
    return {SetGameStateProgress(db::DBManager::getGameStateProgressMeta4CurrentGSDB(), false),
            SetGameStateProgress(db::DBManager::getGameStateProgressMeta4RemoteGSDB(db_.remoteGSDBPath), true)};
}

void BackendAuthSystem::settleStartChoice() {
    choiceOpen_ = false;
    db_.skipComparison = false;
    if (choiceSettled_) return;
    choiceSettled_ = true;
    if (onRemoteGSDBChecked) onRemoteGSDBChecked();
}

void BackendAuthSystem::OnBackendLoadDataCompleteHandler(Outcome outcome) {
    const bool startListing = !startListingDone_;
    startListingDone_ = true;
    if (startListing && outcome == Outcome::Failed) startListingFailed_ = true;
    trace("OnBackendLoadDataComplete");
    openGateIfReady();
    if (fetchingForRefused_) return onRefusedSaveDownload(outcome);
    if (lateComparison_ && !foreignAccount_) return onLateComparison(outcome);
    if (outcome == Outcome::MetadataOnly) return;
    if (startListing && outcome == Outcome::NoFile && db_.getOnlyMetadata) return;
    if (startListing && outcome == Outcome::Failed && !choiceOpen_ && !foreignAccount_) return;

    if (outcome != Outcome::Downloaded) {
        // Nothing to choose: the local save stays, and the game returns to its own account.
        if (foreignAccount_) returnToDeviceAccount(outcome != Outcome::NoFile);
        remoteAccountID_.clear();
        liftInputBlock();
        if (!choiceSettled_) {
            startComparisonDone_ = outcome == Outcome::NoFile;
            settleStartChoice();
        } else {
            choiceOpen_ = false;
        }
        return;
    }
    if (!db::DBManager::isGSDBFileCompatible(db_.remoteGSDBPath)) {
        db_.dropDownload();
        if (foreignAccount_) returnToDeviceAccount(true);
        UpdateRequiredPopup::Show(true, true);
        liftInputBlock();
        return;
    }
    if (db_.skipComparison) {
        db_.skipComparison = false;
        choiceOpen_ = true;
        SelectedAccountHandler(true);
        return;
    }
    const auto [local, remote] = fullSummaries();
    if (local.totalPlayedSeconds < remote.totalPlayedSeconds) {
        GamePlayStatistics::DlgProgressComparison(BackendId, describe(local), describe(remote));
        liftInputBlock();
        choiceOpen_ = true;
        SaveSyncPopup::Show(local, remote);
        return;
    }
    // The local save is not behind: it stays; during play the link then moves to this account.
    db_.dropDownload();
    liftInputBlock();
    if (!choiceSettled_) {
        startComparisonDone_ = true;
        settleStartChoice();
    } else {
        choiceOpen_ = false;
        returnToDeviceAccount(false);
    }
}

bool BackendAuthSystem::cloudSaveCanReplaceRefused(signals::SaveProblem problem) const {
    // Only a save that was read and refused: a full disk or a read-only folder would refuse the
    // cloud save as well. The start listed this account's own store, and nothing else since.
    const bool refused = problem == signals::SaveProblem::Damaged || problem == signals::SaveProblem::Foreign;
    return refused && db_.isDbLoadingSystemAllowed && signedInThisStart_ && !foreignAccount_ &&
           authType_ == Authtypes::Silent && db_.fileMetadata.has_value() &&
           DbLoadingSystem::isCloudSaveName(db_.fileMetadata->fileName);
}

void BackendAuthSystem::takeCloudSaveForRefused() {
    if (fetchingForRefused_) return;
    trace("the cloud save is fetched to take the place of the refused save");
    fetchingForRefused_ = true;
    db_.LoadAllMetaInfoFromFolderFiles(false);
}

void BackendAuthSystem::onRefusedSaveDownload(Outcome outcome) {
    fetchingForRefused_ = false;
    if (outcome != Outcome::Downloaded) {
        logError("the cloud save could not be fetched; the refused save stays as it is");
        ui::SaveProblemPopup::CloudSaveTaken(false);
        return;
    }
    const auto name = fs::path(db_.remoteGSDBPath).filename().string();
    try {
        db::DBManager::replaceRefusedSave(name, UniqueID());
    } catch (const std::exception& e) {
        logError(fmt::format("the cloud save {} could not take the place of the refused save: {}", name, e.what()));
        db_.dropDownload();
        ui::SaveProblemPopup::CloudSaveTaken(false);
        return;
    }
    db_.remoteGSDBPath.clear();
    ui::SaveProblemPopup::CloudSaveTaken(true);
}

void BackendAuthSystem::SelectedAccountHandler(bool remote) {
    if (!choiceOpen_ || applying_) return;
    if (remote) {
        GamePlayStatistics::DlgProgressCompare(SaveType::remote, BackendId);
        applying_ = true;
        eng::spawn(applyCloudChoice(alive_));
        return;
    }
    GamePlayStatistics::DlgProgressCompare(SaveType::local, BackendId);
    if (choiceSettled_ && (foreignAccount_ || localChoiceInFlight_)) {
        // Back to this device's account; its sign-in re-links the held token there and pushes.
        // The download is given up only once that worked: a failure lets the player choose again,
        // and a try that got back here but failed to re-link is owed that link still.
        choiceOpen_ = false;
        localChoiceInFlight_ = true;
        ui::ThrobberPopup::Show();
        Authenticate();
        return;
    }
    db_.dropDownload();
    remoteAccountID_.clear();
    if (choiceSettled_) {
        // The comparison missed at start, made during play: the local save is kept and uploaded.
        endLateComparison();
        db_.PushGDSBToCloud();
        signals::backend::OnSyncGSDBCompletedSignal::dispatch(true);
        return;
    }
    startComparisonDone_ = true;
    settleStartChoice();
    db_.PushGDSBToCloud();
    signals::backend::OnSyncGSDBCompletedSignal::dispatch(true);
}

eng::Task<> BackendAuthSystem::applyCloudChoice(std::weak_ptr<bool> alive) {
    // The save of another account is played under that account from the instant it is in place.
    const std::string identity = choiceSettled_ && !remoteAccountID_.empty() ? remoteAccountID_ : UniqueID();
    const bool ok = co_await db_.AttachNewDB(identity);
    if (alive.expired()) co_return;
    applying_ = false;
    if (!ok) {
        signals::backend::OnSyncGSDBCompletedSignal::dispatch(false);
        co_return;
    }
    localChoiceInFlight_ = false;  // a failed way back is not owed any more
    signals::backend::OnSyncGSDBCompletedSignal::dispatch(true);
    const std::string adopted = remoteAccountID_;
    remoteAccountID_.clear();
    // The late comparison's own cloud save belongs to this same account. A save with an owner of
    // its own is another account's, even when a failed way back left the session here.
    if (choiceSettled_ && lateComparison_ && !foreignAccount_ && adopted.empty()) {
        endLateComparison();  // the cloud save of this same account is in place now
        co_return;
    }
    if (choiceSettled_) {
        choiceOpen_ = false;
        lateComparison_ = false;
        startComparisonDone_ = true;  // the adopted account's save is the newest there is
        // A way back that signed in to this device's account before failing left the session there:
        // the adopted account must be signed in to again, or every upload replaces the given-up save.
        const bool onDeviceAccount = !foreignAccount_ && !adopted.empty();
        if (!adopted.empty()) setUniqueID(adopted);
        foreignAccount_ = false;  // this account and its save are ours now
        AuthTicket.clear();
        SetLoggedInState();
        ownerSignInKind_ = Authtypes::Silent;
        if (onDeviceAccount) {
            // Uploads wait for this sign-in, tried again until it works; the device link follows it.
            adoptedSignInOwed_ = true;
            Authenticate();
            co_return;
        }
        linkOtherPlatformDevice();
        co_return;
    }
    startComparisonDone_ = true;
    settleStartChoice();
}

}  // namespace quorbel::qarn::services
