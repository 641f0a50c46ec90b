#pragma once
// The application's lifecycle as the game hears it: focus, pause and resume, and quit. A
// caller may rely on this: a resume is only ever sent after a pause, a repeated pause or
// resume is dropped, and closing sends focus loss, then pause, then quit, in that order, once.
// The window loop and the test harness drive it; the game listens to the signals.

#include "engine/signals/signal.hpp"

namespace eng {

/// True when the application gained the focus, false when it lost it.
struct ApplicationFocusSignal : Signal<ApplicationFocusSignal, bool> {};
/// True when paused (minimised, closing), false when resumed.
struct ApplicationPauseSignal : Signal<ApplicationPauseSignal, bool> {};
/// The application is about to quit; the frame loop ends after this frame.
struct ApplicationQuitSignal : Signal<ApplicationQuitSignal> {};

class Application {
public:
    void focus(bool focused);
    void pause();
    void resume();
    /// The close button, SIGINT or SIGTERM: focus loss, pause, quit.
    void close();

    bool focused() const { return focused_; }
    bool paused() const { return paused_; }
    bool quitting() const { return quitting_; }

    /// Asks for a fresh start once this run has closed (the device's restart).
    void requestRestart() { restart_ = true; }
    bool restartRequested() const { return restart_; }

private:
    bool focused_ = true;
    bool paused_ = false;
    bool quitting_ = false;
    bool restart_ = false;
};

Application& application();  // the current context's application

}  // namespace eng
