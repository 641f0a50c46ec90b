#pragma once
// The composition root: everything the game is made of, put together in one place for the
// window loop and the harness alike. checkContent() proves the content can start a game
// without touching the data folder; start() opens preferences, texts and the stand-ins, loads
// the configuration, makes every system and enables the hub, then shows the loading screen.
// frame() runs one frame. pause(), resume() and close() go through the application lifecycle,
// so the game hears a pause before every resume and a pause before it quits.

#include <memory>
#include <string>
#include <string_view>

#include "core/launch/launch.hpp"
#include "engine/app/lifecycle.hpp"

namespace quorbel::qarn::app {

class Game {
public:
    static constexpr std::string_view firstScene = "loading";

    Game(Folders folders, Options options);
    ~Game();

    /// Registers every component type by name (once per process is enough; repeats are harmless).
    static void registerComponents();
    /// An error line naming file and key when the content can't start a game, else "".
    std::string checkContent();
    void start();
    /// Input, update, drawing when `draw`, end of frame, then pending preferences.
    void frame(double seconds, bool draw);

    /// The lifecycle as the window reports it: focus, minimised, restored, closed.
    void focus(bool focused);
    void pause();
    void resume();
    void close();
    bool closed() const { return lifecycle_.quitting(); }
    /// The device asked for a fresh start: the caller runs the program again once closed.
    bool restartRequested() const { return restartRequested_; }
    eng::Lifecycle& lifecycle() { return lifecycle_; }

    const Folders& folders() const { return folders_; }
    const Options& options() const { return options_; }

private:
    struct Systems;
    void makeSystems();

    Folders folders_;
    Options options_;
    eng::Lifecycle lifecycle_;
    bool restartRequested_ = false;
    std::unique_ptr<Systems> systems_;
};

}  // namespace quorbel::qarn::app
