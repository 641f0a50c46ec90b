// The task bar's benchmark figure: after a board change every order cell re-marks its chips and
// the bar re-sorts its cells, on a full board of the content, once on a fresh story and once
// with 300 orders handed in. Not a test; it prints a table.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <fmt/format.h>

#include "bench_stats.hpp"
#include "board/rules/merge_system.hpp"
#include "board/view/board_view_signals.hpp"
#include "core/app_conf.hpp"
#include "core/time_system.hpp"
#include "core/ui/interaction.hpp"
#include "engine/app/headless_loop.hpp"
#include "engine/assets/assets.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/locale/localisation.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/screen.hpp"
#include "events/special_events_system.hpp"
#include "game/game.hpp"
#include "meta/meta_signals.hpp"
#include "meta/meta_system.hpp"
#include "meta/task_bar/task_bar_controller.hpp"
#include "meta/task_bar/task_bar_scroll_controller.hpp"
#include "state/config/config_store.hpp"
#include "state/config/field.hpp"
#include "state/db_manager.hpp"
#include "state/game_state.hpp"

namespace {

namespace q = quorbel::qarn;
using bench::Clock;
using bench::ms;
using bench::Stats;

// What one pass of measure hands back for its table row. cells stays 0 when the bar isn't found,
// which main turns into a failing exit code.
struct Figure {
    double median = 0, p99 = 0;
    int cells = 0, completed = 0, kinds = 0;
};

// One game on a fresh save: a full board, the meta layer, the board's interface with its bar.
Figure measure(const std::filesystem::path& content, const std::filesystem::path& data, int handedIn, int rounds) {
    Figure out;
    eng::Context ctx;
    // Game time starts at the same fixed moment in both passes, whatever the machine's date.
    ctx.clock.useManual(eng::Clock::WallTime{std::chrono::hours(24 * 365 * 56)});
    eng::HeadlessLoop loop({540, 960});
    eng::screen().setSize({540, 960});
    q::app::Game::registerComponents();
    eng::templates().setContentRoot(content);
    eng::assets().setContentRoot(content);
    eng::localisation().open(content / "texts");
    eng::localisation().setLanguage(eng::Localisation::fallbackLanguage);
    // measure runs twice in one process, so class-level state of the database manager and the meta
    // system is reset here; otherwise the second pass would start with what the first left behind.
    q::db::DBManager::resetClassState();
    q::db::DBManager::configure({data, content});
    q::mg::MetaSystem::resetInitProgress();

    auto store = q::db::ConfigStore::load(content / "config");
    auto& root = ctx.world->root();
    root.createChild("DB").addComponent<q::db::DBManager>();
    q::AppConf conf;
    conf.gs = q::db::GameState::create(store->startConfig());
    auto* gs = conf.gs.get();
    q::TimeSystem time;
    q::SpecialEventsSystem events;
    auto& field = store->field();
    field.enable();
    time.configure(gs);
    // The rules take field, time and events by reference, so these three must outlive them; the
    // teardown below frees the rules before it disables time and field.
    time.enable();
    auto rules = std::make_unique<q::mergeSystem::MergeSystem>(q::mergeSystem::MergeSystemContent::fromStore(*store),
                                                               field, time, events);
    rules->enable();
    rules->configure(*gs);
    auto meta = std::make_unique<q::mg::MetaSystem>();
    // conf gets bare pointers here and owns only the game state. The store, rules, time and meta
    // objects must stay alive until conf is disabled.
    conf.content = store.get();
    conf.mergeSystem = rules.get();
    conf.timeSystem = &time;
    conf.metaSystem = meta.get();
    conf.enable();

    // The story so far: the start task bought and the first orders handed in, with everything
    // they needed done before.
    {
        auto work = gs->beginAction();
        int orders = 0;
        // Takes the first orders in the content's own sequence until handedIn is reached: none for
        // 0, and fewer than 300 if the content has fewer.
        for (const auto& t : store->tasks.all())
            if (t->isOrder() && orders < handedIn) {
                gs->insertTask({t->name, false, true, std::nullopt});
                ++orders;
            }
        for (const auto& name : store->startConfig().tasks) gs->insertTask({name, false, true, std::nullopt});
        work.done();
    }
    // The finished tasks are already in the save at this point, so the task system starts from the
    // story built above and the count read next includes them.
    meta->configure(gs, store.get(), q::mg::MetaSystem::loadActionConfigs(content / "config/metaActions.json"), &time);
    meta->tasksSystem().Init(true, false);
    out.completed = meta->tasksSystem().completedOrdersCount();

    // Every cell holds a chip, the open orders' own among them.
    std::vector<std::string> kinds;
    // The open orders' chips go in first, so filling the board from the top row reaches them
    // before the rest. A chip two orders want is listed twice.
    for (const auto* o : meta->tasksSystem().GetCurrentTasks(q::mg::TasksSystem::TaskType::Order))
        for (const auto& target : o->collectTargets) kinds.push_back(target.chipTextID);
    // Counted before the other chips are added: this is the number of order targets, not of
    // different chip types.
    out.kinds = static_cast<int>(kinds.size());
    for (const auto* h : rules->content().chipHierarhies)
        for (const auto* c : h->chips) kinds.push_back(c->name);
    {
        auto work = gs->beginAction();
        for (int r = 0; r < field.rows; ++r)
            for (int c = 0; c < field.cols; ++c) {
                // Walks the list cell by cell and starts over when it runs out. On a board 7
                // columns wide, row 2 column 3 is cell 17; with 10 kinds it gets kind 7. The list
                // must not be empty, as its size is the divisor.
                const int id = rules->GetNewChip(kinds[static_cast<std::size_t>(r * field.cols + c) % kinds.size()]);
                gs->putPropToField(r, c, "chips", id, false);
            }
        work.done();
    }
    root.createChild("Gate").addComponent<q::Interaction>();
    auto& board = eng::templates().instantiate("board/board_root", root);
    board.setActive(true);
    // Half a second of game time for the new board to build and settle, before the bar is looked
    // up and outside the timed rounds.
    for (int i = 0; i < 30; ++i) ctx.world->frame(1.0 / 60);
    auto* bar = board.componentInChildren<q::mg::TaskBarScrollController>(true);
    if (!bar) return out;
    out.cells = bar->cellCount();

    Stats stats;
    for (int i = 0; i < rounds; ++i) {
        // The timed span ends before the world's frame below, so drawing and any work put off to
        // that frame are not in the figure. The frame still runs each round, so every round starts
        // from a bar that has been through one.
        const auto t0 = Clock::now();
        // What a board change costs the bar: the cells re-mark, the orders re-sort, the bar reloads.
        q::OnCheckEndTaskSignal::dispatch();
        // The orders are sorted before the bar reloads, so that the reload works from the new
        // order.
        if (auto* lists = bar->TaskBarController()) lists->SetOrdersData();
        bar->LoadData();
        stats.samples.push_back(ms(Clock::now() - t0));
        ctx.world->frame(1.0 / 60);
    }
    out.median = stats.at(0.5);
    out.p99 = stats.at(0.99);

    // Taken down from the top: the board goes while the systems behind it still run, then conf is
    // switched off before the meta layer and the rules it points to are freed. The game state is
    // released before the database node is destroyed.
    board.destroy();
    ctx.world->endFrame();
    conf.disable();
    meta.reset();
    rules->disable();
    rules.reset();
    time.disable();
    field.disable();
    conf.gs.reset();
    for (auto& c : root.children()) c->destroy();
    ctx.world->endFrame();
    q::db::DBManager::resetClassState();
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 300;
    std::filesystem::path content = std::filesystem::path(QARN_SOURCE_DIR) / "content";
    // Options are read in pairs, so a last word without a value is ignored. A count below 30, or
    // one that isn't a number and reads as 0, becomes 30, which keeps enough samples for the
    // percentiles.
    for (int i = 1; i + 1 < argc; i += 2)
        if (std::string(argv[i]) == "--rounds") rounds = std::max(30, std::atoi(argv[i + 1]));
    eng::setConsoleLevel(eng::LogLevel::Error);
    fmt::print("Task bar benchmark: a full board; after each board change the order cells re-mark their\n");
    fmt::print("chips and the bar re-sorts its cells; {} rounds each. The cost follows the cells and the chips\n",
               rounds);
    fmt::print("their orders want, not the number of orders handed in.\n\n");
    fmt::print("| orders handed in | cells | chips wanted | median (ms) | p99 (ms) | budget |\n");
    fmt::print("|------------------|-------|--------------|-------------|----------|--------|\n");
    bool ok = true;
    for (int handedIn : {0, 300}) {
        const auto data = std::filesystem::temp_directory_path() / fmt::format("qarn-bench-tasks-{}", ::getpid());
        // Both passes use the same folder name, so it is emptied before each one to give a fresh
        // save, and again after it to leave nothing on disk.
        std::filesystem::remove_all(data);
        const auto f = measure(content, data, handedIn, rounds);
        std::filesystem::remove_all(data);
        // Fails the run only when a pass showed no order cells; the 0.5 ms budget is printed for
        // the reader and not checked.
        ok = ok && f.cells > 0;
        // Prints the count the task system reported, not the one asked for, so a row shows fewer
        // than 300 if the content has fewer orders.
        fmt::print("| {:16} | {:5} | {:12} | {:11.3f} | {:8.3f} |  0.5   |\n", f.completed, f.cells, f.kinds, f.median,
                   f.p99);
    }
    return ok ? 0 : 1;
}
