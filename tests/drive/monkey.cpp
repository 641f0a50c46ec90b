// Random play for the harness: taps on whatever takes pointers, taps and drags on the board,
// stray taps, the back key and jumps of the clock, from a seeded generator so that a failing
// run can be repeated. The save is checked every hundred gestures and at the end.

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <random>

#include <fmt/format.h>

#include "drive/save_check.hpp"
#include "drive/screen_query.hpp"
#include "drive/script_runner.hpp"
#include "engine/app/headless_loop.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/context.hpp"
#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/sql/commit_watch.hpp"
#include "engine/sql/connection.hpp"
#include "engine/ui/screen.hpp"

namespace drive {

namespace {

constexpr int boardCols = 7, boardRows = 9;
constexpr int gesturesBetweenChecks = 100;

void pointer(eng::PointerEvent::Kind kind, glm::vec2 at) { eng::input().handle({kind, 0, at}); }

}  // namespace

std::string ScriptRunner::monkey(int gestures, unsigned seed, bool checked) {
    std::mt19937 rng(seed);
    auto chance = [&](double p) { return std::uniform_real_distribution<>(0, 1)(rng) < p; };
    auto pick = [&](int n) { return std::uniform_int_distribution<>(0, n - 1)(rng); };
    auto anyCell = [&] { return cellOnScreen(pick(boardCols), pick(boardRows)); };
    auto press = [&](glm::vec2 at, int holdFrames) {
        pointer(eng::PointerEvent::Kind::Down, at);
        frames(holdFrames);
        pointer(eng::PointerEvent::Kind::Up, at);
    };

    int i = 1;
    for (; i <= gestures && !loop_.finished(); ++i) {
        const double roll = std::uniform_real_distribution<>(0, 1)(rng);
        if (roll < 0.35) {
            const auto from = anyCell(), to = anyCell();
            if (from && to) {
                pointer(eng::PointerEvent::Kind::Down, *from);
                for (int step = 1; step <= 6; ++step) {
                    frames(1);
                    pointer(eng::PointerEvent::Kind::Move, *from + (*to - *from) * (float(step) / 6.0f));
                }
                pointer(eng::PointerEvent::Kind::Up, *to);
            }
        } else if (roll < 0.55) {
            if (const auto at = anyCell()) press(*at, chance(0.1) ? 40 : 2);
        } else if (roll < 0.85) {
            if (const auto rects = tappableRects(); !rects.empty()) press(rects[pick(int(rects.size()))].center(), 2);
        } else if (roll < 0.93) {
            const auto size = eng::screen().size();
            press({float(pick(int(size.x))), float(pick(int(size.y)))}, 2);
        } else if (roll < 0.97) {
            // The phone's back key, which the game reads as escape too.
            eng::input().handle(eng::KeyEvent{27, true});
            frames(1);
            eng::input().handle(eng::KeyEvent{27, false});
        } else {
            eng::clock().skip(std::chrono::seconds(pick(900)));
        }
        // A frame for the gesture to land, then a pause in the longer frames of a waiting bot.
        frames(1);
        idle(pick(chance(0.2) ? 120 : 10));
        if (checked && (i % gesturesBetweenChecks == 0 || i == gestures)) {
            if (auto why = checkSave(data_ / "gsDB"); !why.empty())
                return fmt::format("after gesture {} of seed {}: {}", i, seed, why);
        }
    }
    if (i <= gestures) return fmt::format("the game quit after gesture {} of seed {}", i - 1, seed);
    eng::logInfo("monkey: {} gestures of seed {} played", gestures, seed);
    return {};
}

std::string ScriptRunner::dieAt(std::string_view rest) {
    const auto space = rest.find(' ');
    const auto kind = rest.substr(0, space);
    long n = -1;
    if (space != std::string_view::npos) n = std::strtol(std::string(rest.substr(space + 1)).c_str(), nullptr, 10);
    constexpr std::string_view usage = "wants frame N, commit N, after-commit N or file-step N";
    if (n < 0) return std::string(usage);
    if (kind == "frame") {
        framesBeforeDeath_ = n;
        return {};
    }
    if (kind == "file-step") {
        // File steps run on the game's thread and on the preferences' writer alike.
        eng::files::watchSteps([left = std::make_shared<std::atomic<long>>(n)] {
            if (left->fetch_sub(1) <= 0) std::raise(SIGKILL);
        });
        return {};
    }
    if (kind != "commit" && kind != "after-commit") return std::string(usage);
    auto& watch = eng::Context::current().service<eng::sql::CommitWatch>();
    auto die = [left = n]() mutable {
        if (left-- <= 0) std::raise(SIGKILL);
    };
    if (kind == "commit") {
        watch.beforeCommit = die;
    } else {
        // What logs each commit still sees the last one.
        watch.afterCommit = [earlier = std::move(watch.afterCommit), die]() mutable {
            if (earlier) earlier();
            die();
        };
    }
    return {};
}

std::string ScriptRunner::logCommits(std::string_view query) {
    if (query.empty()) return "wants QUERY";
    auto& watch = eng::Context::current().service<eng::sql::CommitWatch>();
    watch.afterCommit = [earlier = std::move(watch.afterCommit), file = data_ / "gsDB", query = std::string(query)] {
        // A first start commits before the tables the query reads exist: nothing is printed then.
        try {
            eng::sql::Connection db(eng::sql::fileUri(file, "mode=ro"));
            for (const auto& row : db.query(query)) {
                std::string line;
                for (std::size_t i = 0; i < row.size(); ++i)
                    line += (i ? "|" : "") + (row.at(i).isNull() ? std::string("NULL") : row.at(i).asText());
                std::printf("%s\n", line.c_str());
            }
            std::fflush(stdout);
        } catch (const std::exception& e) {
            eng::logDebug("log-commits: nothing to read yet: {}", e.what());
        }
        if (earlier) earlier();
    };
    return {};
}

}  // namespace drive
