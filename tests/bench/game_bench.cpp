// The game's own figures, measured on the real game started on a fresh save with the tutorial
// off and driven by gestures, drawn in software at 540x960: the launch, the first opening of
// popups and screens, a map pan, a chip dragged round the board, the commits of a merge, a
// generator tap and a purchase, memory over an hour of play and the processor while paused.
// Not a test; it prints a table and the figures for the summary of ./run bench.

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "bench_launch.hpp"
#include "bench_stats.hpp"
#include "board/view/merge_field_mb.hpp"
#include "core/game_mode_selector.hpp"
#include "core/launch/options.hpp"
#include "drive/script_runner.hpp"
#include "engine/app/headless_loop.hpp"
#include "engine/assets/assets.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/popup/popup.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/world.hpp"
#include "engine/sql/commit_watch.hpp"
#include "engine/sql/connection.hpp"
#include "finished_story.hpp"
#include "game/game.hpp"
#include "game/launch.hpp"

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

/// What the process holds at a moment of the run: resident memory and the cached pictures'
/// textures, those on screen and those kept for reuse, in megabytes.
struct Memory {
    std::string what;
    double resident = 0, shown = 0, kept = 0;
};

Memory memoryNow(std::string what) {
    const auto pixels = eng::assets().cachedPixels();
    constexpr double kBytesPerPixel = 4.0 / (1 << 20);
    return {std::move(what), statusKilobytes("VmRSS") / 1024.0, pixels.held * kBytesPerPixel,
            pixels.unheld * kBytesPerPixel};
}

double processorSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

/// The first opening of every popup and screen met while frames are sampled: the worst frame
/// from the one in which a popup's instance first exists (or the board or the map first shows)
/// to half a second later, as its pictures and texts come in, and the commits made meanwhile.
class FirstOpenings {
public:
    static constexpr int kFramesWatched = 30;
    struct Opening {
        std::string what;
        double worst = 0;
        double worstComputed = 0;               // of the main thread's processor time in a frame
        double worstUpdate = 0, worstDraw = 0;  // that frame's, updating the world and drawing it
        int commits = 0;
        std::vector<double> computed;  // each watched frame's, the first one first
        /// Takes a frame of `computedMs` as the costliest so far, with its update and drawing.
        void split(double computedMs, const eng::HeadlessLoop::FrameTimes& times) {
            worstComputed = computedMs;
            worstUpdate = times.updateComputed;
            worstDraw = times.drawComputed;
        }
        /// The processor time of a frame once the popup or screen stands open: the median of
        /// the watched frames after the first.
        double settled() const {
            if (computed.size() < 2) return computed.empty() ? 0 : computed.front();
            std::vector<double> rest(computed.begin() + 1, computed.end());
            std::nth_element(rest.begin(), rest.begin() + rest.size() / 2, rest.end());
            return rest[rest.size() / 2];
        }
    };

    /// After each sampled frame, with what that frame cost.
    void frame(double frameMs, const eng::HeadlessLoop::FrameTimes& times) {
        const double computedMs = threadProcessorMs() - computedBefore_;
        if (settling_ > 0) --settling_;
        for (auto& [index, left] : watching_) {
            Opening& o = met_[index];
            o.worst = std::max(o.worst, frameMs);
            if (computedMs > o.worstComputed) o.split(computedMs, times);
            o.commits += frameCommits_;
            o.computed.push_back(computedMs);
            --left;
        }
        std::erase_if(watching_, [](const auto& w) { return w.second <= 0; });
        std::vector<eng::Popup*> popups;
        eng::world().root().componentsInChildren(popups, true);
        for (auto* popup : popups) meet(popup->popupName(), frameMs, computedMs, times);
        meet(quorbel::qarn::GameModeSelector::IsShowMerge() ? "the board" : "the map", frameMs, computedMs, times);
        frameCommits_ = 0;
        computedBefore_ = threadProcessorMs();
    }
    /// A commit of the save, counted for the frame that makes it.
    void commit() { ++frameCommits_; }
    /// Frames are timed again after untimed ones: what those computed is not the next one's.
    void resume() { computedBefore_ = threadProcessorMs(); }
    /// The next frames draw whatever undrawn frames left behind: what shows in them is taken as
    /// opened already, and those frames count for nothing.
    void settle() {
        settling_ = kFramesWatched;
        watching_.clear();
    }
    const std::vector<Opening>& met() const { return met_; }

private:
    static double threadProcessorMs() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    }
    void meet(const std::string& what, double frameMs, double computedMs, const eng::HeadlessLoop::FrameTimes& times) {
        if (!seen_.insert(what).second || settling_ > 0) return;
        met_.push_back({what, frameMs, 0, 0, 0, frameCommits_, {computedMs}});
        met_.back().split(computedMs, times);
        watching_.emplace_back(met_.size() - 1, kFramesWatched);
    }

    std::set<std::string> seen_;
    std::vector<Opening> met_;                           // in the order first met
    std::vector<std::pair<std::size_t, int>> watching_;  // index into met_, frames left
    int settling_ = 0;
    int frameCommits_ = 0;
    double computedBefore_ = threadProcessorMs();
};

/// The game under measurement: the drive's script commands, the frame sampler and a commit count.
struct Bench {
    eng::HeadlessLoop& loop;
    drive::ScriptRunner& runner;
    int commits = 0;
    Stats update, frame;
    Stats updateComputed;  // the game thread's processor time in each frame's update
    double worst = 0;
    bool ok = true;
    FirstOpenings* openings = nullptr;

    void sample(bool on) {
        if (!on) return loop.timeFrames({});
        update.samples.clear();
        frame.samples.clear();
        updateComputed.samples.clear();
        worst = 0;
        if (openings) openings->resume();
        loop.timeFrames([this](const eng::HeadlessLoop::FrameTimes& t) {
            update.add(t.update);
            updateComputed.add(t.updateComputed);
            frame.add(t.update + t.draw);
            worst = std::max(worst, t.update + t.draw);
            if (openings) openings->frame(t.update + t.draw, t);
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

/// A chip carried round the board for 600 frames, their times sampled into `b`.
void dragOnTheBoard(Bench& b) {
    auto* field = eng::world().root().componentInChildren<quorbel::qarn::MergeFieldMB>(true);
    if (!field) {
        fmt::print(stderr, "game bench: the board did not open\n");
        b.ok = false;
        return;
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
    b.sample(false);
}

/// The update cost of a chip carried round the board when the game starts on `folders`' save:
/// the game thread's processor time in each frame's update, whatever else the machine runs.
std::optional<Stats> boardUpdateOn(const app::Folders& folders, const app::Options& options) {
    eng::Context context;
    context.clock.useManual(eng::Clock::WallTime(std::chrono::milliseconds(1772355600000)));
    eng::HeadlessLoop loop({540, 960});
    app::Game game(folders, options);
    if (!game.checkContent().empty()) return std::nullopt;
    auto taken = app::DataFolder::take(folders);
    if (std::holds_alternative<std::string>(taken)) return std::nullopt;
    drive::ScriptRunner runner(loop, folders.data);
    Bench b{loop, runner, 0, {}, {}, {}, 0, true};
    game.start(loop.lifecycle());
    b.script("boot\n");
    // The game first catches up with the story: it closes the chapters the save finished and
    // tells their dialogues; then an offer or the running event may greet the returning
    // player. Each is answered until the map has stood quiet for two seconds.
    for (int frame = 0, quiet = 0; frame < 60 * 600 && quiet < 120; ++frame) {
        loop.frame();
        ++quiet;
        for (const char* path : bench::kGreetingAnswers)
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
    dragOnTheBoard(b);
    Stats drag = b.updateComputed;
    loop.close();
    if (!b.ok || drag.samples.empty()) return std::nullopt;
    return drag;
}

/// boardUpdateOn on a copy of the save at `save`, so that every run starts from the same board.
std::optional<Stats> boardUpdateOnCopyOf(const std::filesystem::path& save, app::Folders folders,
                                         const app::Options& options) {
    folders.data = save;
    folders.data += "-run";
    folders.services = folders.data / "services";
    std::filesystem::remove_all(folders.data);
    std::filesystem::copy(save, folders.data, std::filesystem::copy_options::recursive);
    auto out = boardUpdateOn(folders, options);
    std::filesystem::remove_all(folders.data);
    return out;
}

/// The drags of freshAndFinished: every frame of each save, and the median of each run.
struct Drags {
    Stats fresh, finished;
    std::vector<double> freshRuns, finishedRuns;
};

/// The update cost of the board with the story finished against the same save as the player left
/// it (`folders`' save, after the first tasks): the drag on each, several times in turn so that
/// what the machine does meanwhile falls on both alike.
std::optional<Drags> freshAndFinished(const app::Folders& folders, const app::Options& options) {
    constexpr int kRounds = 3;
    std::filesystem::path fresh = folders.data, finished = folders.data;
    fresh += "-fresh";
    finished += "-finished";
    for (const auto& copy : {fresh, finished}) {
        std::filesystem::remove_all(copy);
        std::filesystem::copy(folders.data, copy, std::filesystem::copy_options::recursive);
    }
    bench::finishTheStory(finished, folders.content);
    std::optional<Drags> out{std::in_place};
    for (int round = 0; round < kRounds && out; ++round)
        for (auto [save, all, runs] : {std::tuple{&fresh, &out->fresh, &out->freshRuns},
                                       std::tuple{&finished, &out->finished, &out->finishedRuns}}) {
            auto drag = boardUpdateOnCopyOf(*save, folders, options);
            if (!drag) {
                out.reset();
                break;
            }
            all->samples.insert(all->samples.end(), drag->samples.begin(), drag->samples.end());
            runs->push_back(drag->at(0.5));
        }
    std::filesystem::remove_all(fresh);
    std::filesystem::remove_all(finished);
    return out;
}

/// The scripts that show every popup and screen of the game, as a player meets them, each
/// played on a fresh save with every frame drawn and timed; their pictures are not taken.
const char* const kOpeningScripts[] = {"tests/shots/screens.drive", "tests/shots/events.drive",
                                       "tests/scenarios/map_building_info.drive", "tests/scenarios/map_idol.drive",
                                       "tests/scenarios/shop_piggy_bank.drive"};

/// Every first opening the script at `script` meets (up to a step that failed), or nullopt when
/// the game did not start.
std::optional<std::vector<FirstOpenings::Opening>> firstOpeningsOf(const std::filesystem::path& script,
                                                                   app::Folders folders, const app::Options& options) {
    folders.data += "-" + script.stem().string();
    folders.services = folders.data / "services";
    std::filesystem::remove_all(folders.data);
    std::ifstream in(script);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("shot ", 0) != 0) lines.push_back(line + "\n");
    std::optional<std::vector<FirstOpenings::Opening>> out;
    {
        eng::Context context;
        context.clock.useManual(eng::Clock::WallTime(std::chrono::milliseconds(1772355600000)));
        eng::HeadlessLoop loop({540, 960});
        app::Game game(folders, options);
        auto taken = app::DataFolder::take(folders);
        if (!in.is_open() || !game.checkContent().empty() || std::holds_alternative<std::string>(taken))
            return std::nullopt;
        drive::ScriptRunner runner(loop, folders.data);
        FirstOpenings openings;
        Bench b{loop, runner, 0, {}, {}, {}, 0, true, &openings};
        context.service<eng::sql::CommitWatch>().afterCommit = [&openings] { openings.commit(); };
        game.start(loop.lifecycle());
        // The bots' long plays and the skips of days are run undrawn, as they would take most
        // of the time here; what opens within them is not counted.
        for (const auto& line : lines) {
            const bool drawn = line.rfind("play ", 0) != 0 && line.rfind("skip ", 0) != 0;
            b.sample(drawn);
            if (!b.script(line)) break;
            if (!drawn) openings.settle();
        }
        b.sample(false);
        loop.close();
        context.service<eng::sql::CommitWatch>().afterCommit = {};
        // What a script met before a step of it failed still counts; the failure is told.
        out = openings.met();
        if (!b.ok)
            fmt::print(stderr, "game bench: {} stopped early; its openings so far are counted\n", script.string());
    }
    std::filesystem::remove_all(folders.data);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    // --openings SCRIPT (given again for more) times only the first openings of those scripts,
    // and lists each opening's frames: what to profile a slow popup with.
    std::vector<std::string> openingScripts;
    std::vector<std::string> args;
    bool listFrames = false;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--openings" && i + 1 < argc) {
            openingScripts.emplace_back(argv[++i]);
            listFrames = true;
        } else {
            args.emplace_back(argv[i]);
        }
    if (openingScripts.empty()) openingScripts.assign(std::begin(kOpeningScripts), std::end(kOpeningScripts));
    const auto launch = bench::launch("game", args, argv[0]);
    if (!launch) return 1;
    const auto& options = launch->options;
    const auto& folders = launch->folders;

    eng::setConsoleLevel(eng::LogLevel::Error);
    int status = 0;
    if (!listFrames) {
        eng::Context context;
        context.clock.useManual(eng::Clock::WallTime(std::chrono::milliseconds(1772355600000)));
        eng::HeadlessLoop loop({540, 960});
        app::Game game(folders, options);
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
        Bench b{loop, runner, 0, {}, {}, {}, 0, true};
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
        std::vector<Memory> memory;
        auto opening = [&](const std::string& what, const std::string& lines) {
            b.sample(true);
            b.script(lines);
            openings.emplace_back(what, b.worst);
            memory.push_back(memoryNow(what));
        };
        opening("the chapter screen", "wait-for ChapterStartedPopup\nwait 1\n");
        opening("the first dialogue", "tap OkButton\nwait-for DialogPopup\nwait 1\n");
        b.sample(false);
        b.script("play dialog\nwait-for PlayButton\nwait 2\n");
        // The map as the player has it when the dialogue closes: drawn, its pictures made, before
        // the pan is timed. Its first drawing after undrawn frames is an opening, not a pan.
        loop.timeFrames([](const eng::HeadlessLoop::FrameTimes&) {});
        b.script("wait 2\n");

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
        dragOnTheBoard(b);
        scenes.push_back(measured("board, a chip dragged", b));
        b.script("wait 1\n");

        opening("the map again, from the board", "tap BackButton\nwait 2\n");
        // The first story task opens the shop's counters; the bot leaves the board open.
        b.sample(false);
        b.script("play tasks 1\nwait 2\n");
        // The first task done may bring the starter offer, and after it the piggy bank's prompt:
        // each is answered as a player would, so the energy popup is not queued behind them.
        for (const char* prompt : {"SpecialOfferPopup", "PiggyBankPopup"})
            if (auto* close = eng::world().root().findTail(fmt::format("{}/Container/Close", prompt));
                close && close->activeInHierarchy())
                b.script(fmt::format("tap {}/Container/Close\nwait 2\n", prompt));
        opening("the energy popup", "tap EnergyWidget\nwait 2\n");
        b.sample(false);
        const int purchase = b.commitsOf("tap EnergyPopup/Container/Offer0/Buy\nwait 2\n");
        // What the purchase leaves open, and the starter offer and piggy bank prompt that follow
        // it, are answered as a player would.
        for (const char* prompt : {"EnergyPopup", "SpecialOfferPopup", "PiggyBankPopup"})
            if (auto* close = eng::world().root().findTail(fmt::format("{}/Container/Close", prompt));
                close && close->activeInHierarchy())
                b.script(fmt::format("tap {}/Container/Close\nwait 2\n", prompt));
        opening("the shop", "tap GemsWidget\nwait-for ShopPopup\nwait 2\n");
        b.sample(true);
        for (int i = 0; i < 6; ++i)
            b.gesture({270, 700}, 40,
                      [up = i % 2 == 0](int f) { return glm::vec2(270, up ? 700 - 10 * f : 300 + 10 * f); });
        scenes.push_back(measured("shop scroll", b));
        b.sample(false);
        b.script("wait-for ShopPopup/Container/Close\ntap ShopPopup/Container/Close\nwait 2\n");

        // An hour of play on the board with nothing touched: timers tick, offers and events come.
        memory.push_back(memoryNow("the board, the shop closed"));
        const long before = statusKilobytes("VmRSS");
        b.script("wait 3600\n");
        const long after = statusKilobytes("VmRSS");
        memory.push_back(memoryNow("after an idle hour"));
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
        fmt::print(
            "\n| memory after                   | resident (MB) | pictures shown (MB) | kept for reuse (MB) |\n");
        fmt::print("|--------------------------------|---------------|---------------------|---------------------|\n");
        for (const auto& m : memory)
            fmt::print("| {:<30} | {:13.1f} | {:19.1f} | {:19.1f} |\n", m.what, m.resident, m.shown, m.kept);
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
    // The same drag with the story finished: the game started again on the save of the run above
    // as it stands and with every story task and order recorded as done.
    if (listFrames) {
        // Only the openings were asked for.
    } else if (auto drags = freshAndFinished(folders, options)) {
        const double ratio = drags->finished.at(0.5) / std::max(drags->fresh.at(0.5), 1e-6);
        fmt::print(
            "Update per frame of a chip dragged on the board, the game thread's processor time, median\n"
            "(p99) of {} frames each: the save as played above {:.3f} ms ({:.3f}), story finished\n"
            "{:.3f} ms ({:.3f}); {:.2f} x. Each run's median: {:.3f} and {:.3f} ms.\n\n",
            drags->fresh.samples.size(), drags->fresh.at(0.5), drags->fresh.at(0.99), drags->finished.at(0.5),
            drags->finished.at(0.99), ratio, fmt::join(drags->freshRuns, " "), fmt::join(drags->finishedRuns, " "));
        bench::figure("finished_update_ratio", ratio);
    } else {
        fmt::print(stderr, "game bench: the game did not reach the board on the finished save\n");
        status = 1;
    }

    // Every popup and screen the shot scripts and a few scenarios reach, first opened on a fresh
    // save: its worst frame over those scripts.
    struct Worst {
        FirstOpenings::Opening opening;
        std::string script;
    };
    std::map<std::string, Worst> firsts;
    for (const auto& script : openingScripts) {
        const auto found = firstOpeningsOf(std::filesystem::path(QARN_SOURCE_DIR) / script, folders, options);
        if (!found) {
            fmt::print(stderr, "game bench: {} did not start the game\n", script);
            status = 1;
            continue;
        }
        for (const auto& opening : *found)
            if (auto& slot = firsts[opening.what]; opening.worst > slot.opening.worst)
                slot = {opening, std::filesystem::path(script).stem().string()};
    }
    std::vector<Worst> ranked;
    ranked.reserve(firsts.size());
    for (auto& [what, worst] : firsts) ranked.push_back(worst);
    std::sort(ranked.begin(), ranked.end(), [](auto& a, auto& b) { return a.opening.worst > b.opening.worst; });
    fmt::print("First opening of every popup and screen the shot scripts reach, each script on a fresh\n");
    fmt::print("save: the worst frame of its first half second; the most processor time the game's own\n");
    fmt::print("thread spent in one of those frames (the rest of a frame it waits: for the disk, or for a\n");
    fmt::print("processor on a busy machine), and how much of it went to updating the world and to\n");
    fmt::print("drawing it; the processor time of a frame once it stands open (the median of the\n");
    fmt::print("others); and the commits of the save meanwhile.\n\n");
    fmt::print(
        "| popup or screen                | worst frame (ms) | computed (ms) | update | draw  | settled (ms) | commits "
        "| script              |\n");
    fmt::print(
        "|--------------------------------|------------------|---------------|--------|-------|--------------|---------"
        "|---------------------|\n");
    for (const auto& [opening, script] : ranked)
        fmt::print("| {:<30} | {:16.1f} | {:13.1f} | {:6.1f} | {:5.1f} | {:12.1f} | {:7} | {:<19} |\n", opening.what,
                   opening.worst, opening.worstComputed, opening.worstUpdate, opening.worstDraw, opening.settled(),
                   opening.commits, script);
    fmt::print("\n");
    if (listFrames)
        for (const auto& [opening, script] : ranked)
            fmt::print("{}: {:.1f}\n", opening.what, fmt::join(opening.computed, " "));
    if (!ranked.empty()) bench::figure("worst_opening_frame", ranked.front().opening.worst);
    std::filesystem::remove_all(folders.data);
    return status;
}
