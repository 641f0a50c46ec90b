/*
 * Steps the game without a window and without waiting between frames. Each way of running frames
 * ends in frame(seconds), which polls for a quit request, does nothing while paused, and otherwise
 * picks the plain step or the timed one.
 */
#include "engine/app/headless_loop.hpp"

#include <time.h>

#include <chrono>
#include <cmath>

#include "engine/app/frame_step.hpp"
#include "engine/input/input.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/screen.hpp"

namespace eng {

HeadlessLoop::HeadlessLoop(glm::ivec2 size) {
    useHeadlessRenderer(size);
    screen().setSize(glm::vec2(size));
}

void HeadlessLoop::frame() { frame(kFrameSeconds); }

void HeadlessLoop::frame(double seconds) {
    if (quitRequestedFromAnywhere()) lifecycle_.quit();
    // Quitting pauses first, so this also stops the frame in which a quit request is noticed.
    if (lifecycle_.paused()) return;
    if (sample_)
        timedFrame(seconds);
    else
        runFrame(seconds, drawing_);
}

namespace {

double threadMillis() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

// Repeats runFrame's steps with clocks read between them, so a change to the order there is needed
// here too.
void HeadlessLoop::timedFrame(double seconds) {
    using Steady = std::chrono::steady_clock;
    auto millis = [](Steady::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    const auto t0 = Steady::now();
    const double c0 = threadMillis();
    World::guarded("input", [] { input().frame(); });
    world().update(seconds);
    const auto t1 = Steady::now();
    const double c1 = threadMillis();
    World::guarded("draw", [] { renderer().renderFrame(); });
    const auto t2 = Steady::now();
    const double c2 = threadMillis();
    world().endFrame();
    const auto t3 = Steady::now();
    const double c3 = threadMillis();
    // The end of the frame counts as update: 3 ms before drawing and 1 ms after it give 4.
    sample_({millis(t1 - t0) + millis(t3 - t2), millis(t2 - t1), (c1 - c0) + (c3 - c2), c2 - c1});
}

void HeadlessLoop::frames(int count) {
    for (int i = 0; i < count && !lifecycle_.quitting(); ++i) frame();
}

bool HeadlessLoop::runUntil(const std::function<bool()>& done, double seconds) {
    // Rounded to whole frames: 0.5 s gives 30, while 0.005 s gives 0 and `done` is not called.
    const long limit = std::lround(seconds / kFrameSeconds);
    for (long i = 0; i < limit && !lifecycle_.quitting(); ++i) {
        frame();
        if (done()) return true;
    }
    return false;
}

bool HeadlessLoop::shot(const std::filesystem::path& file) { return renderer().saveScreenshot(file); }

}  // namespace eng
