/*
 * Exercises the local versions of the platform services (permissions, login, review, store,
 * adverts, reports) through the same interface the game calls. A typical case writes
 * services.json, makes a request, runs frames until the callback or a sheet arrives, answers the
 * sheet, and then looks at the outcome and at the files left behind. Answers come on a later
 * frame, so running frames between request and check is part of the protocol. The services folder
 * is the shared state: switches, decisions, receipts and journals live there, and a second set of
 * services opened on it plays a restart. Two cases fork a child to make writes fail.
 */
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/frame_step.hpp"
#include "engine/assets/assets.hpp"
#include "engine/input/input.hpp"
#include "engine/locale/localisation.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/register_ui.hpp"
#include "engine/ui/screen.hpp"
#include "platform/local/advert_sheet.hpp"
#include "platform/local/local_services.hpp"
#include "platform/local/local_store.hpp"
#include "platform/local/service_sheet.hpp"
#include "platform/local/services_folder.hpp"
#include "platform/services.hpp"
#include "support/engine_fixture.hpp"
#include "support/temp_folder.hpp"

namespace {

using namespace quorbel::qarn::platform;
using nlohmann::json;

class LocalServices : public test::EngineTest {
protected:
    // Order matters here: the component types are registered and the template files are on disk
    // before the content roots are set and the scene is loaded from them. The services are
    // installed last, on a folder of their own, so what they write does not mix with the content
    // tree.
    void SetUp() override {
        eng::registerPopupComponents();
        registerPlatformComponents();
        std::filesystem::create_directories(content / "templates/popups");
        std::filesystem::create_directories(content / "templates/scenes");
        std::ofstream(content / "templates/scenes/app.json")
            << R"({"name": "app", "children": [{"name": "PopupsCanvas"}]})";
        // The sheet as the game ships it, with the game's pictures.
        const std::filesystem::path shipped = std::filesystem::path(QARN_SOURCE_DIR) / "content";
        std::filesystem::create_directories(content / "templates/ui");
        for (const char* file : {"templates/popups/ServiceSheet.json", "templates/popups/AdvertPlaceholder.json",
                                 "templates/ui/sheet_button.json"})
            std::filesystem::copy_file(shipped / file, content / file);
        std::filesystem::create_directory_symlink(shipped / "sprites", content / "sprites");
        eng::registerUiComponents();
        eng::templates().setContentRoot(content.path);
        eng::assets().setContentRoot(content.path);
        eng::scenes().loadNow("app");
        installLocalServices(services(), folder.path, [this] { ++restarts; });
    }
    // Replaces the whole file, so a switch missing from the argument falls back to its default
    // instead of keeping its earlier value. The temporary stream closes at the end of the
    // statement, which puts the text on disk before the next service call reads it.
    void setSwitches(const json& switches) { std::ofstream(folder / "services.json") << switches.dump(); }
    // Reads one JSON value per line. A file that does not exist gives an empty list, while a line
    // that is not valid JSON throws and fails the case.
    std::vector<json> journal(const std::string& file) {
        std::vector<json> lines;
        std::ifstream in(folder / file);
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        return lines;
    }
    // Looks the sheet up afresh on each call, because a scene load or an answer can take it away
    // between two calls. An inactive node counts as no sheet, so a null result also means that it
    // was answered and put away.
    ServiceSheet* shownSheet() {
        auto* canvas = root().find("PopupsCanvas");
        auto* node = canvas ? canvas->find("ServiceSheet") : nullptr;
        return node && node->activeSelf() ? node->component<ServiceSheet>() : nullptr;
    }

    // Expects a scene with a PopupsCanvas to be loaded. The result is null when the advert has not
    // come up or is hidden.
    AdvertSheet* shownAdvert() {
        auto* node = root().find("PopupsCanvas")->find("AdvertPlaceholder");
        return node && node->activeSelf() ? node->component<AdvertSheet>() : nullptr;
    }
    // Runs a purchase to its end: 60 frames for the sheet to appear, the player's answer, and one
    // more frame for the callback. If no sheet is up by then, accept plays no part. The outcomes
    // are a list so that a purchase answered twice would show as two entries. The callback writes
    // to this local list by reference, so it has to arrive before the method returns.
    std::vector<StoreResult::Outcome> buy(const std::string& product, bool accept) {
        std::vector<StoreResult::Outcome> outcomes;
        services().store().purchase(product, [&, this](const StoreResult& r) {
            outcomes.push_back(r.outcome);
            if (r.outcome == StoreResult::Outcome::Success) paid.push_back(r.purchase);
        });
        frames(60);
        if (auto* sheet = shownSheet()) sheet->answer(accept);
        frames(1);
        return outcomes;
    }

    test::TempFolder content, folder;
    // Filled by buy() alone, in the order of the successful purchases, so that a case can go on to
    // use their receipts and transaction ids.
    std::vector<StorePurchase> paid;
    int restarts = 0;
};

TEST_F(LocalServices, SwitchesAreWrittenWithWorkingDefaultsAndReReadWhenChanged) {
    EXPECT_TRUE(services().device().reachable()) << "reachable unless switched off";
    ASSERT_TRUE(std::filesystem::exists(folder / "services.json"));
    EXPECT_EQ(json::parse(std::ifstream(folder / "services.json"))["device"]["reachable"], true);

    // No frame runs and nothing is installed again after this write, so the next calls have to
    // notice the changed file themselves. Of the four safe area numbers the last one, 80, comes
    // back as the top.
    setSwitches({{"device", {{"reachable", false}, {"language", "de_DE.UTF-8"}, {"safeArea", {0, 40, 0, 80}}}}});
    EXPECT_FALSE(services().device().reachable());
    EXPECT_EQ(services().device().language(), "de_DE.UTF-8");
    EXPECT_FLOAT_EQ(services().device().safeArea().top, 80);
    EXPECT_FLOAT_EQ(services().device().density(), 1) << "a switch left out keeps its default";

    EXPECT_TRUE(services().device().restart());
    EXPECT_EQ(restarts, 1);
    std::ofstream(folder / "services.json") << "{ broken";
    EXPECT_TRUE(services().device().reachable()) << "a damaged switch file gives the defaults";
}

TEST(LocalServicesFolder, AFolderWithNoRoomForTheSwitchesRunsOnTheDefaults) {
    // A first start on a full disk: the switch file cannot be written, and the stand-ins must go
    // on rather than end the game. A file-size limit in a child process stands for the full disk.
    test::TempFolder folder;
    // Empties the stdio buffers before the fork; otherwise the child would hold a copy of pending
    // output, which could be printed twice.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write past 64 bytes fails with an error instead of killing the
        // process. The limit belongs to the child, so the parent can go on writing its own files.
        const rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ServicesFolder services(folder.path);
        const bool defaults = services.flag("device", "reachable") && services.text("adverts", "answer") == "ask";
        // Leaves without running destructors or exit handlers. The child shares the temporary
        // folder with the parent and must neither clean it up nor go on into the remaining tests.
        std::_Exit(defaults ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The exit code has a meaning only if the child ended by itself, so a death by signal stops
    // the case here.
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended with signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the defaults hold";
}

TEST_F(LocalServices, ANotificationAnswerThatCannotBeKeptHoldsForTheRunAndLeavesNoTrace) {
    // A full disk when the player answers: the answer cannot reach the disk, but the run must not
    // ask again, and the failed write must leave nothing beside the other files.
    setSwitches({{"notificationPermission", {{"answer", "grant"}}}});
    // Asked in the parent, before the limit exists, so the child starts with the switches already
    // in memory and the answer is the write that fails.
    EXPECT_EQ(services().notificationPermission().state(), Permission::Unknown) << "the switches are read";
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{8, 8};  // less than the answer takes
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::optional<bool> granted;
        services().notificationPermission().request([&](bool g) { granted = g; });
        frames(60);
        // True for a denial and also when no answer came at all, since an empty optional differs
        // from true. Each check below has an exit code of its own, which the parent's message
        // spells out.
        if (granted != true) std::_Exit(1);
        for (const auto& entry : std::filesystem::directory_iterator(folder.path))
            if (entry.path().extension() == ".tmp") std::_Exit(3);
        if (services().notificationPermission().state() != Permission::Granted) std::_Exit(2);
        std::_Exit(std::filesystem::exists(folder / "permissions.json") ? 4 : 0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended with signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1: the player's grant was lost, 2: the run would ask again, 3: a half-written file is left, 4: the "
           "answer reached the disk after all";
    // The child's grant lived in the child's memory. The parent has a separate copy and finds no
    // permissions.json in the folder, so it stands where a new start would.
    EXPECT_EQ(services().notificationPermission().state(), Permission::Unknown) << "the next start asks again";
}

TEST_F(LocalServices, AnswersComeOnALaterFrameAndDecisionsPersist) {
    setSwitches({{"notificationPermission", {{"answer", "grant"}}}, {"socialLogin", {{"answer", "accept"}}}});
    std::optional<bool> granted;
    services().notificationPermission().request([&](bool g) { granted = g; });
    std::optional<SocialLoginResult> login;
    services().socialLogin().login([&](const SocialLoginResult& r) { login = r; });
    EXPECT_FALSE(granted.has_value()) << "never inside the call that asked";
    EXPECT_FALSE(login.has_value());
    frames(60);
    EXPECT_EQ(granted, true);
    ASSERT_TRUE(login.has_value());
    EXPECT_EQ(login->outcome, SocialLoginResult::Outcome::Success);
    EXPECT_TRUE(services().socialLogin().loggedIn());

    // The switch now says deny, so a granted answer can only come from the decision kept earlier.
    // It also arrives after a single frame, with no sheet to wait for.
    setSwitches({{"notificationPermission", {{"answer", "deny"}}}, {"socialLogin", {{"answer", "accept"}}}});
    granted.reset();
    services().notificationPermission().request([&](bool g) { granted = g; });
    frames(1);
    EXPECT_EQ(granted, true) << "a decided permission is not asked again";

    // A fresh process on the same services folder sees the same account.
    const auto firstUser = login->userId;
    installLocalServices(services(), folder.path, [] {});
    // Logging out first makes the login go through its flow again; the account is expected to keep
    // its id across both the logout and the new set of services.
    services().socialLogin().logout();
    services().socialLogin().login([&](const SocialLoginResult& r) { login = r; });
    frames(60);
    EXPECT_EQ(login->userId, firstUser);
}

TEST_F(LocalServices, FailuresAndCancellationsReachTheCaller) {
    setSwitches({{"socialLogin", {{"answer", "fail"}}}, {"review", {{"answer", "fail"}}}});
    std::vector<SocialLoginResult::Outcome> outcomes;
    services().socialLogin().login([&](const SocialLoginResult& r) { outcomes.push_back(r.outcome); });
    std::optional<std::string> reviewed;
    services().review().requestReviewFlow([&](const std::string& error) { reviewed = error; });
    frames(60);
    // Counting 60 frames to the second, the first 60 frames cover 1 s of the 2 s delay, so the
    // list still holds one outcome. The next 70 bring the total to 130 frames, about 2.2 s, and
    // the cancel has arrived.
    setSwitches({{"socialLogin", {{"answer", "cancel"}, {"delaySeconds", 2}}}});
    services().socialLogin().login([&](const SocialLoginResult& r) { outcomes.push_back(r.outcome); });
    frames(60);
    EXPECT_EQ(outcomes.size(), 1u) << "a slow answer takes its time";
    frames(70);
    EXPECT_EQ(outcomes, (std::vector{SocialLoginResult::Outcome::Failed, SocialLoginResult::Outcome::Cancelled}));
    // A callback that did not come is read as NoError, so silence fails this check just as a wrong
    // success would.
    EXPECT_NE(reviewed.value_or(std::string(ReviewFlow::NoError)), ReviewFlow::NoError);
    EXPECT_FALSE(services().socialLogin().loggedIn());
}

TEST_F(LocalServices, AskingShowsAMarkedSheetWhoseAnswerIsTheDecision) {
    std::vector<bool> answers;
    // No switches are written in this case, so the defaults apply and the request puts up a sheet
    // instead of answering by itself.
    services().notificationPermission().request([&](bool g) { answers.push_back(g); });
    frames(60);
    ASSERT_NE(shownSheet(), nullptr);
    EXPECT_EQ(shownSheet()->request().title, "Notification permission");
    EXPECT_THAT(eng::bindChild<eng::Label>(shownSheet()->node(), "Mark").text(), testing::HasSubstr("stand-in"));
    auto& sheet = shownSheet()->node();
    EXPECT_EQ(eng::bindChild<eng::Label>(sheet, "Cancel/Label").text(), "Don't allow");
    // The checks that follow run no frame: the click itself delivers the answer, updates the state
    // and writes the file.
    eng::bindChild<eng::Button>(sheet, "Cancel").click();
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    EXPECT_EQ(services().notificationPermission().state(), Permission::Denied);
    EXPECT_EQ(json::parse(std::ifstream(folder / "permissions.json"))["notifications"], "denied");

    services().review().launchReviewFlow(
        [&](const std::string& error) { answers.push_back(error == ReviewFlow::NoError); });
    frames(60);
    ASSERT_NE(shownSheet(), nullptr);
    // Loading the scene again takes away the canvas and the sheet with it. The request still has
    // to be answered, here within one frame, or its caller would wait forever.
    eng::scenes().loadNow("app");
    frames(1);
    EXPECT_EQ(answers, (std::vector<bool>{false, true})) << "a sheet gone unanswered is a cancel; the flow completed";
}

TEST_F(LocalServices, TheSocialSheetHidesTheGameUntilItIsAnswered) {
    std::vector<bool> shown;
    services().socialLogin().setHideGameCallback([&](bool isGameShown) { shown.push_back(isGameShown); });
    std::optional<SocialLoginResult> login;
    services().socialLogin().login([&](const SocialLoginResult& r) { login = r; });
    frames(60);
    ASSERT_NE(shownSheet(), nullptr);
    // The callback's argument says whether the game is shown: false when the sheet comes up, true
    // once it is answered.
    EXPECT_EQ(shown, std::vector<bool>{false});
    eng::bindChild<eng::Button>(shownSheet()->node(), "Accept").click();
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
    ASSERT_TRUE(login);
    EXPECT_EQ(login->outcome, SocialLoginResult::Outcome::Success);
    // The callback holds a reference to the local list, so it is removed before the list goes out
    // of scope.
    services().socialLogin().setHideGameCallback({});
}

TEST_F(LocalServices, APopupThatComesUpWhileASheetIsOpenLiesUnderItAndTakesNoneOfItsTaps) {
    // The sheets stand for the phone's own screens, which lie over the whole game.
    eng::screen().setSize({540, 960});
    std::ofstream(content / "templates/scenes/game.json") << R"({"name": "game", "children": [{"name": "PopupsCanvas",
        "components": [{"type": "Canvas", "mode": "overlay"}, {"type": "RectTransform", "stretch": true}]}]})";
    // The Overlay stretches over the whole canvas. If this popup were to lie above the sheet, it
    // would cover the button that is tapped below.
    std::ofstream(content / "templates/popups/Queued.json") << R"({"name": "Queued", "components": [
        {"type": "RectTransform", "stretch": true}, {"type": "Popup", "canvas": "PopupsCanvas"}],
        "children": [{"name": "Overlay", "components": [{"type": "RectTransform", "stretch": true},
                                                        {"type": "Image", "color": "#00000080"}]}]})";
    eng::scenes().loadNow("game");
    // The Queued template was written after SetUp had run, so the popups are refreshed before it
    // is asked for by name.
    eng::popups().refresh();
    // Goes through the pointer input rather than click(), because click() would reach the button
    // even with something lying over it. Down and up fall on separate frames, as with a real tap.
    auto tapAt = [&](eng::Node& button) {
        // Screen rectangles count up from the bottom, pointer positions down from the top.
        const auto centre = eng::EventSystem::screenRectOf(button)->center();
        // On this screen, 960 high, a button centred 200 from the bottom is tapped at 960 - 200 =
        // 760 from the top.
        const glm::vec2 at{centre.x, eng::screen().size().y - centre.y};
        eng::input().handle(eng::PointerEvent{eng::PointerEvent::Kind::Down, 0, at});
        eng::runFrame(1 / 60.0, false);
        eng::input().handle(eng::PointerEvent{eng::PointerEvent::Kind::Up, 0, at});
        eng::runFrame(1 / 60.0, false);
    };

    std::vector<bool> answers;
    services().review().launchReviewFlow(
        [&](const std::string& error) { answers.push_back(error == ReviewFlow::NoError); });
    frames(60);
    ASSERT_NE(shownSheet(), nullptr);
    eng::Popup* queued = eng::popups().get("Queued");
    // Shown after the sheet is already up, since the order of opening is the point: the later
    // popup must still end up underneath.
    eng::popups().show(*queued, true);
    frames(2);
    tapAt(eng::bindChild<eng::Button>(shownSheet()->node(), "Accept").node());
    EXPECT_EQ(answers.size(), 1u) << "the sheet's own button took the tap";
    EXPECT_EQ(shownSheet(), nullptr);
    ASSERT_NE(queued, nullptr);
    EXPECT_TRUE(queued->visible());
    eng::popups().hide(*queued, true);

    std::vector<std::string> closes;
    AdvertEvents events;
    events.impression = [](const AdvertImpression&) {};
    events.closed = [&] { closes.push_back("closed"); };
    events.rewarded = [] {};
    events.failed = [&](const std::string& error) { closes.push_back(error); };
    services().adverts().show("ads_shop_energy", std::move(events));
    frames(30);
    ASSERT_NE(shownAdvert(), nullptr);
    // The same order for the advert: it is on screen first, and the popup that was hidden above
    // comes up again while it is open.
    eng::popups().show(*eng::popups().get("Queued"), true);
    frames(2);
    tapAt(eng::bindChild<eng::Button>(shownAdvert()->node(), "CloseAdvert").node());
    frames(2);
    EXPECT_EQ(closes.size(), 1u) << "the advert's close took the tap";
}

TEST_F(LocalServices, ReportsAreJournaledOneFilePerServiceUnlessSwitchedOff) {
    services().analytics().event("game_start", {{"level", 1}});
    services().attribution().event("af_level_achieved", {{"level", 2}});
    services().crashMetadata().set("userId", "u1");
    services().notifications().schedule({7, "Energy", "Full again", "default", 1000});
    // The first event is already in the journal when the service is switched off. The second must
    // add nothing, which leaves the one line counted below.
    setSwitches({{"analytics", {{"enabled", false}}}});
    services().analytics().event("ignored", json::object());

    const auto analytics = journal("analytics.jsonl");
    ASSERT_EQ(analytics.size(), 1u);
    EXPECT_EQ(analytics[0]["event"], "game_start");
    EXPECT_EQ(analytics[0]["parameters"]["level"], 1);
    EXPECT_TRUE(analytics[0].contains("at"));
    // at(0) throws on an empty journal, so a report that was not written fails the case instead of
    // reading past the end.
    EXPECT_EQ(journal("attribution.jsonl").at(0)["event"], "af_level_achieved");
    EXPECT_EQ(journal("crash.jsonl").at(0)["value"], "u1");
    EXPECT_EQ(journal("notifications.jsonl").at(0)["fireAt"], 1000);
}

}  // namespace

namespace {

using Outcome = StoreResult::Outcome;

TEST_F(LocalServices, StoreSheetIsMarkedAsASandboxAndOnlyBuyTakesMoney) {
    services().store().purchase("gems_02", [](const StoreResult&) {});
    frames(60);
    ASSERT_NE(shownSheet(), nullptr);
    EXPECT_EQ(eng::bindChild<eng::Label>(shownSheet()->node(), "Mark").text(), "Sandbox: no money is charged");
    EXPECT_THAT(shownSheet()->request().text, testing::HasSubstr("4,99 EUR"));
    eng::bindChild<eng::Button>(shownSheet()->node(), "Cancel").click();
    frames(1);
    // In the game's own texts the sheet names the product as a player knows it, never by its id.
    eng::localisation().open(std::filesystem::path(QARN_SOURCE_DIR) / "content/texts");
    // The product titles expected below are German, so the sheet must build its text from the
    // current language when it opens.
    eng::localisation().setLanguage("German");
    for (const auto& [product, title] :
         {std::pair{"gems_02", "„150 Edelsteine“"}, {"piggy_bank_01", "„Sparschwein“"}}) {
        services().store().purchase(product, [](const StoreResult&) {});
        frames(60);
        ASSERT_NE(shownSheet(), nullptr);
        EXPECT_THAT(shownSheet()->request().text, testing::HasSubstr(title)) << product;
        eng::bindChild<eng::Button>(shownSheet()->node(), "Cancel").click();
        frames(1);
    }
    // The language is shared state reached through a global accessor, so it is put back before the
    // case goes on.
    eng::localisation().setLanguage("English");

    EXPECT_EQ(buy("gems_02", false), (std::vector{Outcome::Cancelled}));
    EXPECT_TRUE(services().store().unconfirmed().empty()) << "a cancelled payment leaves no receipt";
    setSwitches({{"store", {{"answer", "fail"}}}});
    EXPECT_EQ(buy("gems_02", true), (std::vector{Outcome::Failed}));
    // Back to asking, so that the failure of the next purchase comes from the unknown product and
    // not from the switch.
    setSwitches({{"store", {{"answer", "ask"}}}});
    EXPECT_EQ(buy("no_such_product", true), (std::vector{Outcome::Failed}));
    EXPECT_TRUE(services().store().unconfirmed().empty());

    // The sheet of the next purchase goes back to the plain stand-in marking.
    services().notificationPermission().request([](bool) {});
    frames(60);
    ASSERT_NE(shownSheet(), nullptr);
    EXPECT_THAT(eng::bindChild<eng::Label>(shownSheet()->node(), "Mark").text(), testing::HasSubstr("stand-in"));
}

TEST_F(LocalServices, APaidPurchaseIsReportedAgainAtEveryStartUntilConfirmed) {
    EXPECT_EQ(buy("gems_01", true), (std::vector{Outcome::Success}));
    EXPECT_EQ(buy("piggy_bank_01", true), (std::vector{Outcome::Success}));
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_NE(paid[0].transactionId, paid[1].transactionId);
    EXPECT_TRUE(services().store().validate(paid[0].receipt));

    // The game was killed before granting: a store opened anew on the same folder still has both.
    ServicesFolder again(folder.path);
    // A second store over the same files while the first is still installed. What it owes can only
    // come from the folder, as it has sold nothing itself.
    LocalStore restarted(again);
    auto owed = restarted.unconfirmed();
    ASSERT_EQ(owed.size(), 2u);
    EXPECT_EQ(owed[0].productId, "gems_01");
    EXPECT_EQ(owed[1].productId, "piggy_bank_01");
    restarted.confirm(owed[0].transactionId);
    // Confirming the same purchase twice, or an id that was not sold, must leave the other receipt
    // alone.
    restarted.confirm(owed[0].transactionId);
    restarted.confirm("sandbox-999");
    // Read through the first store, which took no part in the confirming, so it has to see what
    // the other one wrote to the folder.
    owed = services().store().unconfirmed();
    ASSERT_EQ(owed.size(), 1u);
    EXPECT_EQ(owed[0].productId, "piggy_bank_01");

    // Takes a real receipt and swaps its payload for another product with a signature that does
    // not match. The payload is JSON text inside a string, hence the dump(). The other two inputs
    // are not JSON at all and a payload of the wrong type; validate() has to answer false to them
    // rather than throw.
    auto tampered = json::parse(paid[1].receipt);
    tampered["Payload"] =
        json{{"json", R"({"orderId":"sandbox-2","productId":"gems_04"})"}, {"signature", "00"}}.dump();
    for (const std::string& bad : {tampered.dump(), std::string("not json"), std::string(R"({"Payload": 3})")})
        EXPECT_FALSE(services().store().validate(bad)) << bad;
}

TEST_F(LocalServices, AnAdvertClosedBeforeItsCountdownEndsGivesNoReward) {
    std::vector<AdvertOutcome> outcomes;
    std::vector<std::string> impressions;
    // A close is Closed unless a reward follows it (the stand-in rewards on the next frame).
    auto record = [&] {
        AdvertEvents e;
        e.impression = [&](const AdvertImpression& i) { impressions.push_back(i.placement); };
        e.closed = [&] { outcomes.push_back(AdvertOutcome::Closed); };
        // Overwrites the last entry instead of adding one, so each advert leaves a single outcome:
        // closed and then rewarded ends as Rewarded. This relies on closed coming first, as back()
        // needs an entry to exist.
        e.rewarded = [&] { outcomes.back() = AdvertOutcome::Rewarded; };
        e.failed = [&](const std::string&) { outcomes.push_back(AdvertOutcome::Failed); };
        return e;
    };
    services().adverts().show("ads_shop_energy", record());
    frames(30);
    ASSERT_NE(shownAdvert(), nullptr);
    EXPECT_EQ(eng::bindChild<eng::Label>(shownAdvert()->node(), "Mark").text(), "Sandbox: no money is charged");
    frames(60);
    // Counting 60 frames to the second, 90 frames make 1.5 s since show(). With 4 s still on the
    // label, the click below comes too early for a reward.
    EXPECT_THAT(eng::bindChild<eng::Label>(shownAdvert()->node(), "Countdown").text(), testing::HasSubstr("4 s"));
    eng::bindChild<eng::Button>(shownAdvert()->node(), "CloseAdvert").click();
    // One frame more than a reward would need after the close, so a reward given by mistake would
    // be seen.
    frames(2);
    EXPECT_EQ(outcomes, (std::vector{AdvertOutcome::Closed}));

    services().adverts().show("ads_shop_energy", record());
    frames(30);
    ASSERT_NE(shownAdvert(), nullptr);
    EXPECT_THAT(eng::bindChild<eng::Label>(shownAdvert()->node(), "Note").text(), testing::HasSubstr("no reward"));
    // Together with the 30 frames above this makes 330, or 5.5 s, which takes the advert past its
    // countdown.
    frames(5 * 60);
    // The countdown is over: the sheet no longer warns that closing loses the reward.
    EXPECT_EQ(eng::bindChild<eng::Label>(shownAdvert()->node(), "Note").text(), "");
    eng::bindChild<eng::Button>(shownAdvert()->node(), "CloseAdvert").click();
    frames(2);
    services().adverts().show("ads_generator", record());
    frames(30);
    // The third advert loses its scene before the countdown ends, which must count as closed
    // without a reward.
    eng::scenes().loadNow("app");
    frames(1);
    setSwitches({{"adverts", {{"answer", "fail"}}}});
    services().adverts().show("ads_generator", record());
    frames(30);
    EXPECT_EQ(outcomes, (std::vector{AdvertOutcome::Closed, AdvertOutcome::Rewarded, AdvertOutcome::Closed,
                                     AdvertOutcome::Failed}));
    // All four requests are journaled, the failed one included, whereas the impressions below
    // leave it out and come to three.
    EXPECT_EQ(journal("adverts.jsonl").size(), 4u);
    EXPECT_EQ(impressions, (std::vector<std::string>{"ads_shop_energy", "ads_shop_energy", "ads_generator"}))
        << "an impression for every advert put on screen, none for one that failed";
}

}  // namespace

// The name is split into two literals because the letters ff are hex digits too and would be read
// as part of the escape. Byte E0 opens a three-byte UTF-8 sequence that the f breaks off, and the
// JSON library's dump() throws on such text by default. Reading the state back shows that what was
// written is still valid JSON.
TEST_F(LocalServices, TextsFromADamagedSaveAreWrittenWithReplacementsNotThrown) {
    // A flipped byte in a stored name reaches the stand-ins' files through analytics and state.
    const std::string broken =
        "harbour\xE0"
        "ffice";
    ServicesFolder files(folder.path);
    EXPECT_NO_THROW(files.appendLine("journal.jsonl", json{{"name", broken}}));
    EXPECT_NO_THROW(files.writeState("state.json", json{{"name", broken}}));
    EXPECT_TRUE(files.readState("state.json").contains("name"));
}

namespace {

// Keeps the answers in one list in the order they arrive. Successes are parsed into JSON objects,
// while failures become strings with a prefix that tells the two kinds of failure apart.
struct HeardAttribution : AttributionConversionListener {
    void onConversionDataSuccess(const std::string& data) override { heard.push_back(json::parse(data)); }
    void onConversionDataFail(const std::string& error) override { heard.emplace_back("fail: " + error); }
    void onAppOpenAttribution(const std::string& data) override { heard.push_back(json::parse(data)); }
    void onAppOpenAttributionFailure(const std::string& error) override { heard.emplace_back("open fail: " + error); }
    std::vector<json> heard;
};

TEST_F(LocalServices, AttributionAnswersItsStartOnALaterFrameAndKnowsTheInstallFromLaterStarts) {
    setSwitches({{"attribution", {{"delaySeconds", 0}}}});
    HeardAttribution listener;
    auto& attribution = services().attribution();
    attribution.initSDK("KEY", "app", &listener);
    attribution.startSDK();
    EXPECT_TRUE(listener.heard.empty()) << "never inside the call";
    frames(2);
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0]["af_status"], "Organic");
    EXPECT_EQ(listener.heard[0]["is_first_launch"], true);

    // One start now gives two answers, a failed conversion and an app-open link, so the list grows
    // from one entry to three.
    setSwitches({{"attribution", {{"delaySeconds", 0}, {"conversion", "fail"}, {"appOpen", "success"}}}});
    attribution.startSDK();
    frames(2);
    ASSERT_EQ(listener.heard.size(), 3u);
    // rfind with position 0 matches at the very start of the text or not at all, so this is a
    // prefix check.
    EXPECT_EQ(listener.heard[1].get<std::string>().rfind("fail: ", 0), 0u);
    EXPECT_TRUE(listener.heard[2].contains("link"));

    setSwitches({{"attribution", {{"delaySeconds", 0}}}});
    attribution.startSDK();
    // Called between the start and the frame that would answer it, so an answer already under way
    // has to be dropped as well.
    attribution.forgetListener(listener);
    frames(2);
    EXPECT_EQ(listener.heard.size(), 3u) << "a forgotten listener hears nothing, even an answer on its way";
    // The listener was forgotten, so it is registered again before the next start can reach it.
    attribution.initSDK("KEY", "app", &listener);
    attribution.startSDK();
    frames(2);
    EXPECT_EQ(listener.heard.back()["is_first_launch"], false);

    attribution.log("didReceiveConversionData", "{}");
    // Checks the first and last lines alone, which leaves open what the starts in between write to
    // the journal.
    const auto lines = journal("attribution.jsonl");
    EXPECT_EQ(lines.front()["call"], "initSDK");
    EXPECT_EQ(lines.front()["devKey"], "***") << "the key is not written out";
    EXPECT_EQ(lines.back()["log"], "didReceiveConversionData");
}

}  // namespace
