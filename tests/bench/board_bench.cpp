// The board's benchmark figures: a full board of the content with a chip dragged across it
// and merge effects playing, on the software renderer at 540x960. Not a test; it prints a table.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>

#include <unistd.h>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "bench_stats.hpp"
#include "board/rules/merge_system.hpp"
#include "board/view/chip_on_field_presenter.hpp"
#include "board/view/dragged_chip_tile_presenter.hpp"
#include "board/view/merge_field_mb.hpp"
#include "board/view/merge_object_pooling.hpp"
#include "core/app_conf.hpp"
#include "core/time_system.hpp"
#include "core/ui/interaction.hpp"
#include "engine/app/headless_loop.hpp"
#include "engine/assets/assets.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/screen.hpp"
#include "events/special_events_system.hpp"
#include "game/game.hpp"
#include "state/config/config_store.hpp"
#include "state/config/field.hpp"
#include "state/db_manager.hpp"
#include "state/game_state.hpp"

namespace {

namespace q = quorbel::qarn;
using bench::Clock;
using bench::ms;
using bench::Stats;

/// The game thread's processor time of the timed frames, beside their wall time: what the
/// frame cost this thread, whatever else the machine was doing.
struct Processor {
    // Samples land here only when a caller hands step a Processor; the warm-up and closing steps
    // pass none.
    Stats update, frame;
};

// Runs one frame by hand and splits its cost at four readings. Input, world update and endFrame
// count as update, renderFrame only as part of the whole frame. With readings at 0, 1.2, 9.2 and
// 9.5 ms, update gets 1.2 + 0.3 = 1.5 and frame gets 9.5. A null pointer leaves that figure
// unrecorded, though the frame still runs.
void step(eng::Context& ctx, Stats* update, Stats* frame, Processor* cpu = nullptr) {
    const double p0 = bench::threadMs();
    const auto t0 = Clock::now();
    eng::World::guarded("input", [] { eng::input().frame(); });
    ctx.world->update(1.0 / 60);
    const auto t1 = Clock::now();
    const double p1 = bench::threadMs();
    eng::renderer().renderFrame();
    const auto t2 = Clock::now();
    const double p2 = bench::threadMs();
    ctx.world->endFrame();
    const auto t3 = Clock::now();
    const double p3 = bench::threadMs();
    if (update) update->add(ms(t1 - t0) + ms(t3 - t2));
    if (frame) frame->add(ms(t3 - t0));
    if (cpu) {
        cpu->update.add((p1 - p0) + (p3 - p2));
        cpu->frame.add(p3 - p0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    int frameCount = 600;
    std::filesystem::path content = std::filesystem::path(QARN_SOURCE_DIR) / "content";
    // Options are read in pairs, so a key without a value at the end is ignored and an unknown
    // pair is skipped. A count below 60, or text that atoi reads as 0, becomes 60, which keeps the
    // samples from being empty.
    for (int i = 1; i + 1 < argc; i += 2)
        if (std::string(argv[i]) == "--frames") frameCount = std::max(60, std::atoi(argv[i + 1]));
    // The process id keeps two runs at the same time out of each other's folder; the removal
    // clears what an earlier process with the same id may have left.
    const auto data = std::filesystem::temp_directory_path() / fmt::format("qarn-bench-board-{}", ::getpid());
    std::filesystem::remove_all(data);

    eng::setConsoleLevel(eng::LogLevel::Error);
    int figuresPrinted = 0;
    {
        // The inner block ends the context, the store and the other objects before the data folder
        // is deleted below.
        eng::Context ctx;
        // The same wall time is set by hand in each run, 56 years of 365 days, so the machine's
        // date does not choose what is measured.
        ctx.clock.useManual(eng::Clock::WallTime{std::chrono::hours(24 * 365 * 56)});
        eng::HeadlessLoop loop({540, 960});
        eng::screen().setSize({540, 960});
        q::app::Game::registerComponents();
        eng::templates().setContentRoot(content);
        eng::assets().setContentRoot(content);
        q::db::DBManager::resetClassState();
        q::db::DBManager::configure({data, content});

        // The field reference, the rules and the raw pointers in conf all lean on this store, so
        // it has to outlive them.
        auto store = q::db::ConfigStore::load(content / "config");
        auto& root = ctx.world->root();
        root.createChild("DB").addComponent<q::db::DBManager>();
        auto gs = q::db::GameState::create(store->startConfig());
        q::TimeSystem time;
        q::SpecialEventsSystem events;
        auto& field = store->field();
        field.enable();
        time.configure(gs.get());
        time.enable();
        auto rules = std::make_unique<q::mergeSystem::MergeSystem>(
            q::mergeSystem::MergeSystemContent::fromStore(*store), field, time, events);
        rules->enable();
        rules->configure(*gs);
        q::AppConf conf;
        conf.content = store.get();
        conf.mergeSystem = rules.get();
        conf.timeSystem = &time;
        conf.enable();

        // Every cell holds a chip, of every kind the content names in turn.
        std::vector<std::string> kinds;
        for (const auto* h : rules->content().chipHierarhies)
            for (const auto* c : h->chips) kinds.push_back(c->name);
        {
            // The whole board is filled within one action, closed by done() before the board's
            // view is created.
            auto work = gs->beginAction();
            for (int r = 0; r < field.rows; ++r)
                for (int c = 0; c < field.cols; ++c) {
                    // Cells are numbered row by row and the number wraps over the kinds. With 7
                    // columns and 5 kinds, row 1 column 2 is number 9 and takes kind 4.
                    const int id =
                        rules->GetNewChip(kinds[static_cast<std::size_t>(r * field.cols + c) % kinds.size()]);
                    gs->putPropToField(r, c, "chips", id, false);
                }
            work.done();
        }
        root.createChild("Gate").addComponent<q::Interaction>();
        auto& board = eng::templates().instantiate("board/board_root", root);
        // These 6 steps and the 40 after activation pass no stats, so building and first showing
        // the board stay out of the figures.
        for (int i = 0; i < 6; ++i) step(ctx, nullptr, nullptr);
        board.setActive(true);
        for (int i = 0; i < 40; ++i) step(ctx, nullptr, nullptr);
        auto* view = board.componentInChildren<q::MergeFieldMB>(true);

        // The finger lifts the chip at (3, 4) and circles the board with it; every half second
        // a merge pop plays on a chip under it.
        auto screenOf = [&](glm::vec2 cell) {
            // The offset between cells (0, 0) and (1, 1) serves as the step, so fractional cells
            // work too, as the circling path needs. With those cells at (60, 300) and (130, 370),
            // cell (3, 4) lies at (270, 580) and the pointer gets (270, 380). The 960 must match
            // the screen height set above.
            const auto p = view->cellScreenPosition({0, 0, 0}) +
                           cell * (view->cellScreenPosition({1, 1, 0}) - view->cellScreenPosition({0, 0, 0}));
            return glm::vec2(p.x, 960 - p.y);
        };
        // The press gets an untimed frame of its own before the first move.
        eng::input().handle({eng::PointerEvent::Kind::Down, 0, screenOf({3, 4})});
        step(ctx, nullptr, nullptr);
        Stats update, frame;
        Processor cpu;
        int pops = 0;
        for (int i = 0; i < frameCount; ++i) {
            // At 0.05 radians a frame a full turn takes about 126 frames, so 600 frames make
            // nearly five. The path spans 0.5 to 5.5 across and 1 to 7 down the cells.
            const float a = static_cast<float>(i) * 0.05f;
            eng::input().handle(
                {eng::PointerEvent::Kind::Move, 0, screenOf({3 + 2.5f * std::cos(a), 4 + 3 * std::sin(a)})});
            // The first pop falls on frame 0 and the column advances with each try, wrapping at
            // the field's width; 600 frames give 20 tries. Only tries that find an object are
            // counted, and the effect starts before the timed step.
            if (i % 30 == 0)
                if (auto* p = q::MergeObjectPooling::I()->GetReceivedObject({i / 30 % field.cols, 2, 0})) {
                    p->activatePlopEffect();
                    ++pops;
                }
            step(ctx, &update, &frame, &cpu);
        }
        // Read while the finger is still down. The answer changes only the heading, not the
        // figures or the exit status.
        const bool dragged = view->draggedChipTilePresenter() && view->draggedChipTilePresenter()->dragNow;
        fmt::print("Board benchmark: {}x{} board full of chips, one dragged in circles{}, {} merge pops,\n", field.cols,
                   field.rows, dragged ? "" : " (the drag did not start)", pops);
        fmt::print("540x960, software renderer, {} frames.\n\n", frameCount);
        fmt::print("Wall-clock milliseconds, and the processor time of the game's thread (which leaves out\n");
        fmt::print("its waits for a processor on a busy machine).\n\n");
        fmt::print("| figure (ms)                 | median |  p99   | budget | processor: median |  p99   |\n");
        fmt::print("|-----------------------------|--------|--------|--------|-------------------|--------|\n");
        fmt::print("| update (input, world, end)  | {:6.3f} | {:6.3f} |  2.0   |            {:6.3f} | {:6.3f} |\n",
                   update.at(0.5), update.at(0.99), cpu.update.at(0.5), cpu.update.at(0.99));
        fmt::print("| whole frame                 | {:6.3f} | {:6.3f} | 16.7   |            {:6.3f} | {:6.3f} |\n",
                   frame.at(0.5), frame.at(0.99), cpu.frame.at(0.5), cpu.frame.at(0.99));
        // The game benchmark prints these two keys as well, so the summary shows the worse of the
        // two. Over 600 frames the 99th percentile is the sorted sample at index 594, the sixth
        // slowest.
        bench::figure("update_p99.board_drag", update.at(0.99));
        bench::figure("frame_p99.board_drag", frame.at(0.99));
        ++figuresPrinted;
        eng::input().handle({eng::PointerEvent::Kind::Up, 0, screenOf({3, 4})});
        board.destroy();
        step(ctx, nullptr, nullptr);
        // Teardown goes from user to used: conf lets go before the rules it points to are
        // destroyed, and the rules go before the time system and field they were built on.
        conf.disable();
        rules->disable();
        rules.reset();
        time.disable();
        field.disable();
        gs.reset();
        for (auto& c : root.children()) c->destroy();
        ctx.world->endFrame();
        q::db::DBManager::resetClassState();
    }
    std::filesystem::remove_all(data);
    return figuresPrinted == 1 ? 0 : 1;
}
