#pragma once
// The frame loop without a window, for tests and the harness: frames of 1/60 s of game time
// (or longer ones when asked), run as fast as the machine allows, drawn only when a picture is asked for. It
// draws in software at the given size, and the interface's screen has that size too. While
// paused no frame runs, as with a minimised window. A benchmark may ask for every frame to be
// drawn and timed.

#include <filesystem>
#include <functional>

#include <glm/ext/vector_int2.hpp>

#include "engine/app/lifecycle.hpp"

namespace eng {

class HeadlessLoop {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    /// Wall-clock milliseconds of one frame: the update (input, world, end of frame) and the
    /// drawing; and the same in the processor time of the game's thread, which leaves out the
    /// waits for a processor on a busy machine.
    struct FrameTimes {
        double update = 0, draw = 0;
        double updateComputed = 0, drawComputed = 0;
    };

    explicit HeadlessLoop(glm::ivec2 size = {540, 960});

    void frame();
    /// One frame of `seconds` of game time, as a slower device runs it (the window allows up to
    /// a quarter of a second); drawn only when timed.
    void frame(double seconds);
    void frames(int count);
    /// Runs frames until `done` holds (checked after each) or `seconds` of game time passed;
    /// true if it held. Stops early once quitting.
    bool runUntil(const std::function<bool()>& done, double seconds);
    /// Draws the world as it is and saves it as a PNG.
    bool shot(const std::filesystem::path& file);
    /// From now on every frame is drawn too, and `sample` hears what it cost; an empty function
    /// ends that.
    void timeFrames(std::function<void(const FrameTimes&)> sample) { sample_ = std::move(sample); }
    /// Draws every frame as a window does (and not only for a screenshot), so that what the
    /// frames leave in the output is what a player would see.
    void drawEveryFrame(bool on) { drawing_ = on; }

    Lifecycle& lifecycle() { return lifecycle_; }
    /// Quit through the lifecycle, as the window's close button does.
    void close() { lifecycle_.quit(); }
    /// Quit, by close() or by a SIGINT/SIGTERM noticed at a frame.
    bool finished() const { return lifecycle_.quitting(); }

private:
    void timedFrame(double seconds);

    Lifecycle lifecycle_;
    std::function<void(const FrameTimes&)> sample_;
    bool drawing_ = false;
};

}  // namespace eng
