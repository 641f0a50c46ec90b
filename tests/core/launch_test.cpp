// The launch through the real game: the loading screen's counted passes and hints, the terms
// popup once, and the start routine's order up to the tick.

#include <algorithm>
#include <fstream>

#include "core/app/app.hpp"
#include "core/popups/terms_of_service_popup.hpp"
#include "core/signals/app_signals.hpp"
#include "core/time_system.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/sql/connection.hpp"
#include "engine/ui/button.hpp"
#include "game_fixture.hpp"
#include "meta/meta_system.hpp"
#include "state/db_manager.hpp"
#include "state/schema.hpp"

namespace {

using quorbel::qarn::App;
using quorbel::qarn::AppInfo;
namespace signals = quorbel::qarn::signals;

class LaunchTest : public test::GameTest {};

TEST_F(LaunchTest, AFreshSaveLoadsIn31CountedPassesWithTwoHintsAndReportsReadyOnce) {
    int finished = 0;
    // Connected before start(), so the signal is counted wherever in the load it is sent, and a
    // second one would show as 2.
    auto c = signals::OnPreloaderFinished::connect([&] { ++finished; });
    start();
    quorbel::qarn::app::Preloader* loader = nullptr;
    // The pointer is asked for again on each poll, because preloader() is null until the loading
    // screen is there.
    ASSERT_TRUE(runUntil([&] { return (loader = preloader()) && loader->scenePasses() > 0; }));
    // The handle goes null when the loader is destroyed, which ends the wait below; the raw
    // pointer would only dangle.
    eng::Handle<quorbel::qarn::app::Preloader> seen = loader;
    int passes = 0, hints = 0;
    std::size_t textsLeft = 0;
    // The numbers are copied out on each poll while the loader lives, so what is checked below is
    // its last state before it went. Afterwards there is no loader left to ask.
    ASSERT_TRUE(runUntil([&] {
        if (auto* p = seen.get())
            passes = p->scenePasses(), hints = p->hintChanges(), textsLeft = p->textsLeft().size();
        return !seen;
    }));
    EXPECT_EQ(passes, 31);
    EXPECT_EQ(hints, 2);
    EXPECT_EQ(textsLeft, 5u);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(count("<color=yellow>TRACE</color>: SCENE IS READY"), 1);

    const std::vector<std::string> order = {"Start app loading...",
                                            "Check Android Notifications permission",
                                            "Start loading main scene...",
                                            "SCENE LOADING PROGRESS",
                                            "GOT LOADED 90 % FROM LOADER",
                                            "Activating main scene...",
                                            "SCENE IS READY"};
    // Each search starts where the last step was found, so the loop proves the order while letting
    // other lines stand in between. Once a step is missing, the iterator stays at the end and the
    // later steps are reported too: without "Activating main scene...", "SCENE IS READY" fails as
    // well.
    auto all = lines();
    auto at = all.begin();
    for (const auto& step : order) {
        at = std::find(at, all.end(), "<color=yellow>TRACE</color>: " + step);
        EXPECT_NE(at, all.end()) << step;
    }

    boot();
    EXPECT_TRUE(AppInfo::timeSystem().isRunning());
    EXPECT_TRUE(gs().getTask("task_1_001")) << "the start task of a fresh save";
    EXPECT_TRUE(logged("App was started."));
    EXPECT_EQ(app().targetFrameRate(), 60);
}

TEST_F(LaunchTest, TheTermsPopupHoldsTheLoadUntilConfirmedAndNeverShowsAgain) {
    start(false);
    run(3);
    auto* popup = eng::popups().current();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->popupName(), "TermsOfServicePopup");
    // This check is the second step of the normal load order, so its absence shows the load is
    // held at the terms.
    EXPECT_FALSE(logged("Check Android Notifications permission"));
    // A second tap while the popup closes is not a second answer.
    auto* confirm = popup->node().findTail("ConfirmButton");
    ASSERT_TRUE(confirm && confirm->component<eng::Button>());
    confirm->component<eng::Button>()->click();
    confirm->component<eng::Button>()->click();
    boot();
    EXPECT_EQ(eng::preferences().getInt(quorbel::qarn::app::Prefs::TERMS_OF_SERVICE_WAS_SHOWN), 1);
    const auto all = lines();
    // Lines are matched by substring; if the second tap counted as an answer, this would be 2.
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](auto& l) { return l.find("user_tos_dlg") != l.npos; }), 1);
}

TEST_F(LaunchTest, APlayedSaveSparesTheTermsWhenThePreferencesWereLost) {
    // The save of a player who accepted the terms here, with the preferences gone since.
    std::filesystem::create_directories(dir / "data");
    {
        // The connection's main database stays in memory, and the save file is attached as gsDB,
        // the name by which the inserts below address its tables.
        eng::sql::Connection c(":memory:");
        c.attach((dir / "data/gsDB").string(), "gsDB");
        for (const auto stmt : quorbel::qarn::db::Schema::statements()) c.exec(stmt);
        c.runWith("insert into gsDB.GSDBVersion values (?, ?)", quorbel::qarn::db::Schema::VERSION,
                  quorbel::qarn::db::Schema::VERSION);
        c.runWith("insert into gsDB.Variable (name, value) values (?, ?)",
                  quorbel::qarn::db::DBManager::IDENTITY_VARIABLE, "a-device");
        // Detached, and the connection closed with the scope, before the game opens the same file.
        c.detach("gsDB");
    }
    start(false);
    run(3);
    auto* popup = eng::popups().current();
    // Another popup may be up by now; only the terms would be wrong.
    EXPECT_TRUE(!popup || popup->popupName() != "TermsOfServicePopup") << "asked again";
    boot();
    // The preferences started without an identity, so this value has come back from the save's
    // variable.
    EXPECT_EQ(eng::preferences().getString("UniqueID"), "a-device");
}

TEST_F(LaunchTest, AnyNonZeroTermsAnswerSkipsThePopup) {
    start(false);
    // Confirming the popup stores 1, so a 2 shows that the check is for non-zero and not for
    // equality with 1. It is set after start() and before the first frames run, in time for the
    // check.
    eng::preferences().setInt(quorbel::qarn::app::Prefs::TERMS_OF_SERVICE_WAS_SHOWN, 2);
    run(3);
    EXPECT_EQ(eng::popups().current(), nullptr);
    boot();
}

TEST_F(LaunchTest, TheNotificationPermissionIsAskedUntilAnswered) {
    switches({{"notificationPermission", {{"answer", "accept"}, {"delaySeconds", 0.5}}}});
    boot();
    // At 60 frames a second the half-second delay spans about 30 frames, so more than 20 pending
    // lines shows that the answer is polled for during the whole wait.
    EXPECT_GT(count("<color=yellow>TRACE</color>: Notifications request pending"), 20);
    EXPECT_EQ(count("<color=yellow>TRACE</color>: Notifications request status: Granted"), 1);
}

TEST_F(LaunchTest, ARefusedPermissionIsReportedAndTheGameStartsAnyway) {
    switches({{"notificationPermission", {{"answer", "cancel"}, {"delaySeconds", 0}}}});
    boot();
    EXPECT_EQ(count("<color=yellow>TRACE</color>: Notifications request status: Denied"), 1);
    EXPECT_TRUE(logged("user_notifications_dlg"));
    EXPECT_TRUE(AppInfo::timeSystem().isRunning());
}

// The analytics platform's check is asked, not assumed: a missing dependency is reported.
TEST_F(LaunchTest, AMissingAnalyticsDependencyIsReportedAndTheGameStartsAnyway) {
    // The permission is answered without delay, which leaves the missing dependency as the only
    // thing out of the ordinary in this start.
    switches({{"notificationPermission", {{"answer", "accept"}, {"delaySeconds", 0}}},
              {"analytics", {{"dependencies", "ServiceMissing"}}}});
    boot();
    EXPECT_TRUE(logged("analytics: could not resolve all dependencies: ServiceMissing"));
    EXPECT_FALSE(logged("analytics: every dependency is available"));
    EXPECT_TRUE(AppInfo::timeSystem().isRunning());
}

TEST_F(LaunchTest, AGrantedPermissionIsNotAskedForAgain) {
    std::filesystem::create_directories(dir / "services");
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // boot() reads it.
    std::ofstream(dir / "services/permissions.json") << R"({"notifications": "granted"})";
    boot();
    EXPECT_TRUE(logged("Check Android Notifications permission"));
    // This prefix covers both the pending and the status lines, so neither a request nor its
    // answer was logged.
    EXPECT_FALSE(logged("Notifications request"));
}

TEST_F(LaunchTest, AResumeDuringStartUpStartsNoTickBeforeTheSystemsAreConfigured) {
    start();
    ASSERT_TRUE(runUntil([&] { return App::I() && App::I()->startStep() >= 3; }));
    // One frame may pass several steps, so the test makes sure that it is still in the middle of
    // the start routine; a pause after it would prove nothing.
    ASSERT_LT(app().startStep(), 9);
    lifecycle().pause();
    lifecycle().resume();
    EXPECT_FALSE(AppInfo::timeSystem().isRunning());
    boot();
    EXPECT_TRUE(AppInfo::timeSystem().isRunning());
}

TEST_F(LaunchTest, WithoutNetworkTheLoadingScreenWaitsAsLongAsItTakes) {
    // Both calls to switches() pass the same permission answer, so only the network differs
    // between them.
    const nlohmann::json answered = {{"answer", "accept"}, {"delaySeconds", 0}};
    switches({{"device", {{"reachable", false}}}, {"notificationPermission", answered}});
    start();
    run(30);
    EXPECT_FALSE(logged("Check Android Notifications permission"));
    // The wait comes before the start routine: there is not even an App yet, unlike with the save
    // from a newer game below.
    EXPECT_FALSE(App::I());
    ASSERT_TRUE(eng::popups().current());
    EXPECT_EQ(eng::popups().current()->popupName(), "NoInternetPopup");
    switches({{"device", {{"reachable", true}}}, {"notificationPermission", answered}});
    boot();
}

TEST_F(LaunchTest, ASaveFromANewerGameKeepsTheLoadingScreenForGood) {
    std::filesystem::create_directories(dir / "data");
    {
        eng::sql::Connection newer((dir / "data/gsDB").string());
        // This table has one column where the current schema's takes two values, so the version
        // has to be recognised in a layout that differs from today's.
        newer.exec("CREATE TABLE GSDBVersion (version INTEGER)");
        newer.exec("INSERT INTO GSDBVersion VALUES (99)");
        newer.exec("CREATE TABLE Prop (id INTEGER PRIMARY KEY)");
        newer.exec("CREATE TABLE PlayerProfile (id INTEGER PRIMARY KEY)");
    }
    int finished = 0;
    auto c = signals::OnPreloaderFinished::connect([&] { ++finished; });
    start();
    run(20);
    EXPECT_TRUE(preloader());
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(logged("SCENE IS READY"));
    ASSERT_TRUE(eng::popups().current());
    EXPECT_EQ(eng::popups().current()->popupName(), "UpdateRequiredPopup");
    ASSERT_TRUE(App::I());
    EXPECT_EQ(app().startStep(), 1) << "the start routine waits for a save that never comes";
}

TEST_F(LaunchTest, ASecondAppInTheSceneRemovesItselfAndStartsNothing) {
    boot();
    auto& extra = eng::world().root().createChild("SecondApp");
    extra.addComponent<App>();
    run(0.1);
    EXPECT_EQ(eng::world().root().find("SecondApp"), nullptr);
    // The first App is still the one in charge, at the step where boot() left it.
    EXPECT_EQ(app().startStep(), 12);
}

}  // namespace
