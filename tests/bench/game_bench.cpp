// The game's own figures, measured on the real game started on a fresh save with the tutorial
// off and driven by gestures, drawn in software at 540x960: the launch, the first opening of
// popups and screens, a map pan, a chip dragged round the board, the commits of a merge, a
// generator tap and a purchase, memory over an hour of play and the processor while paused.
// Not a test; it prints a table and the figures for the summary of ./run bench.

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bench_stats.hpp"
#include "board/view/merge_field_mb.hpp"
#include "core/game_mode_selector.hpp"
#include "core/launch/game.hpp"
#include "core/launch/launch.hpp"
#include "core/launch/options.hpp"
#include "drive/script_runner.hpp"
#include "engine/app/headless_loop.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/world.hpp"
#include "engine/sql/commit_watch.hpp"
#include "engine/sql/connection.hpp"

namespace app = quorbel::qarn::app;
using bench::Clock;
using bench::ms;
using bench::Stats;

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60;

/// Kilobytes of a "Vm..." line of /proc/self/status (VmRSS now, VmHWM the peak).
long statusKilobytes(const std::string& key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + ":", 0) == 0) return std::atol(line.c_str() + key.size() + 1);
    return 0;
}

double processorSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

/// The game under measurement: the drive's script commands, the frame sampler and a commit count.
struct Bench {
    eng::HeadlessLoop& loop;
    drive::ScriptRunner& runner;
    int commits = 0;
    Stats update, frame;
    double worst = 0;
    bool ok = true;

    void sample(bool on) {
        if (!on) return loop.timeFrames({});
        update.samples.clear();
        frame.samples.clear();
        worst = 0;
        loop.timeFrames([this](const eng::HeadlessLoop::FrameTimes& t) {
            update.add(t.update);
            frame.add(t.update + t.draw);
            worst = std::max(worst, t.update + t.draw);
        });
    }

    bool script(const std::string& lines) {
        std::istringstream in(lines);
        if (runner.run(in, "game bench") == 0) return true;
        ok = false;
        return false;
    }

    /// Commits made by the commands, after their effects have settled.
    int commitsOf(const std::string& lines) {
        const int before = commits;
        script(lines);
        return commits - before;
    }

    /// A finger pressed at `from`, moved along `path(i)` for `count` frames, then lifted.
    void gesture(glm::vec2 from, int count, const std::function<glm::vec2(int)>& path) {
        eng::input().handle({eng::PointerEvent::Kind::Down, 0, from});
        loop.frame();
        for (int i = 0; i < count; ++i) {
            eng::input().handle({eng::PointerEvent::Kind::Move, 0, path(i)});
            loop.frame();
        }
        eng::input().handle({eng::PointerEvent::Kind::Up, 0, path(count - 1)});
        loop.frame();
    }
};

struct Scene {
    std::string name;
    double updateP99 = 0, frameP99 = 0, median = 0;
    std::size_t frames = 0;
};

Scene measured(const std::string& name, Bench& b) {
    return {name, b.update.at(0.99), b.frame.at(0.99), b.frame.at(0.5), b.frame.samples.size()};
}

/// A chip carried round the board for 600 frames: the frames' update times.
Stats dragOnTheBoard(Bench& b) {
    auto* field = eng::world().root().componentInChildren<quorbel::qarn::MergeFieldMB>(true);
    if (!field) {
        fmt::print(stderr, "game bench: the board did not open\n");
        b.ok = false;
        return {};
    }
    auto screenOf = [&](glm::vec2 cell) {
        const auto o = field->cellScreenPosition({0, 0, 0});
        const auto p = o + cell * (field->cellScreenPosition({1, 1, 0}) - o);
        return glm::vec2(p.x, 960 - p.y);
    };
    b.sample(true);
    b.gesture(screenOf({3, 4}), 600, [&](int i) {
        const float a = static_cast<float>(i) * 0.05f;
        return screenOf({3 + 2.5f * std::cos(a), 4 + 3 * std::sin(a)});
    });
    Stats out = b.update;
    b.sample(false);
    return out;
}

/// The save as a player leaves it at the end of the story: every story task and every order of
/// the content recorded as done (orders as handed in), on top of what the save already holds.
void finishTheStory(const std::filesystem::path& data, const std::filesystem::path& content) {
    std::ifstream in(content / "config/tasks.json");
    const auto tasks = nlohmann::json::parse(in);
    eng::sql::Connection save((data / "gsDB").string());
    eng::sql::Transaction work(save);
    for (const auto& t : tasks) {
        const auto name = t.at("name").get<std::string>();
        if (name.rfind("timeorder", 0) == 0) continue;
        save.runWith("delete from Task where textID = ?", name);
        save.runWith("insert into Task (textID, isAvailable, isCompleted) values (?, 1, 1)", name);
    }
    work.commit();
}

/// The update cost of a chip carried round the board when the game starts on `folders`' save.
std::optional<Stats> boardUpdateOn(const app::Folders& folders, const app::Options& options) {
    eng::Context context;
    context.clock.useManual(eng::Clock::WallTime(std::chrono::milliseconds(1772355600000)));
    eng::HeadlessLoop loop({540, 960});
    app::Game game(folders, options);
    if (!game.checkContent().empty()) return std::nullopt;
    auto taken = app::DataFolder::take(folders);
    if (std::holds_alternative<std::string>(taken)) return std::nullopt;
    drive::ScriptRunner runner(loop, folders.data);
    Bench b{loop, runner, 0, {}, {}, 0, true};
    game.start(loop.lifecycle());
    b.script("boot\n");
    // The game first catches up with the story: it closes the chapters the save finished and
    // tells their dialogues; then an offer or the running event may greet the returning
    // player. Each is answered until the map has stood quiet for two seconds.
    static const char* const answers[] = {
        "ChapterFinishedPopup/Container/OkButton", "ChapterStartedPopup/Container/OkButton",
        "DialogPopup/Container/NextButton",        "SpecialOfferPopup/Container/Close",
        "SpecialEventStartPopup/Container/Close",  "SpecialEventPreStartPopup/Container/Close",
        "SpecialEventMainPopup/Container/Close"};
    for (int frame = 0, quiet = 0; frame < 60 * 600 && quiet < 120; ++frame) {
        loop.frame();
        ++quiet;
        for (const char* path : answers)
            if (auto* button = eng::world().root().findTail(path); button && button->activeInHierarchy()) {
                b.script(fmt::format("wait 1\ntap {}\nwait 2\n", path));
                quiet = 0;
            }
    }
    if (!quorbel::qarn::GameModeSelector::IsShowMerge()) b.script("tap PlayButton\nwait 2\n");
    if (!quorbel::qarn::GameModeSelector::IsShowMerge()) {
        fmt::print(stderr, "game bench: the board did not open on the finished save\n");
        return std::nullopt;
    }
    auto drag = dragOnTheBoard(b);
    loop.close();
    if (!b.ok || drag.samples.empty()) return std::nullopt;
    return drag;
}

}  // namespace

int main(int argc, char** argv) {
    const auto data = std::filesystem::temp_directory_path() / fmt::format("qarn-bench-game-{}", ::getpid());
    std::filesystem::remove_all(data);
    std::vector<std::string> args = {"--data-dir", data.string(), "--content-dir",
                                     std::string(QARN_SOURCE_DIR) + "/content", "--no-tutorial"};
    args.insert(args.end(), argv + 1, argv + argc);
    const auto parsed = app::parseOptions(args, true);
    if (!parsed.error.empty()) {
        fmt::print(stderr, "game bench: {}\n", parsed.error);
        return 1;
    }
    const auto resolved = app::resolveFolders(parsed.options, app::executablePath(argv[0]));
    if (auto* error = std::get_if<std::string>(&resolved)) {
        fmt::print(stderr, "game bench: {}\n", *error);
        return 1;
    }
    const auto& folders = std::get<app::Folders>(resolved);

    eng::setConsoleLevel(eng::LogLevel::Error);
    int status = 0;
    Stats freshDrag;
    {
        eng::Context context;
        context.clock.useManual(eng::Clock::WallTime(std::chrono::milliseconds(1772355600000)));
        eng::HeadlessLoop loop({540, 960});
        app::Game game(folders, parsed.options);
        if (auto error = game.checkContent(); !error.empty()) {
            fmt::print(stderr, "game bench: {}\n", error);
            return 1;
        }
        auto taken = app::DataFolder::take(folders);
        if (auto* error = std::get_if<std::string>(&taken)) {
            fmt::print(stderr, "game bench: {}\n", *error);
            return 1;
        }
        drive::ScriptRunner runner(loop, folders.data);
        Bench b{loop, runner, 0, {}, {}, 0, true};
        context.service<eng::sql::CommitWatch>().afterCommit = [&b] { ++b.commits; };

        // The launch: what the start costs before the first frame, and whatever each frame of
        // the loading screen takes beyond its sixtieth of a second. The loading screen's own
        // waits run at frame speed here, so they are not counted.
        const auto started = Clock::now();
        game.start(loop.lifecycle());
        const double startMs = ms(Clock::now() - started);
        b.sample(true);
        b.script("boot\n");
        double beyond = startMs;
        for (double f : b.frame.samples) beyond += std::max(0.0, f - kFrameBudgetMs);
        const double bootWorst = b.worst;

        // The popups and screens of a first start, each timed from the gesture that opens it.
        std::vector<std::pair<std::string, double>> openings;
        auto opening = [&](const std::string& what, const std::string& lines) {
            b.sample(true);
            b.script(lines);
            openings.emplace_back(what, b.worst);
        };
        opening("the chapter screen", "wait-for ChapterStartedPopup\nwait 1\n");
        opening("the first dialogue", "tap OkButton\nwait-for DialogPopup\nwait 1\n");
        b.sample(false);
        b.script("play dialog\nwait-for PlayButton\nwait 2\n");

        std::vector<Scene> scenes;
        b.sample(true);
        b.gesture({270, 480}, 600, [](int i) {
            const float a = static_cast<float>(i) * 0.03f;
            return glm::vec2(270 + 180 * std::sin(a), 480 + 260 * std::sin(a * 0.7f));
        });
        scenes.push_back(measured("map pan", b));
        b.script("wait 1\n");

        opening("the board", "tap PlayButton\nwait 2\n");
        b.sample(false);
        const int merge = b.commitsOf("drag 1 2 2 2\nwait 1\n");
        b.script("tap-cell 3 1\nwait 1\n");
        const int generatorTap = b.commitsOf("tap-cell 3 1\nwait 1\n");
        freshDrag = dragOnTheBoard(b);
        scenes.push_back(measured("board, a chip dragged", b));
        b.script("wait 1\n");

        opening("the map again, from the board", "tap BackButton\nwait 2\n");
        // The first story task opens the shop's counters; the bot leaves the board open.
        b.sample(false);
        b.script("play tasks 1\nwait 2\n");
        opening("the energy popup", "tap EnergyWidget\nwait 2\n");
        b.sample(false);
        const int purchase = b.commitsOf("tap EnergyPopup/Container/Offer0/Buy\nwait 2\n");
        opening("the shop", "tap GemsWidget\nwait 2\n");
        b.sample(true);
        for (int i = 0; i < 6; ++i)
            b.gesture({270, 700}, 40,
                      [up = i % 2 == 0](int f) { return glm::vec2(270, up ? 700 - 10 * f : 300 + 10 * f); });
        scenes.push_back(measured("shop scroll", b));
        b.sample(false);
        b.script("tap ShopPopup/Container/Close\nwait 2\n");

        // An hour of play on the board with nothing touched: timers tick, offers and events come.
        const long before = statusKilobytes("VmRSS");
        b.script("wait 3600\n");
        const long after = statusKilobytes("VmRSS");
        const long peak = statusKilobytes("VmHWM");

        // Paused, as a minimised window: no frame runs; what the process spends is its threads'.
        loop.lifecycle().pause();
        const double cpu0 = processorSeconds();
        const auto wall0 = Clock::now();
        for (int i = 0; i < 20; ++i) {
            loop.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        const double pausedCpu = (processorSeconds() - cpu0) / (ms(Clock::now() - wall0) / 1000) * 100;
        loop.lifecycle().resume();
        loop.close();
        context.service<eng::sql::CommitWatch>().afterCommit = {};

        fmt::print("Game benchmark: the real game on a fresh save, tutorial off, driven by gestures;\n");
        fmt::print("540x960, software renderer, every sampled frame drawn.{}\n\n",
                   b.ok ? "" : " A scripted step failed: see above.");
        fmt::print("| scene                  | frames | median (ms) | update p99 | frame p99 |\n");
        fmt::print("|------------------------|--------|-------------|------------|-----------|\n");
        for (const auto& s : scenes)
            fmt::print("| {:<22} | {:6} | {:11.3f} | {:10.3f} | {:9.3f} |\n", s.name, s.frames, s.median, s.updateP99,
                       s.frameP99);
        fmt::print("\n| first opening                  | worst frame (ms) |\n");
        fmt::print("|--------------------------------|------------------|\n");
        fmt::print("| {:<30} | {:16.1f} |\n", "the loading screen", bootWorst);
        double worstOpening = 0;
        for (const auto& [what, worst] : openings) {
            fmt::print("| {:<30} | {:16.1f} |\n", what, worst);
            worstOpening = std::max(worstOpening, worst);
        }
        fmt::print("\nstart before the first frame {:.0f} ms; commits: merge {}, generator tap {}, energy pack {};\n",
                   startMs, merge, generatorTap, purchase);
        fmt::print(
            "resident {:.1f} MB before an idle hour, {:.1f} MB after, peak {:.1f} MB; processor while "
            "paused {:.2f} %.\n\n",
            before / 1024.0, after / 1024.0, peak / 1024.0, pausedCpu);

        bench::figure("update_p99.map_pan", scenes[0].updateP99);
        bench::figure("frame_p99.map_pan", scenes[0].frameP99);
        bench::figure("update_p99.board_drag", scenes[1].updateP99);
        bench::figure("frame_p99.board_drag", scenes[1].frameP99);
        bench::figure("update_p99.shop_scroll", scenes[2].updateP99);
        bench::figure("frame_p99.shop_scroll", scenes[2].frameP99);
        bench::figure("worst_opening_frame", worstOpening);
        bench::figure("commits.merge", merge);
        bench::figure("commits.generator_tap", generatorTap);
        bench::figure("commits.purchase", purchase);
        bench::figure("launch_beyond_waits", beyond / 1000);
        bench::figure("peak_memory_mb", peak / 1024.0);
        bench::figure("memory_growth_pct", before > 0 ? (after - before) * 100.0 / before : 0);
        bench::figure("cpu_paused_pct", pausedCpu);
        status = b.ok ? 0 : 1;
    }
    // The same drag with the story finished: the save of the run above, every story task and
    // order recorded as done, and the game started again on it.
    finishTheStory(folders.data, folders.content);
    if (auto finished = boardUpdateOn(folders, parsed.options); finished && !freshDrag.samples.empty()) {
        const double ratio = finished->at(0.5) / std::max(freshDrag.at(0.5), 1e-6);
        fmt::print(
            "Update per frame of a chip dragged on the board, median (p99): fresh save {:.3f} ms ({:.3f}),\n"
            "story finished {:.3f} ms ({:.3f}); {:.2f} x.\n\n",
            freshDrag.at(0.5), freshDrag.at(0.99), finished->at(0.5), finished->at(0.99), ratio);
        bench::figure("finished_update_ratio", ratio);
    } else {
        fmt::print(stderr, "game bench: the game did not reach the board on the finished save\n");
        status = 1;
    }
    std::filesystem::remove_all(data);
    return status;
}
