#pragma once
// The game's focus, pause and quit state, shared by the window loop and the headless loop.
// It dispatches the application signals only on real changes, so a resume never comes
// without a pause and quitting (close button, SIGINT, SIGTERM) loses focus and pauses first.
// Listeners that throw are logged; the change still happens.

namespace eng {

class Lifecycle {
public:
    bool focused() const { return focused_; }
    bool paused() const { return paused_; }
    bool quitting() const { return quitting_; }

    void setFocus(bool focused);
    void pause();
    void resume();
    /// Focus loss, pause, then quit; later calls do nothing.
    void quit();

private:
    bool focused_ = true;
    bool paused_ = false;
    bool quitting_ = false;
};

/// Asks the running loop to quit at its next frame, from a signal handler or another thread.
void requestQuitFromAnywhere();
/// True once requestQuitFromAnywhere ran (or SIGINT/SIGTERM arrived after watchTermination).
bool quitRequestedFromAnywhere();
/// Turns SIGINT and SIGTERM into requestQuitFromAnywhere.
void watchTermination();
/// Clears the request (a new loop in the same process).
void resetQuitRequest();

}  // namespace eng
