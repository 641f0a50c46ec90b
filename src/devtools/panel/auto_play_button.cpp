/*
 * Turns a tap into a coroutine that alternates between completing ready tasks and handing in ready
 * orders, with a fixed wait after each one. The tap flips state_, and the routine reads it between
 * waits, so switching off takes effect at the next check and not at once. The routine holds the
 * button through a handle that its loop conditions test again, and its LoopEnd local puts the
 * flags and switches back on the way out. The count of started loops and the random generator live
 * in a context service that the buttons share.
 */
#include "devtools/panel/auto_play_button.hpp"

#include <algorithm>

#include "board/rules/merge_system.hpp"
#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/signals/dev_panel_signals.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/image.hpp"
#include "meta/meta_actions_system.hpp"
#include "meta/meta_signals.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::devtools {

namespace {

using Task = db::propSO::Task;
constexpr std::uint32_t ON = 0xFFCD3C, OFF = 0xFFFFFF;  // gold base while playing

struct Loops {
    // Counts started routines, not taps: switching on while a loop still runs leaves it as it is.
    int started = 0;
    // One generator for every button, seeded once from the game's chance.
    std::optional<eng::Random> random;
};
Loops& loops() { return eng::Context::current().service<Loops>(); }

// Asked again before each completion, since completing one task can change the list. Null entries,
// completed tasks and tasks that cannot be completed yet are left out.
std::vector<const Task*> readyTasks() {
    std::vector<const Task*> ready;
    for (const auto* t : AppInfo::getCurrentTasks(AppInfo::TaskType::Task))
        if (t && !AppInfo::IsTaskCompleted(t->name) && AppInfo::getIsAbleToCompleteTask(*t)) ready.push_back(t);
    // Cheapest first; equal prices keep the list's order.
    std::vector<std::pair<std::size_t, const Task*>> indexed;
    indexed.reserve(ready.size());
    for (std::size_t i = 0; i < ready.size(); ++i) indexed.emplace_back(i, ready[i]);
    // std::sort is not stable, so the position serves as second key: prices 50, 20, 20 at
    // positions 0, 1, 2 come out as (20,1), (20,2), (50,0).
    std::sort(indexed.begin(), indexed.end(), [](const auto& a, const auto& b) {
        return std::pair(a.second->costCoins, a.first) < std::pair(b.second->costCoins, b.first);
    });
    for (std::size_t i = 0; i < ready.size(); ++i) ready[i] = indexed[i].second;
    return ready;
}

// Unlike readyTasks, this does not ask whether the order can be completed: a current order counts
// as ready until it is completed.
std::vector<const Task*> readyOrders() {
    std::vector<const Task*> ready;
    for (const auto* t : AppInfo::getCurrentTasks(AppInfo::TaskType::Order))
        if (t && !AppInfo::IsTaskCompleted(t->name)) ready.push_back(t);
    return ready;
}

// Resets the switches however the loop ends: finished, switched off, failed or destroyed.
struct LoopEnd {
    eng::Handle<AutoPlayButton> button;
    // Run from the destructor, which also runs when the coroutine frame is destroyed during a
    // wait, so no exit path needs its own call.
    std::function<void()> finish;
    ~LoopEnd() {
        // A routine still waiting when the game ends is destroyed after its world: nothing to reset.
        if (eng::Context::exists()) finish();
    }
};

}  // namespace

int AutoPlayButton::loopsStarted() { return loops().started; }

void AutoPlayButton::load(const eng::Props& props) {
    MockControl::load(props);
    // The base load must have run first, because its buttonImage takes the colour when the
    // template has no separate state image.
    if (auto* image = node().findTail("StateImage")) stateImage_ = image->component<eng::Image>();
    if (!stateImage_) stateImage_ = buttonImage;
}

void AutoPlayButton::onTap() {
    state_ = !state_;
    drawState();
    sendSwitches(state_);
    if (!state_) return;
    // Stays true after switching off until the routine really ends, so a quick second tap finds it
    // set and starts no second loop.
    if (!loopRunning_) {
        loopRunning_ = true;
        ++loops().started;
        // A free routine: the loop hides the panel this button sits on.
        eng::spawn(playLoop(this));
    }
    if (auto* view = eng::world().root().findTail(CHEATS_VIEW)) view->setActive(false);
}

void AutoPlayButton::sendSwitches(bool on) const {
    signals::SetOrdersCompleteSignal::dispatch(on);
    signals::SetAutoPlaySignal::dispatch(on);
}

void AutoPlayButton::drawState() {
    if (auto* image = stateImage_.get()) image->color = eng::Color::hex(state_ ? ON : OFF);
}

// Clears both flags together, so the next tap starts a fresh loop. The switches are sent by the
// caller, because they must be reset even when the button is gone.
void AutoPlayButton::finished() {
    state_ = false;
    loopRunning_ = false;
    drawState();
}

eng::Task<> AutoPlayButton::playLoop(eng::Handle<AutoPlayButton> self) {
    // Set up before the first wait, so a routine dropped while waiting still resets. It captures
    // the handle because the button may be gone by then.
    LoopEnd end{self, [self] {
                    std::string lastTask;
                    if (auto* b = self.get()) {
                        lastTask = b->lastFinishedTaskId_;
                        b->finished();
                    }
                    signals::SetOrdersCompleteSignal::dispatch(false);
                    signals::SetAutoPlaySignal::dispatch(false);
                    // A completion that failed between the two switches leaves the queue deaf otherwise.
                    mg::MetaActionsSystem::SetEnabled(true);
                    eng::logError("FINISHED AUTOPLAY");
                    eng::logError("LAST FINISHED TASK: {}", lastTask);
                }};
    signals::AutoPlayUpdateSignal::dispatch();
    co_await eng::delay(STEP_SECONDS);
    co_await takeChipsOutOfPocket();
    // The loop ends by itself only when both lists are empty. Each round waits at least one step,
    // even if neither pass completes anything.
    while (self && self->state_ && (!readyTasks().empty() || !readyOrders().empty())) {
        co_await completeReadyTasks(self);
        co_await eng::delay(STEP_SECONDS);
        co_await takeChipsOutOfPocket();
        co_await completeReadyOrders(self);
    }
}

eng::Task<> AutoPlayButton::completeReadyTasks(eng::Handle<AutoPlayButton> self) {
    // The list is built again after each wait, so the front is the cheapest task of that moment
    // and no pointer from an older list is used.
    for (auto ready = readyTasks(); self && self->state_ && !ready.empty(); ready = readyTasks()) {
        const Task* task = ready.front();
        // Off only around the dispatch and on again before the wait, so whatever happens during
        // the wait finds the system enabled.
        mg::MetaActionsSystem::SetEnabled(false);
        signals::CompleteTaskSignal::dispatch(task);
        self->lastFinishedTaskId_ = task->name;
        eng::logInfo("COMPLETING TASK: {}", task->name);
        mg::MetaActionsSystem::SetEnabled(true);
        co_await eng::delay(STEP_SECONDS);
        signals::AutoPlayUpdateSignal::dispatch();
    }
}

eng::Task<> AutoPlayButton::completeReadyOrders(eng::Handle<AutoPlayButton> self) {
    auto& shared = loops();
    // Takes a single number from the game's generator, on the first orders pass; later picks draw
    // from this one and do not advance the game's sequence.
    if (!shared.random) shared.random.emplace(static_cast<std::uint64_t>(eng::random().range(0, 1 << 30)));
    // Stops as soon as a task becomes ready, so playLoop can complete it before more orders go
    // out.
    for (auto orders = readyOrders(); self && self->state_ && readyTasks().empty() && !orders.empty();
         orders = readyOrders()) {
        const int count = static_cast<int>(orders.size());
        // The loop condition rules out an empty list, so count is at least 1; three orders give an
        // index from 0 to 2.
        const int r = shared.random->range(0, count - 1);
        signals::CompleteTaskSignal::dispatch(orders[static_cast<std::size_t>(r)]);
        eng::logInfo("COMPLETING ORDER: {}, RANDOM INDEX IS: {}/{}", orders[static_cast<std::size_t>(r)]->name, r,
                     count);
        co_await eng::delay(STEP_SECONDS);
        signals::AutoPlayUpdateSignal::dispatch();
    }
}

eng::Task<> AutoPlayButton::takeChipsOutOfPocket() {
    auto* gs = AppInfo::gameState();
    auto* conf = AppInfo::conf();
    if (!gs || !conf || !conf->mergeSystem) co_return;
    const auto pocket = gs->getAllChipsInPocket();
    if (pocket.empty()) co_return;
    // The number of pulls is fixed by the pocket's size at the start. A pull that gives no cell is
    // logged with blanks and the remaining pulls still run.
    for (std::size_t i = 0; i < pocket.size(); ++i) {
        const auto cell = co_await conf->mergeSystem->pullTopChipFromPocket();
        if (cell)
            eng::logInfo("POCKET -> {} x {}  = {}({})", cell->colNumber, cell->rowNumber, cell->propTypeTextID,
                         cell->propID);
        else
            eng::logInfo("POCKET -> {} x {}  = {}({})", "", "", "", "");
    }
    signals::PocketWasChangedSignal::dispatch();
}

}  // namespace quorbel::qarn::devtools
