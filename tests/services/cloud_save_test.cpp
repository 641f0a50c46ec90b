// The sign-in and the cloud save against the backend stand-in, with real save files: whatever
// the backend does wrong, the local save stays whole and the game goes on.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/game_play_statistics.hpp"
#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/core/preferences.hpp"
#include "platform/local/local_services.hpp"
#include "platform/local/services_folder.hpp"
#include "platform/services.hpp"
#include "save_fixture.hpp"
#include "services/backend_auth_system.hpp"
#include "services/backend_signals.hpp"
#include "services/services_signals.hpp"
#include "state/db_manager.hpp"
#include "state/db_signals.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using quorbel::qarn::db::DBManager;
using quorbel::qarn::services::BackendAuthSystem;
using quorbel::qarn::services::DbLoadingSystem;

class CloudSaveTest : public test::SaveTest {
protected:
    CloudSaveTest() {
        fs::create_directories(services.path);
        eng::preferences().open(dir.path / "preferences.json");
        quorbel::qarn::platform::installLocalServices(quorbel::qarn::platform::services(), services.path, [] {});
        writeSwitches({{"backend", {{"delaySeconds", 0.0}}}, {"analytics", {{"enabled", true}}}});
        start();
        frames(3);
        setPlayed(10);
    }
    ~CloudSaveTest() override {
        auth.reset();
        quorbel::qarn::services::GamePlayStatistics::reset();
    }

    void writeSwitches(const json& j) { std::ofstream(services.path / "services.json") << j.dump(); }
    /// Lists the store with the listing made to fail, and expects the failure to be heard: a link
    /// waits for it behind its throbber.
    void expectAFailedListingIsHeard(const char* why) {
        std::vector<DbLoadingSystem::LoadOutcome> outcomes;
        const auto heard = quorbel::qarn::services::OnBackendLoadDataComplete::connect(
            [&](DbLoadingSystem::LoadOutcome o) { outcomes.push_back(o); });
        faults({{"list", 1}});
        auth->dbLoading().LoadAllMetaInfoFromFolderFiles(false);
        ASSERT_TRUE(runUntil([&] { return !outcomes.empty(); }, 5)) << why;
        EXPECT_EQ(outcomes.front(), DbLoadingSystem::LoadOutcome::Failed);
    }

    void faults(const json& j) {
        fs::create_directories(services.path / "backend");
        std::ofstream(services.path / "backend/faults.json") << j.dump();
    }
    json accounts() const {
        std::ifstream in(services.path / "backend/accounts.json");
        return json::parse(in);
    }
    std::vector<std::string> storeFiles(const std::string& account) const {
        std::vector<std::string> names;
        const json all = accounts();
        const json files = all["accounts"][account].value("files", json::object());
        for (auto it = files.begin(); it != files.end(); ++it) names.push_back(it.key());
        return names;
    }
    void setPlayed(int seconds) {
        auto& c = DBManager::instance()->sqlManager();
        c.exec(
            "insert or ignore into gsDB.PlayerProfile (ID, totalPlayedSeconds, exp, expLevel, coins, artifacts, "
            "energy, spentEnergy, energyCapacity, gems) values (1, 0, 0, 1, 0, 0, 0, 0, 0, 0);");
        c.exec("update gsDB.PlayerProfile set totalPlayedSeconds = " + std::to_string(seconds) + ";");
    }
    int played() {
        return DBManager::instance()
            ->sqlManager()
            .query("select totalPlayedSeconds from gsDB.PlayerProfile")
            .scalar()
            .asInt();
    }
    /// Runs frames (of 1/60 s) until `done` or `seconds` have passed.
    template <class F>
    bool runUntil(F done, double seconds = 20) {
        for (int i = 0; i < seconds * 60; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    /// A fresh launch of the game's services on this data folder: sign-in, listing, comparison.
    BackendAuthSystem& launch() {
        auth = std::make_unique<BackendAuthSystem>();
        auth->titleId = "QARN-LOCAL";  // the title the stand-in serves
        settled = false;
        auth->onRemoteGSDBChecked = [this] { settled = true; };
        auth->enable();
        auth->StartAuth();
        EXPECT_TRUE(runUntil([&] { return auth->isAuthCompleted; })) << "the loading screen would wait for ever";
        auth->GSDBIsReadyHandler();
        return *auth;
    }
    /// Puts a save with `seconds` played into the account's store, as another device would.
    void cloudSaveAhead(int seconds) {
        launch();
        ASSERT_TRUE(runUntil([&] { return settled; }));
        setPlayed(seconds);
        auth->dbLoading().PushGDSBToCloud();
        ASSERT_TRUE(runUntil([&] { return !auth->dbLoading().busy() && !auth->dbLoading().uploading(); }));
        ASSERT_EQ(storeFiles("P000001").size(), 1u);
        auth.reset();
        setPlayed(10);
        frames(70);  // the cool-down of the old loop is gone with it
    }

    test::TempFolder services;
    std::unique_ptr<BackendAuthSystem> auth;
    bool settled = false;
};

TEST_F(CloudSaveTest, FirstLaunchMakesOneDeviceIdAndOneAccountThatLaterLaunchesReuse) {
    launch();
    EXPECT_TRUE(runUntil([&] { return settled; }));
    const auto id = eng::preferences().getString("UniqueID");
    EXPECT_EQ(id.size(), 36u);
    auth.reset();
    launch();
    EXPECT_EQ(eng::preferences().getString("UniqueID"), id);
    EXPECT_EQ(accounts()["accounts"].size(), 1u);
    EXPECT_EQ(accounts()["accounts"]["P000001"]["androidDeviceId"], id);
    const auto perms = fs::status(eng::preferences().file()).permissions();
    EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

TEST_F(CloudSaveTest, TheDeviceIdentityOutlivesDamagedPreferencesAndFollowsTheSaveThroughASwap) {
    launch();
    ASSERT_TRUE(runUntil([&] { return settled; }));
    const auto id = eng::preferences().getString(BackendAuthSystem::PLAYER_ID);
    auth.reset();
    {
        // The preferences damaged: the next start sets them aside and begins from defaults.
        std::ofstream(eng::preferences().file()) << "{\"UniqueID\": ";
        eng::preferences().open(dir.path / "preferences.json");
        ASSERT_EQ(eng::preferences().getString(BackendAuthSystem::PLAYER_ID), "");
    }
    launch();
    ASSERT_TRUE(runUntil([&] { return settled; }));
    EXPECT_EQ(eng::preferences().getString(BackendAuthSystem::PLAYER_ID), id);
    EXPECT_EQ(auth->backendAccountId(), "P000001");
    EXPECT_EQ(accounts()["accounts"].size(), 1u) << "no second account for the same device";
    auth.reset();

    // A swap to another account's save that a kill cut short before the preferences learnt of it.
    fs::remove(pathInData("gsDB.C0_T0_E1_S900"));
    DBManager::instance()->sqlManager().vacuumInto("gsDB", pathInData("gsDB.C0_T0_E1_S900"));
    DBManager::instance()->replaceGSDBWithFile("gsDB.C0_T0_E1_S900", "the-other-device");
    launch();
    EXPECT_EQ(eng::preferences().getString(BackendAuthSystem::PLAYER_ID), "the-other-device")
        << "the adopted save is played under the adopted identity";
}

TEST_F(CloudSaveTest, WithNoRoomForANewIdentityNothingSignsInAndThePlayerIsToldTheDiskIsFull) {
    // A first start on a full disk: an account made for an identity that cannot be kept would be
    // lost at the next start. A file-size limit in a child process stands for the full disk.
    fs::remove(eng::preferences().file());
    eng::preferences().open(dir.path / "preferences.json");
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::vector<quorbel::qarn::signals::SaveProblem> told;
        auto heard = quorbel::qarn::signals::GotUnusableSaveSignal::connect(
            [&](quorbel::qarn::signals::SaveProblem p, const std::string&) { told.push_back(p); });
        auth = std::make_unique<BackendAuthSystem>();
        auth->titleId = "QARN-LOCAL";
        auth->enable();
        auth->StartAuth();
        frames(120);
        const bool ok = told == std::vector{quorbel::qarn::signals::SaveProblem::DiskFull} &&
                        !quorbel::qarn::platform::services().backend().signedIn();
        std::_Exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended with signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "told once that the disk is full, and not signed in";
    EXPECT_FALSE(fs::exists(services.path / "backend/accounts.json")) << "no account was made";
}

TEST_F(CloudSaveTest, CloudSaveAheadIsOfferedAndEitherChoiceKeepsTheOtherSaveSomewhere) {
    for (const bool takeCloud : {false, true}) {
        SCOPED_TRACE(takeCloud ? "cloud" : "local");
        cloudSaveAhead(500);
        launch();
        ASSERT_TRUE(runUntil([&] { return auth->choiceOpen() && !auth->dbLoading().remoteGSDBPath.empty(); }));
        EXPECT_FALSE(settled) << "the game must not start before the player chose";
        // The summaries read from the marks carry when each save was last written.
        const auto& listed = *auth->dbLoading().fileMetadata;
        EXPECT_EQ(auth->GetGameStateProgressMeta(listed.fileName.substr(5), true).lastSync.time_since_epoch(),
                  std::chrono::milliseconds(listed.lastModifiedMillis));
        EXPECT_GT(auth->GetGameStateProgressMeta("C0_T0_E1_S10", false).lastSync.time_since_epoch().count(), 0);
        // Pushes during an open choice must not overwrite the cloud save that is ahead.
        auth->dbLoading().PushGDSBToCloud();
        frames(30);
        EXPECT_EQ(storeFiles("P000001"), std::vector<std::string>{"gsDB.C0_T0_E1_S500"});
        quorbel::qarn::signals::backend::SelectedAccount::dispatch(takeCloud);
        ASSERT_TRUE(runUntil([&] { return settled; }));
        EXPECT_EQ(played(), takeCloud ? 500 : 10);
        EXPECT_TRUE(fs::exists(dir.path / "gsDB"));
        if (takeCloud) EXPECT_TRUE(fs::exists(dir.path / "gsDB.prev")) << "the local save is kept beside";
        if (!takeCloud) {
            ASSERT_TRUE(runUntil([&] {
                return storeFiles("P000001") == std::vector<std::string>{"gsDB.C0_T0_E1_S10"};
            })) << "the chosen local save replaces the cloud copy";
        }
        auth.reset();
        setPlayed(10);
        fs::remove_all(services.path / "backend");
    }
}

/// One row of backend trouble: injected faults, and what must hold afterwards.
struct Fault {
    const char* name;
    json faults;
    bool cloudAhead;             // a cloud save with more progress waits in the store
    bool offeredInPlay = false;  // the comparison missed at start happens during play and offers the choice
};

class BackendFaultTest : public CloudSaveTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(BackendFaultTest, LocalSaveSurvivesAndTheGameGoesOn) {
    const auto& row = GetParam();
    if (row.cloudAhead) cloudSaveAhead(500);
    const auto before = eng::files::readAll(dir.path / "gsDB");
    faults(row.faults);
    launch();
    ASSERT_TRUE(runUntil([&] { return settled || !auth->dbLoading().remoteGSDBPath.empty(); }, 30)) << "start-up hangs";
    if (!row.cloudAhead) {
        // The upload after a failure is retried until it reaches the store, once.
        auth->dbLoading().PushGDSBToCloud();
        ASSERT_TRUE(runUntil(
            [&] {
                return storeFiles("P000001").size() == 1 && !auth->dbLoading().busy() &&
                       !auth->dbLoading().uploadPending();
            },
            60))
            << "the upload never reached the store: busy " << auth->dbLoading().busy() << ", pending "
            << auth->dbLoading().uploadPending() << ", files " << storeFiles("P000001").size();
        EXPECT_EQ(storeFiles("P000001").front(), "gsDB.C0_T0_E1_S10");
        EXPECT_TRUE(accounts()["accounts"]["P000001"]["pending"].empty());
    } else {
        EXPECT_TRUE(settled) << "a broken download must settle on the local save";
        EXPECT_FALSE(auth->choiceOpen());
        // Pushes keep coming during play (pauses, tasks, the retry loop); none may replace the
        // cloud save that is ahead, however long the game runs.
        for (int i = 0; i < 3; ++i) {
            auth->dbLoading().PushGDSBToCloud();
            frames(8 * 60);
        }
        EXPECT_EQ(storeFiles("P000001"), std::vector<std::string>{"gsDB.C0_T0_E1_S500"}) << "the cloud save stays";
        EXPECT_EQ(auth->choiceOpen(), row.offeredInPlay);
    }
    EXPECT_EQ(played(), 10);
    EXPECT_EQ(!before.empty(), fs::file_size(dir.path / "gsDB") > 0);
    for (const auto& e : fs::directory_iterator(dir.path))
        if (e.path() != auth->dbLoading().remoteGSDBPath)  // the download of an open choice waits for it
            EXPECT_FALSE(e.path().filename().string().rfind("gsDB.C", 0) == 0) << "left behind: " << e.path();
    EXPECT_EQ(accounts()["accounts"].size(), 1u) << "retries must not make accounts";
}

INSTANTIATE_TEST_SUITE_P(Table, BackendFaultTest,
                         ::testing::Values(Fault{"SignInUnavailableTwice", {{"signIn", 2}}, false},
                                           Fault{"AccountInfoUnavailable", {{"accountInfo", 1}}, false},
                                           Fault{"TitleDataFails", {{"titleData", 1}}, false},
                                           Fault{"FirstListingFails", {{"list", 1}}, false},
                                           Fault{"UploadPending1350", {{"initiate", 1}}, false},
                                           Fault{"PutBroken", {{"put", 1}}, false},
                                           Fault{"FinalizeFails", {{"finalize", 1}}, false},
                                           Fault{"DownloadFails", {{"get", 1}}, true},
                                           Fault{"DownloadTruncated", {{"truncate", 1}}, true},
                                           Fault{"DownloadListingFails", {{"list", 1}}, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloudSaveTest, StoreFilesThatAreNotSavesAreIgnoredAndSeveralSavesArePrunedToTheNewest) {
    launch();
    ASSERT_TRUE(runUntil([&] { return settled; }));
    auth.reset();
    // Another client left clutter and a hostile name in the store.
    auto state = accounts();
    auto& files = state["accounts"]["P000001"]["files"];
    const fs::path store = services.path / "backend/files/P000001";
    fs::create_directories(store);
    for (const auto& [name, at] : {std::pair{"gsDB.C1_T1_E1_S20", 100}, std::pair{"gsDB.C1_T1_E1_S30", 300},
                                   std::pair{"gsDB", 400}, std::pair{"gsDB.prev", 500}}) {
        std::ofstream(store / name) << "x";
        files[name] = {{"size", 1}, {"checksum", "0"}, {"lastModified", at}};
    }
    std::ofstream(services.path / "backend/accounts.json") << state.dump();
    launch();
    ASSERT_TRUE(runUntil([&] { return settled || auth->choiceOpen(); }));
    auto names = storeFiles("P000001");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"gsDB", "gsDB.C1_T1_E1_S30", "gsDB.prev"}));
    EXPECT_TRUE(fs::exists(dir.path / "gsDB"));
    EXPECT_FALSE(fs::exists(dir.path / "gsDB.prev"));
}

TEST_F(CloudSaveTest, CleanUpTouchesOnlyTheSaveSideFiles) {
    fs::create_directories(dir.path / "gsDB_folder");
    std::ofstream(dir.path / "my_gsDB_notes.txt") << "keep";
    std::ofstream(dir.path / "gsDB.C1_T2_E3_S4") << "left by a failed upload";
    DbLoadingSystem cloud;
    cloud.CleanSavesFromDirectory();
    EXPECT_TRUE(fs::exists(dir.path / "my_gsDB_notes.txt"));
    EXPECT_TRUE(fs::exists(dir.path / "gsDB_folder"));
    EXPECT_FALSE(fs::exists(dir.path / "gsDB.C1_T2_E3_S4"));
    EXPECT_TRUE(fs::exists(dir.path / "gsDB"));
    EXPECT_TRUE(DbLoadingSystem::isCloudSaveName("gsDB.C3_T45_E7_S12345"));
    for (const char* bad : {"gsDB", "gsDB.", "gsDB.prev", "../gsDB.C1_T1_E1_S1", "gsDB.C1_T1_E1_S1/x", "gsDB.C1_T1_E1"})
        EXPECT_FALSE(DbLoadingSystem::isCloudSaveName(bad)) << bad;
}

TEST_F(CloudSaveTest, ASignInForAnotherTitleIsRefusedAndRetried) {
    std::vector<std::string> errors;
    eng::LogSink sink([&](eng::LogLevel, std::string_view t) { errors.emplace_back(t); });
    auth = std::make_unique<BackendAuthSystem>();
    auth->titleId = "SOME-OTHER-GAME";
    auth->enable();
    auth->StartAuth();
    EXPECT_FALSE(runUntil([&] { return auth->isAuthCompleted; }, 4));
    EXPECT_TRUE(!fs::exists(services.path / "backend/accounts.json") ||
                accounts().value("accounts", json::object()).empty())
        << "no account for a foreign title";
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& l) {
        return l.find("unknown title 'SOME-OTHER-GAME'") != std::string::npos;
    }));
    auth->titleId = "QARN-LOCAL";
    EXPECT_TRUE(runUntil([&] { return auth->isAuthCompleted; }, 8)) << "the retry names the right title";
}

TEST_F(CloudSaveTest, BackendAndCloudErrorsAreLoggedAsErrorsAndReportedAsErrorEvents) {
    // Hooks the error log lines here, before the start. In play the hook goes in once the loading
    // screen has gone, so only errors after it are sent; this shows that each error is an error
    // line and that a hooked error line goes out as an error event.
    quorbel::qarn::services::GamePlayStatistics::GameStartOnce();
    std::vector<std::string> errors;
    eng::LogSink sink([&](eng::LogLevel level, std::string_view t) {
        if (level == eng::LogLevel::Error) errors.emplace_back(t);
    });
    // The answers are signals anyone may hear: the failed sign-in, then the one that succeeds.
    std::vector<int> heardErrors;
    int signIns = 0;
    auto errorHeard = quorbel::qarn::services::OnBackendError::connect(
        [&](const quorbel::qarn::platform::BackendError& e) { heardErrors.push_back(e.code); });
    auto signInHeard = quorbel::qarn::services::OnBackendLoginSuccess::connect(
        [&](const quorbel::qarn::platform::BackendLogin&, quorbel::qarn::services::Authtypes) { ++signIns; });
    std::vector<bool> configs;
    auto configHeard = quorbel::qarn::services::OnGetRemoteConfig::connect(
        [&](const quorbel::qarn::services::RemoteConfigModel&, bool received) { configs.push_back(received); });
    std::vector<DbLoadingSystem::LoadOutcome> loads;
    auto loadHeard = quorbel::qarn::services::OnBackendLoadDataComplete::connect(
        [&](DbLoadingSystem::LoadOutcome o) { loads.push_back(o); });
    faults({{"signIn", 1}, {"list", 1}});
    launch();
    ASSERT_TRUE(runUntil([&] { return settled; }, 30));
    EXPECT_EQ(heardErrors.size(), 1u);
    EXPECT_EQ(signIns, 1);
    EXPECT_EQ(configs, std::vector<bool>{true}) << "the title data answered once";
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.front(), DbLoadingSystem::LoadOutcome::Failed) << "the failed listing is heard as one";
    const auto logged = [&](const std::string& text) {
        return std::any_of(errors.begin(), errors.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(logged("injected signIn fault")) << "the sign-in error is an error line";
    EXPECT_TRUE(logged("injected list fault")) << "the listing error is an error line";
    std::vector<std::string> reported;
    std::ifstream in(services.path / "analytics.jsonl");
    for (std::string line; std::getline(in, line);)
        if (const auto e = json::parse(line, nullptr, false); e.is_object() && e.value("event", "") == "error")
            reported.push_back(e.dump());
    EXPECT_TRUE(std::any_of(reported.begin(), reported.end(), [](const std::string& e) {
        return e.find("injected signIn fault") != std::string::npos;
    })) << "no error event for the sign-in error";
    EXPECT_TRUE(std::any_of(reported.begin(), reported.end(), [](const std::string& e) {
        return e.find("injected list fault") != std::string::npos;
    })) << "no error event for the listing error";
}

TEST_F(CloudSaveTest, TheStoreAccountButtonLinksAStoreAccountAndASecondDeviceSignsInToItsOwner) {
    writeSwitches({{"backend", {{"delaySeconds", 0.0}}}, {"socialLogin", {{"answer", "accept"}, {"delaySeconds", 0}}}});
    launch();
    ASSERT_TRUE(runUntil([&] { return settled; }));
    auth->OnStoreAccountLoginHandler();
    ASSERT_TRUE(runUntil([&] { return auth->IsStoreAccountLoggedIn; }));
    EXPECT_FALSE(auth->IsSocialLoggedIn) << "a store link, not a social one";
    EXPECT_EQ(auth->GetLoggedState(), "01");
    EXPECT_FALSE(accounts()["accounts"]["P000001"].value("store", std::string()).empty());
    EXPECT_FALSE(accounts()["accounts"]["P000001"].contains("social"));
    EXPECT_TRUE(auth->AuthTicket.empty());
    auth->dbLoading().PushGDSBToCloud();
    ASSERT_TRUE(runUntil([&] { return storeFiles("P000001").size() == 1 && !auth->dbLoading().busy(); }));
    auth.reset();

    // Another device: its own account first; the store account is claimed, so it signs in to the owner.
    eng::preferences().setString(BackendAuthSystem::PLAYER_ID, "second-device");
    DBManager::instance()->sqlManager().runWith("update gsDB.Variable set value = ? where name = ?", "second-device",
                                                DBManager::IDENTITY_VARIABLE);
    launch();
    ASSERT_TRUE(runUntil([&] { return settled; }));
    EXPECT_EQ(auth->backendAccountId(), "P000002");
    auth->OnStoreAccountLoginHandler();
    ASSERT_TRUE(runUntil([&] { return auth->backendAccountId() == "P000001" && !auth->remoteAccountID().empty(); }));
    EXPECT_TRUE(auth->IsStoreAccountLoggedIn);
    EXPECT_EQ(accounts()["accounts"].size(), 2u) << "the owner is reused, no third account";
}

TEST_F(CloudSaveTest, AListingFailureAfterAnUploadOfThisRunIsStillReportedAsAFailedListing) {
    launch();
    ASSERT_TRUE(runUntil([&] { return settled; }));
    auto& cloud = auth->dbLoading();
    cloud.PushGDSBToCloud();
    ASSERT_TRUE(runUntil([&] { return storeFiles("P000001").size() == 1 && !cloud.busy() && !cloud.uploading(); }));
    expectAFailedListingIsHeard("nobody hears that the listing failed, so a link's throbber would stay for good");
}

TEST_F(CloudSaveTest, AListingFailureWhileAnAbortedUploadWaitsForItsRetryIsStillReportedAsAFailedListing) {
    launch();
    ASSERT_TRUE(runUntil([&] { return settled; }));
    auto& cloud = auth->dbLoading();
    // The store still holds an earlier upload of the same save: it is aborted, and the retry
    // waits for the cool-down.
    faults({{"initiate", 1}});
    cloud.PushGDSBToCloud();
    ASSERT_TRUE(runUntil([&] { return cloud.uploadPending() && !cloud.busy() && !cloud.uploading(); }, 5));
    expectAFailedListingIsHeard(
        "the failed listing was taken for the aborted upload's, so a link's throbber would stay for good");
}

/// One device links an account (social or store) and uploads a save with 500 s played; a second
/// device with 10 s played links the same account and is offered that save during play.
class SecondDeviceTest : public CloudSaveTest {
protected:
    /// `secondStartFaults` are in force for the second device's start only.
    void offerFirstDevicesSave(bool store, const json& secondStartFaults = json::object()) {
        startSecondDevice(store, secondStartFaults);
        if (HasFatalFailure()) return;
        store ? auth->OnStoreAccountLoginHandler() : auth->OnSocialLoginHandler();
        ASSERT_TRUE(runUntil([&] { return auth->choiceOpen() && !auth->dbLoading().remoteGSDBPath.empty(); }));
    }
    /// The first device's account holds its save; the second device plays on its own account.
    void startSecondDevice(bool store, const json& secondStartFaults = json::object()) {
        writeSwitches(
            {{"backend", {{"delaySeconds", 0.0}}}, {"socialLogin", {{"answer", "accept"}, {"delaySeconds", 0}}}});
        launch();
        ASSERT_TRUE(runUntil([&] { return settled; }));
        store ? auth->OnStoreAccountLoginHandler() : auth->OnSocialLoginHandler();
        ASSERT_TRUE(runUntil([&] { return store ? auth->IsStoreAccountLoggedIn : auth->IsSocialLoggedIn; }));
        setPlayed(500);
        frames(7 * 60);  // past the link's own upload and its cool-down
        auth->dbLoading().PushGDSBToCloud();
        ASSERT_TRUE(runUntil([&] {
            return storeFiles("P000001") == std::vector<std::string>{"gsDB.C0_T0_E1_S500"} && !auth->dbLoading().busy();
        }));
        auth.reset();

        // Another device: the identity lives in the preferences and in the save alike.
        eng::preferences().setString(BackendAuthSystem::PLAYER_ID, "second-device");
        DBManager::instance()->sqlManager().runWith("update gsDB.Variable set value = ? where name = ?",
                                                    "second-device", DBManager::IDENTITY_VARIABLE);
        setPlayed(10);
        faults(secondStartFaults);
        launch();
        ASSERT_TRUE(runUntil([&] { return settled; }));
        faults(json::object());
    }
    /// No account, no device identity: the next offer begins as on two new devices.
    void startOver() {
        auth.reset();
        fs::remove_all(services.path / "backend");
        eng::preferences().setString(BackendAuthSystem::PLAYER_ID, "");
        DBManager::instance()->sqlManager().runWith("delete from gsDB.Variable where name = ?",
                                                    DBManager::IDENTITY_VARIABLE);
        setPlayed(10);
    }
};

TEST_F(SecondDeviceTest, AFailedReturnToThisAccountAfterChoosingTheLocalSaveLeavesBothChoicesOpen) {
    // Each way back to this device's account can fail: its sign-in, the re-link, or (store account)
    // the player cancelling the sheet that asks a fresh code for the re-link. Either card must then
    // still work: the cloud save is taken, or the way back is tried again and ends, the account
    // link moved here with force by the held ticket.
    // When the way back had signed in to this device's account, taking the cloud save signs in to
    // the adopted account again; that sign-in can fail too, and the uploads must wait for it.
    // The same holds when this device's start could not list its store and still owes the
    // comparison with its own cloud save: the save taken is the other account's all the same.
    struct Row {
        bool store;
        json fault;
        bool cancelSheet;
        bool adoptedSignInFails = false;
        bool startListingFails = false;
    };
    for (const Row& row :
         {Row{false, {{"signIn", 1}}, false}, Row{false, {{"link", 1}}, false}, Row{true, {{"signIn", 1}}, false},
          Row{true, {{"link", 1}}, false}, Row{true, json::object(), true}, Row{false, {{"link", 1}}, false, true},
          Row{true, {{"link", 1}}, false, true}, Row{false, {{"link", 1}}, false, false, true},
          Row{true, {{"link", 1}}, false, true, true}}) {
        for (const bool againLocal : {false, true}) {
            if ((row.adoptedSignInFails || row.startListingFails) && againLocal) continue;
            SCOPED_TRACE(std::string(row.store ? "store account, " : "social network, ") +
                         (row.cancelSheet ? "sheet cancelled" : row.fault.dump()) +
                         (row.adoptedSignInFails ? ", the adopted account's sign-in fails" : "") +
                         (row.startListingFails ? ", the start's listing failed" : "") +
                         (againLocal ? ", this device again" : ", the cloud save next"));
            offerFirstDevicesSave(row.store, row.startListingFails ? json{{"list", 1}} : json::object());
            faults(row.fault);
            if (row.cancelSheet)
                writeSwitches({{"backend", {{"delaySeconds", 0.0}}},
                               {"socialLogin", {{"answer", "cancel"}, {"delaySeconds", 0}}}});
            quorbel::qarn::signals::backend::SelectedAccount::dispatch(false);
            frames(2 * 60);  // the way back answers with its failure
            EXPECT_TRUE(auth->choiceOpen()) << "the popup stays after the failure, so its cards must still answer";
            if (!againLocal) {
                if (row.adoptedSignInFails) faults({{"signIn", 2}});
                const auto givenUp = accounts()["accounts"]["P000002"].value("files", json::object());
                quorbel::qarn::signals::backend::SelectedAccount::dispatch(true);
                ASSERT_TRUE(runUntil([&] { return played() == 500; }))
                    << "choosing again after the failure did nothing";
                EXPECT_FALSE(auth->choiceOpen());
                EXPECT_NE(eng::preferences().getString(BackendAuthSystem::PLAYER_ID), "second-device")
                    << "the adopted save is played under this device's identity";
                EXPECT_EQ(auth->GetLoggedState(), row.store ? "01" : "10")
                    << "the adopted account's link is not shown as linked";
                // Play goes on under the adopted account: its cloud copy is the one kept up to date,
                // even when the way back had already signed in to this device's own account.
                setPlayed(600);
                frames(7 * 60);  // past the adoption's own upload and its cool-down
                auth->dbLoading().PushGDSBToCloud();
                EXPECT_TRUE(runUntil(
                    [&] {
                        return storeFiles("P000001") == std::vector<std::string>{"gsDB.C0_T0_E1_S600"} &&
                               !auth->dbLoading().busy();
                    },
                    10))
                    << "the upload missed the adopted account";
                EXPECT_EQ(accounts()["accounts"]["P000002"].value("files", json::object()), givenUp)
                    << "an upload went to the account given up";
            } else {
                if (row.cancelSheet)
                    writeSwitches({{"backend", {{"delaySeconds", 0.0}}},
                                   {"socialLogin", {{"answer", "accept"}, {"delaySeconds", 0}}}});
                bool synced = false;
                auto told =
                    quorbel::qarn::signals::backend::OnSyncGSDBCompletedSignal::connect([&](bool ok) { synced |= ok; });
                quorbel::qarn::signals::backend::SelectedAccount::dispatch(false);
                EXPECT_TRUE(runUntil([&] { return synced; }, 10))
                    << "the second way back never ended: the spinner stays over dead cards";
                EXPECT_FALSE(auth->choiceOpen());
                EXPECT_EQ(played(), 10) << "this device's save stays";
                const char* link = row.store ? "store" : "social";
                EXPECT_TRUE(accounts()["accounts"]["P000002"].contains(link))
                    << "the held ticket was not linked here again";
                EXPECT_FALSE(accounts()["accounts"]["P000001"].contains(link));
                EXPECT_TRUE(runUntil([&] { return storeFiles("P000002").size() == 1; }, 10))
                    << "the way back did not push this device's save";
            }
            startOver();
        }
    }
}

TEST_F(SecondDeviceTest, APushThatWaitsDuringTheWayBackLeavesTheOfferedSaveTakeable) {
    // A slow backend: the way back signs in to this device's account and then fails to re-link,
    // while a push from a pause waits. Until the way back ends the offered save is still the
    // player's to take, so nothing may list or upload in between.
    offerFirstDevicesSave(false);
    writeSwitches({{"backend", {{"delaySeconds", 1.5}}}, {"socialLogin", {{"answer", "accept"}, {"delaySeconds", 0}}}});
    const auto givenUp = accounts()["accounts"]["P000002"].value("files", json::object());
    auth->dbLoading().PushGDSBToCloud();  // the game was paused and resumed
    faults({{"link", 1}});
    quorbel::qarn::signals::backend::SelectedAccount::dispatch(false);
    frames(8 * 60);
    ASSERT_TRUE(auth->choiceOpen()) << "the way back did not fail as it should here";
    EXPECT_EQ(accounts()["accounts"]["P000002"].value("files", json::object()), givenUp)
        << "the local save was uploaded before the way back ended";
    quorbel::qarn::signals::backend::SelectedAccount::dispatch(true);
    EXPECT_TRUE(runUntil([&] { return played() == 500; }, 10)) << "the cloud card went dead";
}

TEST_F(SecondDeviceTest, AnUploadUnderWayWhenALinkReachesAnotherAccountStaysOutOfItAndTheSaveIsStillOffered) {
    // A slow backend: this device's save is on its way to its own store when the player links a
    // social or store account that belongs to the first device's account, so the link signs in there while
    // the upload still has steps to take. Each row starts the upload that many frames before the
    // link (after it, when negative), so that the sign-in meets each of the upload's steps.
    for (const auto& [store, pushLead] :
         {std::pair{false, 40}, std::pair{false, 25}, std::pair{false, 10}, std::pair{false, 0}, std::pair{false, -5},
          std::pair{false, -40}, std::pair{true, 10}, std::pair{true, -5}}) {
        SCOPED_TRACE(
            fmt::format("{}: the upload begins {} frames before the link", store ? "store" : "social", pushLead));
        startSecondDevice(store);
        ASSERT_FALSE(HasFatalFailure());
        frames(7 * 60);  // no cool-down of an earlier upload in the way
        writeSwitches(
            {{"backend", {{"delaySeconds", 0.5}}}, {"socialLogin", {{"answer", "accept"}, {"delaySeconds", 0}}}});
        const auto othersFiles = accounts()["accounts"]["P000001"].value("files", json::object());
        bool failureTold = false;
        auto told =
            quorbel::qarn::signals::backend::OnSyncGSDBCompletedSignal::connect([&](bool ok) { failureTold |= !ok; });
        if (pushLead >= 0) auth->dbLoading().PushGDSBToCloud();
        frames(std::abs(pushLead));
        store ? auth->OnStoreAccountLoginHandler() : auth->OnSocialLoginHandler();
        if (pushLead < 0) {
            frames(-pushLead);
            auth->dbLoading().PushGDSBToCloud();
        }
        EXPECT_TRUE(runUntil([&] { return auth->choiceOpen() && !auth->dbLoading().remoteGSDBPath.empty(); }, 15))
            << "the link ended with no offer" << (failureTold ? " (a failure was told)" : " and no message");
        frames(3 * 60);  // whatever the upload still had on its way has answered
        const auto other = accounts()["accounts"]["P000001"];
        EXPECT_EQ(other.value("files", json::object()), othersFiles) << "this device's save went into the other store";
        EXPECT_TRUE(other.value("pending", json::array()).empty()) << "an upload of this device is staged there";
        std::error_code ec;
        EXPECT_TRUE(fs::is_empty(services.path / "backend/uploads/P000001", ec) || ec) << "bytes staged there";
        startOver();
    }
}

TEST_F(SecondDeviceTest, WhileTheAdoptedAccountCannotBeReachedRetriesStayQuietAndNoLinkGoesToTheAccountGivenUp) {
    // The way back signed in here and failed; the cloud save is taken, and the sign-in to its
    // account then fails three times, tried again every few seconds.
    offerFirstDevicesSave(false);
    faults({{"link", 1}});
    quorbel::qarn::signals::backend::SelectedAccount::dispatch(false);
    frames(2 * 60);
    ASSERT_TRUE(auth->choiceOpen());
    int signInErrors = 0;
    eng::LogSink sink([&](eng::LogLevel level, std::string_view line) {
        signInErrors += level == eng::LogLevel::Error && line.find("injected signIn fault") != std::string_view::npos;
    });
    faults({{"signIn", 3}});
    quorbel::qarn::signals::backend::SelectedAccount::dispatch(true);
    ASSERT_TRUE(runUntil([&] { return played() == 500; }));
    // The popup is gone: a failed retry has nobody to tell, and whatever spinner is shown then (a
    // purchase's) is not the sign-in's to lift; the failure road would do both.
    int failuresTold = 0;
    auto told =
        quorbel::qarn::signals::backend::OnSyncGSDBCompletedSignal::connect([&](bool ok) { failuresTold += !ok; });
    frames(4 * 60);
    EXPECT_EQ(failuresTold, 0) << "a failed retry took the road that lifts another's spinner";
    // A store link tapped now would reach the account given up.
    auth->OnStoreAccountLoginHandler();
    frames(30);
    EXPECT_FALSE(accounts()["accounts"]["P000002"].contains("store")) << "linked to the account given up";
    EXPECT_FALSE(auth->IsStoreAccountLoggedIn);
    ASSERT_TRUE(runUntil([&] { return auth->backendAccountId() == "P000001"; }, 10)) << "the retries never got there";
    EXPECT_EQ(signInErrors, 1) << "one outage, one error line (and one error event)";
    EXPECT_EQ(auth->GetLoggedState(), "10");
}

TEST_F(SecondDeviceTest, AdoptingTheSaveMarksLinkedOnlyTheKindOfAccountThatWasSignedIn) {
    for (const bool store : {false, true}) {
        SCOPED_TRACE(store ? "store account" : "social network");
        offerFirstDevicesSave(store);
        quorbel::qarn::signals::backend::SelectedAccount::dispatch(true);
        ASSERT_TRUE(runUntil([&] { return played() == 500 && !auth->choiceOpen(); }));
        EXPECT_EQ(auth->GetLoggedState(), store ? "01" : "10");
        startOver();
    }
}

TEST_F(CloudSaveTest, AccountInfoIsTracedUnderTheKindOfTheSignInItAnswers) {
    // The answer comes for the provider's sign-in that asked for it, while the kind in progress may
    // already be another one (here the device's own silent sign-in of the launch).
    launch();
    ASSERT_TRUE(runUntil([&] { return settled; }));
    using quorbel::qarn::services::Authtypes;
    // The device's own account is traced too, though only its links are read from it.
    for (const auto& [kind, name] :
         {std::pair{Authtypes::Silent, "Silent"}, std::pair{Authtypes::SocialNetwork, "SocialNetwork"},
          std::pair{Authtypes::StoreAccount, "StoreAccount"}}) {
        std::vector<std::string> lines;
        eng::LogSink sink([&](eng::LogLevel, std::string_view t) { lines.emplace_back(t); });
        quorbel::qarn::services::OnGetAccountInfoResult::dispatch(quorbel::qarn::platform::BackendAccountInfo{}, kind);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(std::string("Account info for ") + name) != std::string::npos;
        })) << name;
    }
}

TEST_F(CloudSaveTest, AnswersThatArriveAfterTheGameClosedReachNothing) {
    // Each row closes the game while one kind of backend answer is still on its way.
    for (const json& fault : {json{{"signIn", 1}}, json{{"accountInfo", 1}}, json{{"delete", 1}}}) {
        SCOPED_TRACE(fault.dump());
        if (fault.contains("delete")) {
            // Two saves in the store: the start prunes one, and its delete answer comes late.
            launch();
            ASSERT_TRUE(runUntil([&] { return settled; }));
            auth.reset();
            auto state = accounts();
            const fs::path store = services.path / "backend/files/P000001";
            fs::create_directories(store);
            for (const auto& [name, at] : {std::pair{"gsDB.C1_T1_E1_S20", 100}, std::pair{"gsDB.C1_T1_E1_S30", 300}}) {
                std::ofstream(store / name) << "x";
                state["accounts"]["P000001"]["files"][name] = {{"size", 1}, {"checksum", "0"}, {"lastModified", at}};
            }
            std::ofstream(services.path / "backend/accounts.json") << state.dump();
        }
        faults(fault);
        writeSwitches({{"backend", {{"delaySeconds", 0.5}}}});
        int heard = 0;
        bool pruning = false;
        eng::LogSink sink([&](eng::LogLevel, std::string_view line) { pruning |= line == "Loading 2 files"; });
        auto told = quorbel::qarn::signals::backend::OnSyncGSDBCompletedSignal::connect([&](bool) { ++heard; });
        auth = std::make_unique<BackendAuthSystem>();
        auth->titleId = "QARN-LOCAL";
        auth->enable();
        auth->StartAuth();
        if (fault.contains("accountInfo")) ASSERT_TRUE(runUntil([&] { return !auth->backendAccountId().empty(); }, 5));
        if (fault.contains("delete")) ASSERT_TRUE(runUntil([&] { return pruning; }, 5));
        auth.reset();  // the game closes
        frames(5 * 60);
        EXPECT_EQ(heard, 0) << "an answer ran on a closed game's sign-in";
        writeSwitches({{"backend", {{"delaySeconds", 0.0}}}});
        fs::remove_all(services.path / "backend");
    }
}

}  // namespace
