#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/assets.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/register_ui.hpp"
#include "platform/local/local_services.hpp"
#include "platform/local/service_sheet.hpp"
#include "platform/services.hpp"
#include "support/engine_fixture.hpp"
#include "support/temp_folder.hpp"

namespace {

using namespace quorbel::qarn::platform;
using nlohmann::json;

class LocalServices : public test::EngineTest {
protected:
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
        for (const char* file : {"templates/popups/ServiceSheet.json", "templates/ui/sheet_button.json"})
            std::filesystem::copy_file(shipped / file, content / file);
        std::filesystem::create_directory_symlink(shipped / "sprites", content / "sprites");
        eng::registerUiComponents();
        eng::templates().setContentRoot(content.path);
        eng::assets().setContentRoot(content.path);
        eng::scenes().loadNow("app");
        installLocalServices(services(), folder.path, [this] { ++restarts; });
    }
    void setSwitches(const json& switches) { std::ofstream(folder / "services.json") << switches.dump(); }
    std::vector<json> journal(const std::string& file) {
        std::vector<json> lines;
        std::ifstream in(folder / file);
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        return lines;
    }
    ServiceSheet* shownSheet() {
        auto* canvas = root().find("PopupsCanvas");
        auto* node = canvas ? canvas->find("ServiceSheet") : nullptr;
        return node && node->activeSelf() ? node->component<ServiceSheet>() : nullptr;
    }

    test::TempFolder content, folder;
    int restarts = 0;
};

TEST_F(LocalServices, SwitchesAreWrittenWithWorkingDefaultsAndReReadWhenChanged) {
    EXPECT_TRUE(services().device().reachable()) << "reachable unless switched off";
    ASSERT_TRUE(std::filesystem::exists(folder / "services.json"));
    EXPECT_EQ(json::parse(std::ifstream(folder / "services.json"))["device"]["reachable"], true);

    setSwitches({{"device", {{"reachable", false}, {"language", "de_DE.UTF-8"}, {"safeArea", {0, 40, 0, 80}}}}});
    EXPECT_FALSE(services().device().reachable());
    EXPECT_EQ(services().device().language(), "de_DE.UTF-8");
    EXPECT_FLOAT_EQ(services().device().safeArea().top, 80);
    EXPECT_FLOAT_EQ(services().device().density(), 1) << "a switch left out keeps its default";

    services().device().restart();
    EXPECT_EQ(restarts, 1);
    std::ofstream(folder / "services.json") << "{ broken";
    EXPECT_TRUE(services().device().reachable()) << "a damaged switch file gives the defaults";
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

    setSwitches({{"notificationPermission", {{"answer", "deny"}}}, {"socialLogin", {{"answer", "accept"}}}});
    granted.reset();
    services().notificationPermission().request([&](bool g) { granted = g; });
    frames(1);
    EXPECT_EQ(granted, true) << "a decided permission is not asked again";

    // A fresh process on the same services folder sees the same account.
    const auto firstUser = login->userId;
    installLocalServices(services(), folder.path, [] {});
    services().socialLogin().logout();
    services().socialLogin().login([&](const SocialLoginResult& r) { login = r; });
    frames(60);
    EXPECT_EQ(login->userId, firstUser);
}

TEST_F(LocalServices, FailuresAndCancellationsReachTheCaller) {
    setSwitches({{"socialLogin", {{"answer", "fail"}}}, {"review", {{"answer", "fail"}}}});
    std::vector<SocialLoginResult::Outcome> outcomes;
    services().socialLogin().login([&](const SocialLoginResult& r) { outcomes.push_back(r.outcome); });
    std::optional<bool> reviewed;
    services().review().request([&](bool done) { reviewed = done; });
    frames(60);
    setSwitches({{"socialLogin", {{"answer", "cancel"}, {"delaySeconds", 2}}}});
    services().socialLogin().login([&](const SocialLoginResult& r) { outcomes.push_back(r.outcome); });
    frames(60);
    EXPECT_EQ(outcomes.size(), 1u) << "a slow answer takes its time";
    frames(70);
    EXPECT_EQ(outcomes, (std::vector{SocialLoginResult::Outcome::Failed, SocialLoginResult::Outcome::Cancelled}));
    EXPECT_EQ(reviewed, false);
    EXPECT_FALSE(services().socialLogin().loggedIn());
}

TEST_F(LocalServices, AskingShowsAMarkedSheetWhoseAnswerIsTheDecision) {
    std::vector<bool> answers;
    services().notificationPermission().request([&](bool g) { answers.push_back(g); });
    frames(60);
    ASSERT_NE(shownSheet(), nullptr);
    EXPECT_EQ(shownSheet()->request().title, "Notification permission");
    EXPECT_THAT(eng::bindChild<eng::Label>(shownSheet()->node(), "Mark").text(), testing::HasSubstr("stand-in"));
    auto& sheet = shownSheet()->node();
    EXPECT_EQ(eng::bindChild<eng::Label>(sheet, "Cancel/Label").text(), "Don't allow");
    eng::bindChild<eng::Button>(sheet, "Cancel").click();
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    EXPECT_EQ(services().notificationPermission().state(), Permission::Denied);
    EXPECT_EQ(json::parse(std::ifstream(folder / "permissions.json"))["notifications"], "denied");

    services().review().request([&](bool done) { answers.push_back(done); });
    frames(60);
    ASSERT_NE(shownSheet(), nullptr);
    eng::scenes().loadNow("app");
    frames(1);
    EXPECT_EQ(answers, (std::vector<bool>{false, true})) << "a sheet gone unanswered is a cancel; the flow completed";
}

TEST_F(LocalServices, ReportsAreJournaledOneFilePerServiceUnlessSwitchedOff) {
    services().analytics().event("game_start", {{"level", 1}});
    services().attribution().event("af_level_achieved", {{"level", 2}});
    services().crashMetadata().set("userId", "u1");
    services().notifications().schedule({7, "Energy", "Full again", "default", 1000});
    setSwitches({{"analytics", {{"enabled", false}}}});
    services().analytics().event("ignored", json::object());

    const auto analytics = journal("analytics.jsonl");
    ASSERT_EQ(analytics.size(), 1u);
    EXPECT_EQ(analytics[0]["event"], "game_start");
    EXPECT_EQ(analytics[0]["parameters"]["level"], 1);
    EXPECT_TRUE(analytics[0].contains("at"));
    EXPECT_EQ(journal("attribution.jsonl").at(0)["event"], "af_level_achieved");
    EXPECT_EQ(journal("crash.jsonl").at(0)["value"], "u1");
    EXPECT_EQ(journal("notifications.jsonl").at(0)["fireAt"], 1000);
}

}  // namespace
