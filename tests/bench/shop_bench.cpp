// The shop's benchmark figure: the real game on a fresh save with every offer of the content
// unlocked, the shop opened at its first block and its whole list scrolled down and up again
// by a finger, on the software renderer at 540x960. Not a test; it prints a table. Options:
// --sweeps N (openings timed), --worst N (list the slowest frames), --frames (the processor
// time of each frame of the opening, where a slow opening starts).

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bench_stats.hpp"
#include "core/app/app.hpp"
#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/const.hpp"
#include "engine/app/headless_loop.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/core/preferences.hpp"
#include "engine/input/input.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/game.hpp"
#include "game/launch.hpp"
#include "shop/blocks/shop_popup.hpp"
#include "shop/shop_signals.hpp"
#include "state/config/config_store.hpp"
#include "state/game_state.hpp"
#include "tutorial/tutorial_signals.hpp"

namespace {

namespace q = quorbel::qarn;
using bench::Clock;
using bench::ms;
using bench::Stats;

// Where a timed frame fell, for the list of the slowest ones (--worst N).
struct Slow {
    double ms;
    std::string where;
};
std::vector<Slow> slowest;
// The main thread's processor time of each timed frame, by the figure its wall time went to.
std::map<const Stats*, Stats> processor;
// The processor time of each frame of the opening, by its place in it (--frames).
std::vector<Stats> openingFrames(45);
// The same, split into the world's update and the drawing.
std::vector<Stats> openingUpdates(45), openingDrawings(45);
double lastUpdate = 0, lastDrawing = 0;

void step(eng::Context& ctx, Stats* frame, const std::string& where = {}) {
    const auto t0 = Clock::now();
    const double p0 = bench::threadMs();
    eng::World::guarded("input", [] { eng::input().frame(); });
    ctx.world->update(1.0 / 60);
    const double p1 = bench::threadMs();
    eng::renderer().renderFrame();
    const double p2 = bench::threadMs();
    ctx.world->endFrame();
    lastUpdate = p1 - p0;
    lastDrawing = p2 - p1;
    if (!frame) return;
    frame->add(ms(Clock::now() - t0));
    processor[frame].add(bench::threadMs() - p0);
    if (!where.empty()) slowest.push_back({frame->samples.back(), where});
}

}  // namespace

int main(int argc, char** argv) {
    int sweeps = 6;
    int worst = 0;
    bool byFrame = false;
    std::filesystem::path content = std::filesystem::path(QARN_SOURCE_DIR) / "content";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--frames")
            byFrame = true;
        else if (arg == "--sweeps" && i + 1 < argc)
            sweeps = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--worst" && i + 1 < argc)
            worst = std::max(0, std::atoi(argv[++i]));
    }
    const auto dir = std::filesystem::temp_directory_path() / fmt::format("qarn-bench-shop-{}", ::getpid());
    std::filesystem::remove_all(dir);
    q::app::Folders folders{dir / "data", dir / "services", content,
                            std::filesystem::path(QARN_BINARY_DIR) / "resources"};
    std::filesystem::create_directories(folders.data);
    std::filesystem::create_directories(folders.services);
    std::ofstream(folders.services / "services.json")
        << nlohmann::json{{"notificationPermission", {{"answer", "accept"}, {"delaySeconds", 0}}}}.dump();

    eng::setConsoleLevel(eng::LogLevel::Error);
    int status = 1;
    {
        eng::Context ctx;
        ctx.clock.useManual(eng::Clock::WallTime{std::chrono::hours(24 * 365 * 56)});
        eng::HeadlessLoop loop({540, 960});
        q::app::Options options;
        options.noTutorial = true;
        q::app::Game game(folders, options);
        if (const auto error = game.checkContent(); !error.empty()) {
            fmt::print(stderr, "content: {}\n", error);
            return 1;
        }
        game.start(loop.lifecycle());
        eng::preferences().setInt(q::app::Prefs::TERMS_OF_SERVICE_WAS_SHOWN, 1);
        const bool booted = loop.runUntil([] { return q::App::I() && q::App::I()->startStep() == 12; }, 60);
        loop.frames(60);

        // Every task an offer waits for is done: the shop shows all it can sell.
        auto* gs = q::AppInfo::gameState();
        auto* conf = q::AppInfo::conf();
        if (booted && gs && conf && conf->content) {
            for (const auto& offer : conf->content->shopOffers.all())
                if (offer->visibleSinceCompletionTask) {
                    const auto& name = offer->visibleSinceCompletionTask->name;
                    auto task = gs->getTask(name);
                    if (!task) {
                        gs->insertTask({name, true, true, std::nullopt});
                    } else if (!task->isCompleted) {
                        task->isCompleted = true;
                        gs->updateTask(*task);
                    }
                    q::signals::TaskCompleteTutorialSignal::dispatch(name);
                }
            loop.frames(120);
        }

        // The screen under the shop, for comparison.
        Stats under;
        for (int i = 0; i < 120 && booted; ++i) step(ctx, &under);
        // The first visit draws every picture of the shop for the first time; it is timed apart.
        Stats cold, open, scroll, all;
        Stats shown;  // the tap's own work, outside the frames: the popup built and its list bound
        int rows = 0;
        for (int sweep = 0; sweep <= sweeps && booted; ++sweep) {
            const bool first = sweep == 0;
            const double tap = bench::threadMs();
            q::signals::ShowShopSignal::dispatch(q::shop::BlockType::DAILYDEALS);
            if (!first) shown.add(bench::threadMs() - tap);
            for (int i = 0; i < 45; ++i) {
                step(ctx, first ? &cold : &open, first ? "" : fmt::format("open frame {}", i));
                if (!first) {
                    all.samples.push_back(open.samples.back());
                    openingFrames[i].add(processor[&open].samples.back());
                    openingUpdates[i].add(lastUpdate);
                    openingDrawings[i].add(lastDrawing);
                }
            }
            auto* shop = q::shop::ShopPopup::visible();
            if (!shop) break;
            rows = shop->rowCount();
            // Down the whole list in short flicks, then back up.
            for (int direction : {1, -1})
                for (int flick = 0; flick < std::max(4, rows / 2); ++flick) {
                    // The way up starts under the running offer pinned above the list.
                    const glm::vec2 from{270, direction > 0 ? 760 : 400};
                    eng::input().handle({eng::PointerEvent::Kind::Down, 0, from});
                    for (int i = 1; i <= 10; ++i) {
                        eng::input().handle({eng::PointerEvent::Kind::Move, 0,
                                             from + glm::vec2(0, -direction * 50.f * static_cast<float>(i))});
                        step(ctx, first ? &cold : &scroll,
                             first ? "" : fmt::format("flick {} {} drag {}", flick, direction > 0 ? "down" : "up", i));
                        if (!first) all.samples.push_back(scroll.samples.back());
                    }
                    eng::input().handle({eng::PointerEvent::Kind::Up, 0, from + glm::vec2(0, -direction * 500.f)});
                    for (int i = 0; i < 20; ++i) {
                        step(ctx, first ? &cold : &scroll,
                             first ? "" : fmt::format("flick {} {} glide {}", flick, direction > 0 ? "down" : "up", i));
                        if (!first) all.samples.push_back(scroll.samples.back());
                    }
                }
            q::signals::ShopHideSignal::dispatch(false);
            eng::popups().hideCurrent(true);
            loop.frames(30);
        }
        if (!all.samples.empty()) {
            fmt::print("Shop benchmark: the whole shop ({} rows, every offer unlocked) opened {} times after a first\n",
                       rows, sweeps);
            fmt::print("visit, and scrolled down and up by a finger each time; 540x960, software renderer.\n\n");
            fmt::print("| figure (ms)                 | median |  p99   | budget | processor: median |  p99   |\n");
            fmt::print("|-----------------------------|--------|--------|--------|-------------------|--------|\n");
            auto row = [](const char* what, Stats& wall, const char* budget) {
                Stats& cpu = processor[&wall];
                fmt::print("| {:<27} | {:6.3f} | {:6.3f} | {:<6} | {:17.3f} | {:6.3f} |\n", what, wall.at(0.5),
                           wall.at(0.99), budget, cpu.at(0.5), cpu.at(0.99));
            };
            row("frame while opening", open, "16.7");
            row("frame while scrolling", scroll, "16.7");
            fmt::print("| whole frame                 | {:6.3f} | {:6.3f} | 16.7   |                   |        |\n",
                       all.at(0.5), all.at(0.99));
            row("first visit (pictures made)", cold, "-");
            fmt::print("| the tap (popup built)       |        |        | -      | {:17.3f} | {:6.3f} |\n",
                       shown.at(0.5), shown.at(0.99));
            row("the screen under the shop", under, "-");
            if (byFrame) {
                fmt::print("\nProcessor time of each opening frame (ms), median and worst over the openings,\n");
                fmt::print("then the median of its update and of its drawing:\n");
                for (std::size_t i = 0; i < openingFrames.size(); ++i)
                    if (!openingFrames[i].samples.empty())
                        fmt::print("  frame {:2}: {:6.3f} {:6.3f}   update {:6.3f}  drawing {:6.3f}\n", i,
                                   openingFrames[i].at(0.5), openingFrames[i].at(1), openingUpdates[i].at(0.5),
                                   openingDrawings[i].at(0.5));
            }
            std::sort(slowest.begin(), slowest.end(), [](const Slow& a, const Slow& b) { return a.ms > b.ms; });
            if (worst > 0) fmt::print("\nThe slowest frames:\n");
            for (int i = 0; i < worst && i < static_cast<int>(slowest.size()); ++i)
                fmt::print("  {:6.3f}  {}\n", slowest[i].ms, slowest[i].where);
            status = 0;
        } else {
            fmt::print(stderr, "the shop did not open\n");
        }
        loop.close();
    }
    std::filesystem::remove_all(dir);
    return status;
}
