// The finished story map, panned and zoomed by a player's fingers: the real game started on a
// save whose story is done, tutorial off, drawn in software at 540x960. It times a pan at the
// authored zoom, pinches in and out with pans between, and a pan close in with the chunks out of
// view culled and, for comparison, with every chunk kept on.
// Not a test; it prints a table and the figures for the summary of ./run bench.
// QARN_MAP_BENCH_SCENE=<start of a scene's name> times that scene alone (to profile it), played
// QARN_MAP_BENCH_REPEAT times (1 by default).

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "bench_launch.hpp"
#include "bench_stats.hpp"
#include "core/game_mode_selector.hpp"
#include "core/launch/options.hpp"
#include "drive/script_runner.hpp"
#include "engine/app/headless_loop.hpp"
#include "engine/assets/assets.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/drawable.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/world.hpp"
#include "finished_story.hpp"
#include "game/game.hpp"
#include "game/launch.hpp"
#include "map/camera/map_camera_controller.hpp"
#include "map/chunks/map_chunks_controller.hpp"
#include "map/map.hpp"

namespace app = quorbel::qarn::app;
namespace map = quorbel::qarn::map;
using bench::Stats;

namespace {

const eng::Clock::WallTime kStart{std::chrono::milliseconds(1772355600000)};
/// Pixels the last finger of a pinch moves before it lifts: past the map's tap distance.
constexpr float kLiftDrift = 16;

struct Run {
    eng::HeadlessLoop& loop;
    drive::ScriptRunner& runner;
    Stats update, frame, updateComputed, frameComputed;
    bool ok = true;

    bool script(const std::string& lines) {
        std::istringstream in(lines);
        if (runner.run(in, "map bench") == 0) return true;
        ok = false;
        return false;
    }
    void sample(bool on) {
        if (!on) return loop.timeFrames({});
        update.samples.clear();
        frame.samples.clear();
        loop.timeFrames([this](const eng::HeadlessLoop::FrameTimes& t) {
            update.add(t.update);
            frame.add(t.update + t.draw);
        });
    }
    void pointer(eng::PointerEvent::Kind kind, int id, glm::vec2 at) { eng::input().handle({kind, id, at}); }

    /// One finger pressed at `from`, moved along `path(i)` for `count` frames, then lifted.
    void pan(glm::vec2 from, int count, const std::function<glm::vec2(int)>& path) {
        pointer(eng::PointerEvent::Kind::Down, 0, from);
        loop.frame();
        for (int i = 0; i < count; ++i) {
            pointer(eng::PointerEvent::Kind::Move, 0, path(i));
            loop.frame();
        }
        pointer(eng::PointerEvent::Kind::Up, 0, path(count - 1));
        loop.frame();
    }
    /// Two fingers about the screen's centre, spread from `from` to `to` pixels apart over
    /// `count` frames, eased as a hand moves.
    void pinch(float from, float to, int count) {
        const glm::vec2 centre{270, 480};
        auto place = [&](float apart) {
            return std::pair{centre - glm::vec2(apart * 0.5f, 0), centre + glm::vec2(apart * 0.5f, 0)};
        };
        auto [a0, b0] = place(from);
        pointer(eng::PointerEvent::Kind::Down, 1, a0);
        pointer(eng::PointerEvent::Kind::Down, 2, b0);
        loop.frame();
        for (int i = 1; i <= count; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(count);
            auto [a, b] = place(from + (to - from) * (t * t * (3 - 2 * t)));
            pointer(eng::PointerEvent::Kind::Move, 1, a);
            pointer(eng::PointerEvent::Kind::Move, 2, b);
            loop.frame();
        }
        // The hand leaves the glass one finger after the other, the last drifting on as it goes:
        // a last finger lifted where the first left it would be a tap (on a building, its popup).
        auto [a1, b1] = place(to);
        pointer(eng::PointerEvent::Kind::Up, 1, a1);
        loop.frame();
        const glm::vec2 drift = b1 + glm::vec2(kLiftDrift, 0);
        pointer(eng::PointerEvent::Kind::Move, 2, drift);
        loop.frame();
        pointer(eng::PointerEvent::Kind::Up, 2, drift);
        loop.frame();
    }
};

struct Scene {
    std::string name;
    double median = 0, updateP99 = 0, frameP99 = 0, worstUpdate = 0;
    double updateComputedP99 = 0, frameComputedP99 = 0;
    std::size_t frames = 0;
    double shownChunks = 0;  // on average over the scene's frames
};

Scene measured(std::string name, Run& r, double shownChunks) {
    Scene s;
    s.name = std::move(name);
    s.median = r.frame.at(0.5);
    s.updateP99 = r.update.at(0.99);
    s.frameP99 = r.frame.at(0.99);
    s.worstUpdate = r.update.at(1.0);
    s.updateComputedP99 = r.updateComputed.at(0.99);
    s.frameComputedP99 = r.frameComputed.at(0.99);
    s.frames = r.frame.samples.size();
    s.shownChunks = shownChunks;
    return s;
}

/// The map's elements that are active, and those of them that stand in a chunk out of the
/// camera's view (the card table's tiled paving is never switched off).
struct Active {
    int elements = 0, outOfView = 0;
};

Active activeElements(map::Map& m, const map::MapChunksController& chunks) {
    Active a;
    const eng::Rect view = chunks.cameraRect();
    const auto& layout = m.MapConfig();
    const glm::vec2 corner = glm::min(layout.BorderLeftBottom, layout.BorderRightTop), size = layout.ChunkSize;
    for (const auto& e : layout.Elements) {
        if (e.IsFolder) continue;
        auto* n = m.GetMapElement(e.TextId);
        if (!n || !n->activeInHierarchy()) continue;
        ++a.elements;
        const glm::vec2 low = corner + glm::floor((e.Position - corner) / size) * size;
        if (!eng::Rect{low, low + size}.overlaps(view)) ++a.outOfView;
    }
    return a;
}

/// A fresh save played to the map, then closed: what the finished story is written over.
bool playToTheMap(const app::Folders& folders, const app::Options& options) {
    eng::Context context;
    context.clock.useManual(kStart);
    eng::HeadlessLoop loop({540, 960});
    app::Game game(folders, options);
    if (auto error = game.checkContent(); !error.empty()) {
        fmt::print(stderr, "map bench: {}\n", error);
        return false;
    }
    auto taken = app::DataFolder::take(folders);
    if (std::holds_alternative<std::string>(taken)) return false;
    drive::ScriptRunner runner(loop, folders.data);
    Run r{loop, runner, {}, {}, {}, {}, true};
    game.start(loop.lifecycle());
    r.script(
        "boot\nwait-for ChapterStartedPopup\nwait 1\ntap OkButton\nwait-for DialogPopup\nplay dialog\n"
        "wait-for PlayButton\nwait 2\n");
    loop.close();
    return r.ok;
}

}  // namespace

int main(int argc, char** argv) {
    const auto launch = bench::launch("map", {argv + 1, argv + argc}, argv[0]);
    if (!launch) return 1;
    const auto& options = launch->options;
    const auto& folders = launch->folders;
    eng::setConsoleLevel(eng::LogLevel::Error);
    if (!playToTheMap(folders, options)) {
        fmt::print(stderr, "map bench: the fresh save did not reach the map\n");
        return 1;
    }
    bench::finishTheStory(folders.data, folders.content);

    eng::Context context;
    context.clock.useManual(kStart);
    eng::HeadlessLoop loop({540, 960});
    app::Game game(folders, options);
    auto taken = app::DataFolder::take(folders);
    if (!game.checkContent().empty() || std::holds_alternative<std::string>(taken)) return 1;
    drive::ScriptRunner runner(loop, folders.data);
    Run r{loop, runner, {}, {}, {}, {}, true};
    game.start(loop.lifecycle());
    r.script("boot\n");
    // The chapters the save closed, their dialogues and cutscenes, and whatever greets the
    // returning player, each answered until the game has stood quiet for two seconds; then to
    // the map, when the game came back on the board.
    auto answerGreetings = [&] {
        for (int frame = 0, quiet = 0; frame < 60 * 600 && quiet < 120; ++frame) {
            loop.frame();
            ++quiet;
            for (const char* path : bench::kGreetingAnswers)
                if (auto* button = eng::world().root().findTail(path); button && button->activeInHierarchy()) {
                    r.script(fmt::format("wait 1\ntap {}\nwait 2\n", path));
                    quiet = 0;
                }
        }
    };
    answerGreetings();
    if (quorbel::qarn::GameModeSelector::IsShowMerge()) {
        r.script("tap BackButton\nwait 2\n");
        answerGreetings();
    }
    auto* theMap = eng::world().root().componentInChildren<map::Map>(true);
    auto* chunks = eng::world().root().componentInChildren<map::MapChunksController>(true);
    auto* controller = eng::world().root().componentInChildren<map::MapCameraController>(true);
    if (quorbel::qarn::GameModeSelector::IsShowMerge() || !theMap || !chunks || !controller) {
        fmt::print(stderr, "map bench: the finished save did not open on the map (board {}, map {})\n",
                   quorbel::qarn::GameModeSelector::IsShowMerge(), theMap != nullptr);
        return 1;
    }
    // Drawn once and settled, so that the pan is not timed as the map's first opening.
    loop.timeFrames([](const eng::HeadlessLoop::FrameTimes&) {});
    r.script("wait 2\n");

    std::vector<Scene> scenes;
    double shownSum = 0;
    int shownFrames = 0;
    auto countShown = [&] {
        shownSum += static_cast<double>(chunks->shownCount());
        ++shownFrames;
    };
    const char* only = std::getenv("QARN_MAP_BENCH_SCENE");
    const char* repeat = std::getenv("QARN_MAP_BENCH_REPEAT");
    const int times = std::max(1, repeat ? std::atoi(repeat) : 1);
    auto timed = [&](const std::string& name, const std::function<void()>& play) {
        if (only && !name.starts_with(only)) {
            scenes.push_back({name});
            return;
        }
        shownSum = 0;
        shownFrames = 0;
        for (auto* stats : {&r.update, &r.frame, &r.updateComputed, &r.frameComputed}) stats->samples.clear();
        loop.timeFrames([&](const eng::HeadlessLoop::FrameTimes& t) {
            r.update.add(t.update);
            r.frame.add(t.update + t.draw);
            r.updateComputed.add(t.updateComputed);
            r.frameComputed.add(t.updateComputed + t.drawComputed);
            countShown();
        });
        for (int i = 0; i < times; ++i) play();
        loop.timeFrames([](const eng::HeadlessLoop::FrameTimes&) {});
        scenes.push_back(measured(name, r, shownFrames ? shownSum / shownFrames : 0));
        r.script("wait 1\n");
    };
    auto swirl = [](float rx, float ry) {
        return [rx, ry](int i) {
            const float a = static_cast<float>(i) * 0.03f;
            return glm::vec2(270 + rx * std::sin(a), 480 + ry * std::sin(a * 0.7f));
        };
    };

    timed("pan", [&] { r.pan({270, 480}, 600, swirl(180, 260)); });
    const Active atRest = activeElements(*theMap, *chunks);
    // In and out as a player looks round: close in on a corner of the view, along the shore,
    // far out over the whole island and back to the authored view.
    timed("pinch in and out", [&] {
        for (int round = 0; round < 3; ++round) {
            r.pinch(120, 360, 40);
            r.pan({200, 400}, 60, [](int i) { return glm::vec2(200 + 3 * i, 400 + 2 * i); });
            r.pinch(360, 120, 40);
            r.pinch(300, 120, 30);
            r.pan({270, 480}, 40, [](int i) { return glm::vec2(270 - 2 * i, 480 - 3 * i); });
            r.pinch(120, 300, 30);
            loop.frames(20);
        }
    });
    // Close in, a pan over the island's south with the chunks out of view culled, then the same
    // with every chunk kept on: what the culled chunks would cost.
    controller->ToZoom(2.5f, false, 0, eng::Ease::Linear, {});
    controller->ToPosition({-6, -10}, false, 0, eng::Ease::Linear);
    r.script("wait 2\n");
    const Active close = activeElements(*theMap, *chunks);
    timed("pan, zoom 2.5", [&] { r.pan({270, 480}, 300, swirl(200, 120)); });
    const float offset = chunks->cameraOffset;
    chunks->cameraOffset = 1e4f;
    controller->ToPosition({-6, -10}, false, 0, eng::Ease::Linear);
    // Every chunk's picture made before the pan, so that only the drawing and updating is timed.
    r.script("wait 2\n");
    loop.runUntil([] { return eng::assets().drawingAside() == 0; }, 60);
    r.script("wait 1\n");
    timed("the same, nothing culled", [&] { r.pan({270, 480}, 300, swirl(200, 120)); });
    chunks->cameraOffset = offset;
    loop.close();

    fmt::print("Map benchmark: the finished story map, tutorial off, driven by fingers; 540x960, software\n");
    fmt::print("renderer, every sampled frame drawn; {} chunks.{}\n\n", chunks->chunkCount(),
               r.ok ? "" : " A scripted step failed: see above.");
    fmt::print("Wall-clock milliseconds, and in brackets the processor time of the game's thread (which\n");
    fmt::print("leaves out its waits for a processor on a busy machine).\n\n");
    fmt::print(
        "| scene                     | frames | chunks shown | median | update p99      | worst update | frame p99     "
        "  |\n");
    fmt::print(
        "|---------------------------|--------|--------------|--------|-----------------|--------------|---------------"
        "--|\n");
    for (const auto& s : scenes)
        if (s.frames > 0)
            fmt::print("| {:<25} | {:6} | {:12.1f} | {:6.2f} | {:6.2f} ({:6.2f}) | {:12.2f} | {:6.2f} ({:6.2f}) |\n",
                       s.name, s.frames, s.shownChunks, s.median, s.updateP99, s.updateComputedP99, s.worstUpdate,
                       s.frameP99, s.frameComputedP99);
    fmt::print("\nactive elements after the pan: {} ({} in chunks out of view); at zoom 2.5: {} ({}).\n\n",
               atRest.elements, atRest.outOfView, close.elements, close.outOfView);
    auto figures = [&](const Scene& s, const char* update, const char* frame) {
        if (s.frames == 0) return;
        bench::figure(update, s.updateP99);
        bench::figure(frame, s.frameP99);
    };
    figures(scenes[0], "update_p99.map_pan", "frame_p99.map_pan");
    figures(scenes[1], "update_p99.map_zoom", "frame_p99.map_zoom");
    figures(scenes[2], "update_p99.map_pan", "frame_p99.map_pan");
    std::filesystem::remove_all(folders.data);
    return r.ok ? 0 : 1;
}
