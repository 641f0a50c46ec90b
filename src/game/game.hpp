#pragma once
// The composition root: everything the game is made of, put together in one place for the
// window loop and the harness alike. checkContent() proves the content can start a game
// without touching the data folder; start() opens preferences, texts and the stand-ins, loads
// the configuration, makes every system and enables the hub, then shows the loading screen.
// The loop that owns the lifecycle runs the frames; the game hears its pause, resume and quit.

#include <memory>
#include <string>
#include <string_view>

#include "game/launch.hpp"

namespace eng {
class Lifecycle;
}

namespace quorbel::qarn::app {

class Game {
public:
    static constexpr std::string_view firstScene = "loading";
    /// With --dev the game scene gets the developer panel and the task tree from this template.
    static constexpr std::string_view devToolsTemplate = "devtools/dev_tools";
    static constexpr std::string_view devToolsName = "DevTools";

    Game(Folders folders, Options options);
    ~Game();

    /// Registers every component type by name (once per process is enough; repeats are harmless).
    static void registerComponents();
    /// An error line naming file and key when the content can't start a game, else "".
    std::string checkContent();
    /// `lifecycle` is the running loop's: the device's restart closes the game through it.
    void start(eng::Lifecycle& lifecycle);

    const Folders& folders() const { return folders_; }
    const Options& options() const { return options_; }
    /// The device asked for a fresh start: the caller runs the program again once closed.
    bool restartRequested() const { return restartRequested_; }

private:
    struct Systems;
    void makeSystems();
    static void addDeveloperTools();

    Folders folders_;
    Options options_;
    bool restartRequested_ = false;
    std::unique_ptr<Systems> systems_;
};

}  // namespace quorbel::qarn::app
