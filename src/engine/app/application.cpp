#include "engine/app/application.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "engine/app/frame_step.hpp"
#include "engine/assets/assets.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sdl_renderer.hpp"
#include "engine/ui/screen.hpp"

namespace eng {
namespace {

using Steady = std::chrono::steady_clock;
constexpr double kLongestFrame = 0.25;

/// The asked size, shrunk (keeping its shape) to fit the display's usable area.
glm::ivec2 fitToDisplay(glm::ivec2 asked) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return asked;
    const double room = 0.95;  // leave the title bar and a margin
    const double k = std::min({1.0, usable.w * room / asked.x, usable.h * room / asked.y});
    return {std::max(1, static_cast<int>(asked.x * k)), std::max(1, static_cast<int>(asked.y * k))};
}

}  // namespace

Application::Application(WindowOptions options) : options_(std::move(options)) {}

Application::~Application() {
    // The renderer draws into the window: close it first (its textures then free nothing).
    if (window_) {
        if (Context::exists()) useHeadlessRenderer({1, 1});
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void Application::open() {
    // Mesa's processor GL hands a frame to a thread per core, which costs more than our few small changed parts.
    setenv("LP_NUM_THREADS", "0", 0);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // ours turn SIGINT and SIGTERM into a quit
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(fmt::format("cannot open a window (no display?): {}", SDL_GetError()));
    // Without a display SDL may settle for a driver that shows nothing; unless that was asked
    // for, it is no display at all.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(asked && *asked))
        throw std::runtime_error(fmt::format("cannot open a window: no display (only SDL's '{}' driver)", driver));
    const glm::ivec2 size = fitToDisplay(options_.size);
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) throw std::runtime_error(fmt::format("cannot open a window: {}", SDL_GetError()));
    useWindowRenderer(window_);
    setIcon();
    syncScreenSize();
    watchTermination();
    logInfo("window {}x{}", size.x, size.y);
}

void Application::setIcon() {
    for (const char* ext : {".svg", ".png"}) {
        const auto file = assets().resolve(options_.icon + ext);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        SDL_Surface* icon = nullptr;
        if (std::string_view(ext) == ".svg") {
            SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
            icon = rw ? IMG_LoadSizedSVG_RW(rw, 64, 64) : nullptr;
            if (rw) SDL_RWclose(rw);
        } else {
            icon = IMG_Load(file.string().c_str());
        }
        if (icon) {
            SDL_SetWindowIcon(window_, icon);
            SDL_FreeSurface(icon);
        }
        return;
    }
}

void Application::syncScreenSize() { screen().setSize(glm::vec2(renderer().outputSize())); }

glm::vec2 Application::toOutput(int x, int y) const {
    // Window points to drawn pixels (they differ on high-density displays).
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const glm::ivec2 out = renderer().outputSize();
    return {x * static_cast<float>(out.x) / std::max(1, ww), y * static_cast<float>(out.y) / std::max(1, wh)};
}

void Application::run(const std::function<void(double seconds)>& frame) {
    if (!window_) open();
    // Said again once the game's log is open: what draws the window decides what a frame costs.
    if (auto* sdl = dynamic_cast<SdlRenderer*>(&renderer()))
        logInfo("drawn by the renderer: {}{}", sdl->driverName(),
                sdl->copiesChangedParts() ? ", each frame's changed parts sent to the window" : "");
    auto last = Steady::now();
    auto next = last;
    while (!lifecycle_.quitting()) {
        if (quitRequestedFromAnywhere()) lifecycle_.quit();
        pumpEvents(lifecycle_.paused());
        if (lifecycle_.quitting()) break;
        if (lifecycle_.paused()) {
            resetTiming_ = true;
            continue;
        }
        const bool wantsText = input().wantsText();
        if (wantsText != textInput_) {
            textInput_ = wantsText;
            wantsText ? SDL_StartTextInput() : SDL_StopTextInput();
        }
        const auto now = Steady::now();
        if (resetTiming_) {
            last = now - std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(1 / frameRate()));
            next = now;
            resetTiming_ = false;
        }
        const double dt = std::min(kLongestFrame, std::chrono::duration<double>(now - last).count());
        last = now;
        if (frame)
            frame(dt);
        else
            runFrame(dt, true);

        const auto period =
            std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(1 / frameRate()));
        next += period;
        const auto after = Steady::now();
        if (next < after - period) next = after;  // fell behind: don't race to catch up
        std::this_thread::sleep_until(next);
    }
}

void Application::pumpEvents(bool wait) {
    SDL_Event e;
    if (wait) {
        // Paused: sleep until something happens (a restore, a close), checking signals meanwhile.
        if (SDL_WaitEventTimeout(&e, 100)) handle(e);
    }
    while (SDL_PollEvent(&e)) handle(e);
}

void Application::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            lifecycle_.quit();
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(e);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            input().handle(PointerEvent{PointerEvent::Kind::Down, 0, toOutput(e.button.x, e.button.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            input().handle(PointerEvent{PointerEvent::Kind::Up, 0, toOutput(e.button.x, e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            // A finger exists only while pressed; hovering is not a touch.
            if (mouseDown_) input().handle(PointerEvent{PointerEvent::Kind::Move, 0, toOutput(e.motion.x, e.motion.y)});
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            const float amount = e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f);
            input().handle(PointerEvent{PointerEvent::Kind::Wheel, 0, toOutput(x, y), amount});
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            input().handle(KeyEvent{e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0});
            break;
        case SDL_TEXTINPUT:
            input().handleText(e.text.text);
            break;
        default:
            break;
    }
}

void Application::handleWindowEvent(const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            syncScreenSize();
            renderer().invalidate();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // What the display showed of the window is gone: the next frame shows all of it.
            renderer().invalidate();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            lifecycle_.setFocus(false);
            lifecycle_.pause();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            renderer().invalidate();
            if (minimised_) {
                minimised_ = false;
                lifecycle_.resume();
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (mouseDown_) {
                mouseDown_ = false;
                input().handle(PointerEvent{PointerEvent::Kind::Cancel, 0, {}});
            }
            lifecycle_.setFocus(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            lifecycle_.setFocus(true);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            lifecycle_.quit();
            break;
        default:
            break;
    }
}

}  // namespace eng
