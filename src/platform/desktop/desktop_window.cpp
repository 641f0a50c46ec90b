/*
 * Opens the game's SDL window, turns SDL's event queue into engine input and lifecycle callbacks,
 * and paces the frames. open() starts SDL and is the way to an instance, since the constructor is
 * private; the object then owns both the window and SDL's shutdown. The window's size reaches the
 * engine through resized(), once at opening and again at each size change. The constructor sets
 * the tick that pace() measures from, so the first frame counts from the window's creation.
 */
#include "platform/desktop/desktop_window.hpp"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/render/sdl_renderer.hpp"
#include "engine/ui/screen.hpp"

namespace quorbel::qarn::platform {

std::variant<std::unique_ptr<DesktopWindow>, std::string> DesktopWindow::open(glm::ivec2 size,
                                                                              const std::string& title) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fmt::format("no display: {}", SDL_GetError());
    // Without a display SDL may settle for a driver that shows nothing; unless that was asked
    // for, it is no display at all.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // An empty SDL_VIDEODRIVER counts as not asked for. With SDL_VIDEODRIVER=dummy this test lets
    // the run go on without a visible window.
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(asked && *asked)) {
        SDL_Quit();
        return fmt::format("no display (only SDL's '{}' video driver is available; is DISPLAY set?)", driver);
    }
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // Shrink to fit, keeping the portrait shape.
        const float fit = std::min({1.f, usable.w / float(size.x), (usable.h - 40) / float(size.y)});
        // One factor scales both sides, and the 1 in the list stops a small window from growing. A
        // 1000x2000 request on a usable 1920x1040 gives min(1, 1.92, 1000/2000) = 0.5, so
        // 500x1000. With 40 or fewer usable rows the factor is not positive and the size stays as
        // asked.
        if (fit > 0) size = {std::max(64, int(size.x * fit)), std::max(64, int(size.y * fit))};
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!window) {
        // Copied before SDL_Quit, because SDL_GetError returns a pointer into SDL's own storage.
        std::string why = SDL_GetError();
        SDL_Quit();
        return fmt::format("no display: {}", why);
    }
    eng::useWindowRenderer(window);
    // make_unique cannot reach the private constructor. From here on the destructor does the
    // cleanup, so later steps need no SDL_Quit of their own.
    auto w = std::unique_ptr<DesktopWindow>(new DesktopWindow(window));
    w->resized();
    // Brings SDL in line with textInput_, which starts false; pumpEvents() calls SDL only when the
    // wish changes, so input left on here would stay on.
    SDL_StopTextInput();
    return w;
}

DesktopWindow::DesktopWindow(SDL_Window* window) : window_(window), lastTick_(SDL_GetPerformanceCounter()) {}

DesktopWindow::~DesktopWindow() {
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

void DesktopWindow::resized() {
    int w = 0, h = 0;
    // This is the size in window coordinates, the units of SDL's mouse events, not in drawable
    // pixels.
    SDL_GetWindowSize(window_, &w, &h);
    eng::screen().setSize({float(w), float(h)});
}

void DesktopWindow::pumpEvents(const WindowEvents& events) {
    auto& input = eng::input();
    SDL_Event e;
    // Empties the whole queue each call. The callbacks run inside this loop and are not tested
    // first, so the owner must set all four: calling an empty std::function throws.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                events.close();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                        events.pause();
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        events.resume();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        events.focus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        events.focus(false);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        resized();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    input.handle(eng::PointerEvent{
                        e.type == SDL_MOUSEBUTTONDOWN ? eng::PointerEvent::Kind::Down : eng::PointerEvent::Kind::Up,
                        0,
                        {float(e.button.x), float(e.button.y)}});
                break;
            case SDL_MOUSEMOTION:
                input.handle(
                    eng::PointerEvent{eng::PointerEvent::Kind::Move, 0, {float(e.motion.x), float(e.motion.y)}});
                break;
            case SDL_MOUSEWHEEL: {
                // The position is asked for separately so that the wheel event carries the
                // cursor's place; preciseY keeps the fractions of smooth scrolling.
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                input.handle(
                    eng::PointerEvent{eng::PointerEvent::Kind::Wheel, 0, {float(x), float(y)}, e.wheel.preciseY});
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                input.handle(eng::KeyEvent{int(e.key.keysym.sym), e.type == SDL_KEYDOWN, e.key.repeat != 0});
                break;
            case SDL_TEXTINPUT:
                input.handleText(e.text.text);
                break;
            default:
                break;
        }
    }
    // Read once the queue is drained, so events handled above can already have changed the answer.
    const bool wants = input.wantsText();
    if (wants != textInput_) {
        textInput_ = wants;
        wants ? SDL_StartTextInput() : SDL_StopTextInput();
    }
}

double DesktopWindow::pace(double seconds) {
    const double frequency = double(SDL_GetPerformanceFrequency());
    auto elapsed = [&] { return double(SDL_GetPerformanceCounter() - lastTick_) / frequency; };
    // The delay is cut to whole milliseconds: with a 16.6 ms frame and 5 ms used, 11.6 ms are left
    // and the sleep is 11. A remainder of 1 ms or less is not slept.
    if (const double left = seconds - elapsed(); left > 0.001) SDL_Delay(Uint32(left * 1000));
    const double took = elapsed();
    lastTick_ = SDL_GetPerformanceCounter();
    return std::min(took, 0.25);  // a stall (a debugger, a dragged window) is one long frame, not many
}

}  // namespace quorbel::qarn::platform
