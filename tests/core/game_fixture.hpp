#pragma once
// The real game (composition root, loading screen, game scene) on the game's own content, in a
// temp data folder, on the manual clock, without a window. Switches of the stand-ins can be set
// before start(); the log is kept for assertions on its exact lines.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "core/app/app.hpp"
#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/const.hpp"
#include "core/preloader/preloader.hpp"
#include "engine/app/headless_loop.hpp"
#include "engine/core/log.hpp"
#include "engine/core/preferences.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/world.hpp"
#include "game/game.hpp"
#include "state/game_state.hpp"
#include "support/engine_fixture.hpp"
#include "support/temp_folder.hpp"

namespace test {

class GameTest : public EngineTest {
protected:
    using Game = quorbel::qarn::app::Game;

    GameTest() {
        eng::setConsoleLevel(eng::LogLevel::Error);
        loop = std::make_unique<eng::HeadlessLoop>(glm::ivec2{540, 960});
    }

    /// Stand-in switches, written before the game reads them.
    void switches(const nlohmann::json& values) {
        std::filesystem::create_directories(dir / "services");
        std::ofstream(dir / "services/services.json") << values.dump(2);
    }

    Game& start(bool termsAlreadyAccepted = true) {
        quorbel::qarn::app::Folders f;
        f.data = dir / "data";
        f.services = dir / "services";
        f.content = std::string(QARN_SOURCE_ROOT) + "/content";
        f.resources = QARN_GENERATED_RESOURCES;
        std::filesystem::create_directories(f.data);
        // Nobody sits at a test: the permission sheet answers by itself unless a test says otherwise.
        if (!std::filesystem::exists(f.services / "services.json"))
            switches({{"notificationPermission", {{"answer", "accept"}, {"delaySeconds", 0}}}});
        game = std::make_unique<Game>(f, options);
        const auto error = game->checkContent();
        EXPECT_EQ(error, "");
        game->start(loop->lifecycle());
        if (termsAlreadyAccepted) eng::preferences().setInt(quorbel::qarn::app::Prefs::TERMS_OF_SERVICE_WAS_SHOWN, 1);
        return *game;
    }

    /// Runs frames until `done` or about `seconds` of game time; true if it held.
    bool runUntil(const std::function<bool()>& done, double seconds = 60) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            loop->frame();
        }
        return done();
    }
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) loop->frame();
    }
    /// Closes the story's opening screens (each is the current popup while it is up), so a test
    /// starts with nothing current.
    void closeOpeningScreens() {
        for (int i = 0; i < 10 && eng::popups().current(); ++i) {
            eng::popups().hideCurrent(true);
            run(0.5);
        }
        ASSERT_EQ(eng::popups().current(), nullptr);
    }

    quorbel::qarn::app::Preloader* preloader() {
        std::vector<quorbel::qarn::app::Preloader*> found;
        eng::world().root().componentsInChildren(found, true);
        return found.empty() ? nullptr : found.front();
    }
    /// Starts the game and runs it until the loading screen is gone and the start routine ended.
    void boot() {
        if (!game) start();
        ASSERT_TRUE(runUntil([&] {
            auto* app = quorbel::qarn::App::I();
            return !preloader() && app && app->startStep() == 12;
        }));
        run(0.1);
    }

    eng::Lifecycle& lifecycle() { return loop->lifecycle(); }
    quorbel::qarn::App& app() { return *quorbel::qarn::App::I(); }
    quorbel::qarn::db::GameState& gs() { return *quorbel::qarn::AppInfo::gameState(); }

    std::vector<std::string> lines() {
        std::lock_guard lock(logMutex);
        return logLines;
    }
    int count(const std::string& line) {
        int n = 0;
        for (const auto& l : lines()) n += l == line;
        return n;
    }
    bool logged(const std::string& text) {
        for (const auto& l : lines())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    ~GameTest() override { game.reset(); }

    /// The command line of the run; set before start().
    quorbel::qarn::app::Options options;
    TempFolder dir;
    std::mutex logMutex;
    std::vector<std::string> logLines;
    eng::LogSink sink{[this](eng::LogLevel, std::string_view text) {
                          std::lock_guard lock(logMutex);
                          logLines.emplace_back(text);
                      },
                      eng::LogLevel::Info};
    std::unique_ptr<eng::HeadlessLoop> loop;
    std::unique_ptr<Game> game;
};

}  // namespace test
