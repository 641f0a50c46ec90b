// The save's figures: the reads of one timer tick with 100 timers, and one durable player action.
// Prints one table row per figure: name, mean milliseconds, bound.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/world.hpp"
#include "state/config/records.hpp"
#include "state/db_manager.hpp"
#include "state/game_state.hpp"

namespace {

using namespace quorbel::qarn::db;

// Reads the clock once around the whole batch, not once per call, so a short call isn't swamped by
// the cost of timing it. The result is a plain mean: one slow run is averaged in and can't be
// seen. It divides by runs, so that must be above zero.
double meanMillis(int runs, const std::function<void()>& fn) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i) fn();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / runs;
}

}  // namespace

int main() {
    eng::setConsoleLevel(eng::LogLevel::Error);
    eng::Context ctx;
    // The process id keeps two benches running at once out of each other's save; the removal
    // clears what an earlier process with the same id left.
    const auto folder = std::filesystem::temp_directory_path() / ("qarn-save-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    DBManager::configure({folder, folder});
    ctx.world->root().createChild("db").addComponent<DBManager>();
    if (!GameState::isSyncReady()) {
        std::fprintf(stderr, "save-bench: the save did not open\n");
        return 1;
    }
    StartConfig start;
    auto gs = GameState::create(start);
    {
        auto action = gs->beginAction();
        for (int i = 0; i < 100; ++i) {
            orm::QarnTimer t;
            t.propID = gs->createProp("chest_01");
            // Durations run from 60 to 159 seconds, one chest to each timer.
            t.durationSecs = 60 + i;
            t.startedAt = t.updatedAt = eng::clock().now();
            gs->CreateAndSaveTimer(t, "ChestTimeConsumer");
        }
        action.done();
    }
    // An untimed warm-up: its mean is dropped, so first-call costs of this read stay out of the
    // tick figure.
    meanMillis(50, [&] { gs->getAllCompletedQarnTimers(); });
    const double tick = meanMillis(1000, [&] {
        const auto all = gs->getAllQarnTimers();
        const auto done = gs->getAllCompletedQarnTimers();
        (void)all;
        (void)done;
    });
    // Opening and closing the action are inside the timed call, so the commit is part of the
    // figure. Each run leaves its chip in the save.
    const double action = meanMillis(100, [&] {
        auto work = gs->beginAction();
        const int id = gs->createChip("ropes_01");
        gs->putPropToPocket(id, false);
        PlayerProfileDiff pay;
        pay.coins = -1;
        gs->commitChangeToPlayerProfile(pay, true, false);
        work.done();
    });
    std::printf("%-44s %8.3f ms  (bound 0.5 ms)\n", "timer tick reads, 100 timers", tick);
    std::printf("%-44s %8.3f ms  (one fsync'd commit)\n", "one player action, durable", action);
    // The game state is let go before the world that holds its database component shuts down, and
    // the folder goes last.
    gs.reset();
    ctx.world->shutdown();
    std::filesystem::remove_all(folder);
    // Only the tick figure decides the exit code, and exactly 0.5 fails; the action's time is just
    // printed.
    return tick < 0.5 ? 0 : 1;
}
