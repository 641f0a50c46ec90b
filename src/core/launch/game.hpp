#pragma once
// The composition root: everything the game is made of, put together in one place for the
// window loop and the harness alike. checkContent() proves the content can start a game
// without touching the data folder; start() opens preferences, texts and the stand-ins and
// shows the first scene; frame() runs one frame.

#include <string>
#include <string_view>

#include "core/launch/launch.hpp"

namespace quorbel::qarn::app {

class Game {
public:
    static constexpr std::string_view firstScene = "title";

    Game(Folders folders, Options options);

    /// Registers every component type by name (once per process is enough; repeats are harmless).
    static void registerComponents();
    /// An error line naming file and key when the content can't start a game, else "".
    std::string checkContent();
    void start();
    /// Input, update, drawing when `draw`, end of frame, then pending preferences.
    void frame(double seconds, bool draw);

    /// The lifecycle as the window reports it: minimised, restored, closed.
    void focus(bool focused);
    void pause();
    void resume();
    void close();
    bool closed() const { return closed_; }
    /// The device asked for a fresh start: the caller runs the program again once closed.
    bool restartRequested() const { return restartRequested_; }

    const Folders& folders() const { return folders_; }
    const Options& options() const { return options_; }

private:
    void chooseLanguage();

    Folders folders_;
    Options options_;
    bool focused_ = true;
    bool paused_ = false;
    bool closed_ = false;
    bool restartRequested_ = false;
};

}  // namespace quorbel::qarn::app
