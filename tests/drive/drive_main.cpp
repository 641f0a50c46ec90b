// qarn-drive: the real game without a window, on the injected clock at 60 frames per game
// second, as fast as it can, driven by a script (or standard input).

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "core/launch/options.hpp"
#include "drive/script_runner.hpp"
#include "engine/app/headless_loop.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/context.hpp"
#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "game/game.hpp"
#include "game/launch.hpp"

namespace app = quorbel::qarn::app;

namespace {

int fail(const std::string& line) {
    std::fprintf(stderr, "qarn-drive: %s\n", line.c_str());
    return 1;
}

// A run's wall clock starts where the last run in the same data folder stopped, so a script
// that waits for a timer across runs sees the time it waited. A fresh folder starts here.
constexpr std::int64_t firstMorningMillis = 1772355600000;  // 2026-03-01 09:00 UTC

std::filesystem::path clockFile(const app::Folders& f) { return f.data / "drive-clock"; }

eng::Clock::WallTime startingTime(const app::Folders& f) {
    std::int64_t millis = firstMorningMillis;
    std::ifstream in(clockFile(f));
    if (in) in >> millis;
    return eng::Clock::WallTime(std::chrono::milliseconds(millis));
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto parsed = app::parseOptions(args, true);
    if (!parsed.error.empty()) return fail(parsed.error);
    const auto& options = parsed.options;
    if (options.help) {
        std::fputs(app::usage("qarn-drive", true).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("%s\n", std::string(app::versionText()).c_str());
        return 0;
    }
    const auto resolved = app::resolveFolders(options, app::executablePath(argv[0]));
    if (auto* error = std::get_if<std::string>(&resolved)) return fail(*error);
    const auto& folders = std::get<app::Folders>(resolved);

    std::ifstream scriptFile;
    if (options.script) {
        // A folder opens as a stream that reads nothing: a run of no command is no run.
        if (std::error_code ec; std::filesystem::is_directory(*options.script, ec))
            return fail("the script " + options.script->string() + " is a folder, not a file");
        scriptFile.open(*options.script);
        if (!scriptFile) return fail("can't read the script " + options.script->string());
    }

    eng::setConsoleLevel(eng::LogLevel::Warning);
    eng::Context context;
    context.random.seed(options.seed);
    context.clock.useManual(startingTime(folders));
    eng::HeadlessLoop loop({options.width, options.height});

    app::Game game(folders, options);
    if (auto error = game.checkContent(); !error.empty()) return fail(error);
    auto data = app::DataFolder::take(folders);
    if (auto* error = std::get_if<std::string>(&data)) return fail(*error);
    eng::setConsoleLevel(eng::LogLevel::Info);
    eng::logInfo("qarn-drive starts: data {}, content {}, seed {}", folders.data.string(), folders.content.string(),
                 options.seed);
    game.start(loop.lifecycle());

    // One frame first, so the first scene is laid out before the script looks at it.
    loop.frame();
    drive::ScriptRunner runner(loop, folders.data);
    const int status =
        options.script ? runner.run(scriptFile, options.script->string()) : runner.run(std::cin, "standard input");
    // The script's end is the close button: focus loss, pause, quit.
    loop.close();
    try {
        eng::files::writeDurably(clockFile(folders), std::to_string(eng::clock().nowMillis()) + "\n");
    } catch (const std::exception& e) {
        // A full disk, for one: the run itself is over and reported; only the next run's clock
        // starts earlier.
        std::fprintf(stderr, "qarn-drive: the clock for the next run could not be kept: %s\n", e.what());
    }
    return status;
}
