/*
 * Puts each state change behind a check, so that repeats dispatch nothing, and keeps a
 * process-wide quit flag that the loops poll and turn into Lifecycle::quit.
 */
#include "engine/app/lifecycle.hpp"

#include <atomic>
#include <csignal>

#include "engine/app/app_signals.hpp"
#include "engine/scene/world.hpp"

namespace eng {
namespace {

std::atomic<bool> quitAsked{false};

// Only stores the flag: listeners must not run inside a signal handler, so the loop dispatches
// later.
extern "C" void onTerminate(int) { quitAsked.store(true); }

}  // namespace

void Lifecycle::setFocus(bool focused) {
    if (focused_ == focused || quitting_) return;
    // Set before the dispatch, so a listener reads the new state.
    focused_ = focused;
    World::guarded("focus", [&] { ApplicationFocusSignal::dispatch(focused); });
}

void Lifecycle::pause() {
    if (paused_ || quitting_) return;
    paused_ = true;
    World::guarded("pause", [] { ApplicationPauseSignal::dispatch(true); });
}

void Lifecycle::resume() {
    if (!paused_ || quitting_) return;
    paused_ = false;
    World::guarded("resume", [] { ApplicationPauseSignal::dispatch(false); });
}

void Lifecycle::quit() {
    if (quitting_) return;
    setFocus(false);
    pause();
    // Set after the two calls above, which return early once it is true.
    quitting_ = true;
    World::guarded("quit", [] { ApplicationQuitSignal::dispatch(); });
}

void requestQuitFromAnywhere() { quitAsked.store(true); }
bool quitRequestedFromAnywhere() { return quitAsked.load(); }
void resetQuitRequest() { quitAsked.store(false); }

void watchTermination() {
    std::signal(SIGINT, onTerminate);
    std::signal(SIGTERM, onTerminate);
}

}  // namespace eng
