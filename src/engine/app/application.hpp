#pragma once
// The game's window and its frame loop. open() makes a resizable window (the asked size, shrunk
// to fit the screen, with the content's icon if there is one) drawn by the GPU when there is
// one. run() then pumps window events into Input (pointer, keys, text, wheel), runs frames
// at the target rate until quit, and maps the window's life onto the Lifecycle: minimised is
// paused, restored is resumed; closing, SIGINT and SIGTERM lose focus, pause, then quit.
// While paused no frame runs. The first frame after a pause or a stall counts at most 0.25 s.

#include <functional>
#include <string>

#include <glm/ext/vector_int2.hpp>
#include <glm/vec2.hpp>

#include "engine/app/lifecycle.hpp"

struct SDL_Window;
union SDL_Event;

namespace eng {

struct WindowOptions {
    glm::ivec2 size{540, 960};
    std::string title = "Qarn";
    /// A sprite name under the content root for the window icon; skipped if absent.
    std::string icon = "icon";
    double frameRate = 60;
};

class Application {
public:
    explicit Application(WindowOptions options = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Opens the window; throws std::runtime_error with one clear line when there is no display.
    void open();
    /// Runs frames until the game quits. Each frame is `frame(seconds)` when given (a game that
    /// adds work around the engine's frame), else runFrame(seconds, true).
    void run(const std::function<void(double seconds)>& frame = {});
    /// Ends the loop as the close button does.
    void quit() { lifecycle_.quit(); }

    void setFrameRate(double fps) { options_.frameRate = fps > 0 ? fps : 60; }
    double frameRate() const { return options_.frameRate; }
    Lifecycle& lifecycle() { return lifecycle_; }
    SDL_Window* window() const { return window_; }

private:
    void pumpEvents(bool wait);
    void handle(const SDL_Event& e);
    void handleWindowEvent(const SDL_Event& e);
    void syncScreenSize();
    void setIcon();
    glm::vec2 toOutput(int x, int y) const;

    WindowOptions options_;
    Lifecycle lifecycle_;
    SDL_Window* window_ = nullptr;
    bool minimised_ = false;
    bool mouseDown_ = false;
    bool textInput_ = false;
    bool resetTiming_ = true;
};

}  // namespace eng
