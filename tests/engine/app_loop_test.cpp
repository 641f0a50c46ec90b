/*
 * Checks how the application moves through focus, pause and quit, and how its two loops run
 * frames. Lifecycle turns calls into signals, one for each real change; the headless loop steps a
 * fixed sixtieth of a second, while the window loop takes its input from the SDL event queue. A
 * log of the signals gives the order to compare. The signals, the event queue and the process's
 * signal handlers are global, so what one test leaves there can reach the next.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <csignal>
#include <string>
#include <vector>

#include "engine/app/app_signals.hpp"
#include "engine/app/application.hpp"
#include "engine/app/frame_step.hpp"
#include "engine/app/headless_loop.hpp"
#include "engine/input/fingers.hpp"
#include "engine/input/input.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/screen.hpp"
#include "support/engine_fixture.hpp"

namespace {

using test::EngineTest;

/// Records the application signals in the order they come.
struct LifeLog {
    // Declared first, so it exists before a handler can append to it and is destroyed after the
    // connections. The handlers capture this, so a log has to stay where it was made.
    std::vector<std::string> seen;
    eng::Connection focus =
        eng::ApplicationFocusSignal::connect([this](bool on) { seen.emplace_back(on ? "focus" : "blur"); });
    eng::Connection pause =
        eng::ApplicationPauseSignal::connect([this](bool on) { seen.emplace_back(on ? "pause" : "resume"); });
    eng::Connection quit = eng::ApplicationQuitSignal::connect([this] { seen.emplace_back("quit"); });
};

class Counter : public eng::Component {
public:
    int updates = 0;
    void onUpdate(float) override { ++updates; }
};

TEST_F(EngineTest, LifecycleNeverResumesWithoutPauseAndQuitsAfterBlurAndPause) {
    LifeLog log;
    eng::Lifecycle life;
    life.resume();  // nothing to resume
    life.pause();
    life.pause();
    life.resume();
    life.resume();
    // From the running, focused state, quit() sends the blur and the pause still owed before the
    // quit itself.
    life.quit();
    life.quit();
    life.resume();  // nothing after quitting
    EXPECT_EQ(log.seen, (std::vector<std::string>{"pause", "resume", "blur", "pause", "quit"}));

    LifeLog again;
    eng::Lifecycle minimised;
    minimised.setFocus(false);
    minimised.pause();
    minimised.quit();  // already blurred and paused: only the quit
    EXPECT_EQ(again.seen, (std::vector<std::string>{"blur", "pause", "quit"}));
}

TEST_F(EngineTest, HeadlessLoopRunsFixedFramesSkipsThemWhilePausedAndStopsOnTerminate) {
    eng::HeadlessLoop loop({360, 640});
    EXPECT_EQ(eng::renderer().outputSize(), glm::ivec2(360, 640));
    EXPECT_EQ(eng::screen().size(), glm::vec2(360, 640));
    auto& counter = root().createChild("counter").addComponent<Counter>();

    loop.frames(60);
    EXPECT_EQ(counter.updates, 60);
    EXPECT_NEAR(ctx.clock.time(), 1.0, 1e-9);
    loop.lifecycle().pause();
    loop.frames(10);
    EXPECT_EQ(counter.updates, 60);
    loop.lifecycle().resume();
    // The limit is in seconds: 30 frames get from 60 to 90 updates, well within 10 s. The next
    // call's condition is never met and it gives up after 0.5 s, another 30 frames, hence 120.
    EXPECT_TRUE(loop.runUntil([&] { return counter.updates == 90; }, 10));
    EXPECT_FALSE(loop.runUntil([] { return false; }, 0.5));
    EXPECT_EQ(counter.updates, 120);

    LifeLog log;
    // The handlers have to be in place before raise(), because SIGTERM ends the process by
    // default. The signal leaves a request behind, which the loop acts on in its next frames.
    eng::watchTermination();
    std::raise(SIGTERM);
    loop.frames(5);
    EXPECT_TRUE(loop.finished());
    EXPECT_EQ(log.seen, (std::vector<std::string>{"blur", "pause", "quit"}));
    // The request and the handlers belong to the whole process, so they are put back for the tests
    // that follow.
    eng::resetQuitRequest();
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

// SDL copies the event into its queue, so a local is enough. The members of SDL_Event share
// storage, so the window field is filled in only for window events.
void push(Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_WINDOWEVENT) e.window.event = windowEvent;
    SDL_PushEvent(&e);
}

// x and y are window coordinates, with y counted down from the top.
void pushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

TEST_F(EngineTest, WindowLoopMapsMinimiseRestoreAndCloseAndFeedsTheMouse) {
    eng::Application app({{540, 960}, "test", "icon", 240});
    app.open();  // the dummy video driver in tests
    EXPECT_EQ(eng::screen().size(), glm::vec2(eng::renderer().outputSize()));
    LifeLog log;
    std::vector<glm::vec2> taps;
    auto tapped = eng::FingerTapSignal::connect([&](const eng::Finger& f) { taps.push_back(f.screen); });

    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);  // a second restore resumes nothing
    pushMouse(SDL_MOUSEBUTTONDOWN, 100, 300);
    pushMouse(SDL_MOUSEBUTTONUP, 100, 300);
    std::vector<int> keys;
    std::vector<float> wheel;
    auto keyed = eng::KeyDownSignal::connect([&](int key) { keys.push_back(key); });
    auto wheeled = eng::WheelSignal::connect([&](glm::vec2, float amount) { wheel.push_back(amount); });
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_c;
    SDL_PushEvent(&key);
    SDL_Event turn{};
    turn.type = SDL_MOUSEWHEEL;
    // The whole-number y field stays 0, so the 1.5 expected below can only come from preciseY.
    turn.wheel.preciseY = 1.5f;
    SDL_PushEvent(&turn);
    // Close once the tap has been through a frame.
    auto& closer = root().createChild("closer");
    // Closes through the event queue, the way a real window would. The pointer has no initial
    // value and is filled in right after addComponent(), before an update can read it.
    struct CloseOnTap : eng::Component {
        std::vector<glm::vec2>* taps;
        void onUpdate(float) override {
            if (!taps->empty()) push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE);
        }
    };
    closer.addComponent<CloseOnTap>().taps = &taps;
    int framesRun = 0;
    app.run([&](double seconds) {
        ++framesRun;
        eng::runFrame(seconds, true);
    });

    // Minimising sends blur and pause, but restoring sends only resume. Focus has not come back by
    // the time of the close, so quitting adds a pause and no second blur.
    EXPECT_EQ(log.seen, (std::vector<std::string>{"blur", "pause", "resume", "pause", "quit"}));
    EXPECT_GE(framesRun, 1);
    EXPECT_EQ(keys, (std::vector<int>{SDLK_c}));
    EXPECT_EQ(wheel, (std::vector<float>{1.5f}));
    ASSERT_EQ(taps.size(), 1u);
    // The height is read from the screen instead of being assumed; at 960 the tap would lie at y =
    // 660.
    EXPECT_EQ(taps[0], glm::vec2(100, eng::screen().size().y - 300));  // screen y is up
}

}  // namespace
