#pragma once
// The game's window on a desktop: opened shrunk to fit the screen and resizable, drawn into
// by the engine's renderer. pumpEvents() hands the mouse (as finger 0), wheel, keys and text
// to the engine's input, and maps the window to the lifecycle: minimising pauses, restoring
// resumes, focus follows the window, and closing it (or SIGINT, SIGTERM) closes the game.

#include <glm/ext/vector_int2.hpp>

#include <functional>
#include <memory>
#include <string>
#include <variant>

struct SDL_Window;

namespace quorbel::qarn::platform {

/// What the window tells its owner about its life.
struct WindowEvents {
    std::function<void(bool focused)> focus;
    std::function<void()> pause, resume, close;
};

class DesktopWindow {
public:
    /// The window, or one line saying why there is none (no display).
    static std::variant<std::unique_ptr<DesktopWindow>, std::string> open(glm::ivec2 size, const std::string& title);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    void pumpEvents(const WindowEvents& events);
    /// Sleeps what is left of a frame of `seconds` since the last call; returns the time the
    /// frame really took.
    double pace(double seconds);

private:
    explicit DesktopWindow(SDL_Window* window);
    void resized();

    SDL_Window* window_;
    unsigned long long lastTick_ = 0;
    bool textInput_ = false;
};

}  // namespace quorbel::qarn::platform
