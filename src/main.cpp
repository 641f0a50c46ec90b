// The game: options, then the composition root, then the window's frame loop.

#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app/app.hpp"
#include "core/launch/options.hpp"
#include "engine/app/application.hpp"
#include "engine/app/frame_step.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "game/game.hpp"
#include "game/launch.hpp"

namespace app = quorbel::qarn::app;

namespace {

int fail(const std::string& line) {
    std::fprintf(stderr, "qarn: %s\n", line.c_str());
    return 1;
}

/// One run of the game; true when it asked to be started again.
bool run(const app::Folders& folders, const app::Options& options, int& status) {
    // Until the run is under way a failure is one line on its own; the log joins in after.
    eng::setConsoleLevel(eng::LogLevel::Warning);
    eng::Context context;
    eng::Application window(eng::WindowOptions{{options.width, options.height}});
    try {
        window.open();
    } catch (const std::runtime_error& e) {
        status = fail(e.what());
        return false;
    }
    app::Game game(folders, options);
    if (auto error = game.checkContent(); !error.empty()) {
        status = fail(error);
        return false;
    }
    auto data = app::DataFolder::take(folders);
    if (auto* error = std::get_if<std::string>(&data)) {
        status = fail(*error);
        return false;
    }
    eng::setConsoleLevel(eng::LogLevel::Info);
    eng::logInfo("qarn starts: data {}, content {}", folders.data.string(), folders.content.string());
    game.start(window.lifecycle());
    // The game scene chooses its own frame rate (60, or 30 and others from the developer panel).
    window.run([&window](double seconds) {
        if (auto* app = quorbel::qarn::App::I()) window.setFrameRate(app->targetFrameRate());
        eng::runFrame(seconds, true);
    });
    eng::logInfo("qarn quits");
    status = 0;
    return game.restartRequested();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto parsed = app::parseOptions(args, false);
    if (!parsed.error.empty()) return fail(parsed.error);
    const auto& options = parsed.options;
    if (options.help) {
        std::fputs(app::usage("qarn", false).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("%s\n", std::string(app::versionText()).c_str());
        return 0;
    }
    const auto executable = app::executablePath(argv[0]);
    const auto folders = app::resolveFolders(options, executable);
    if (auto* error = std::get_if<std::string>(&folders)) return fail(*error);

    int status = 0;
    if (run(std::get<app::Folders>(folders), options, status)) {
        // The device's restart: a fresh process, after this one has let go of everything.
        std::fflush(nullptr);
        ::execv(executable.c_str(), argv);
        return fail("restart failed");
    }
    return status;
}
