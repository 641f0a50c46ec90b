/*
 * Derives wall time and game time from one object. Each frame adds its seconds to the unscaled
 * time and its scaled seconds to the game time; Manual wall time moves along with the unscaled
 * seconds, while Real wall time is the system clock plus a skew.
 */
#include "engine/core/clock.hpp"

#include <ctime>

#include "engine/core/context.hpp"

namespace eng {

Clock::Clock() = default;

void Clock::useManual(WallTime start, int utcOffsetSeconds) {
    mode_ = Mode::Manual;
    manualNow_ = start;
    manualOffset_ = utcOffsetSeconds;
    manualOffsetSet_ = true;
}

Clock::WallTime Clock::now() const {
    if (mode_ == Mode::Manual) return manualNow_;
    return std::chrono::time_point_cast<WallTime::duration>(std::chrono::system_clock::now() + realSkew_);
}

std::int64_t Clock::nowMillis() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(now().time_since_epoch()).count();
}

int Clock::utcOffsetSecondsAt(WallTime at) const {
    if (mode_ == Mode::Manual || manualOffsetSet_)
        return zoneChange_ && at >= zoneChange_->at ? zoneChange_->offset : manualOffset_;
    const std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int>(local.tm_gmtoff);
}

Clock::WallTime Clock::fromLocal(WallTime local) const {
    // Two rounds settle on the offset in force at the instant itself, also just after a change.
    const auto guess = local - std::chrono::seconds(utcOffsetSecondsAt(local));
    // Say the offset goes from -5 h to -4 h at 07:00 UTC. Local 03:30 is first guessed as 08:30
    // with -5 h; the offset there is -4 h, which gives the right 07:30.
    return local - std::chrono::seconds(utcOffsetSecondsAt(guess));
}

void Clock::advanceFrame(double seconds) {
    // A negative step counts as a frame of no length, so game time can't run backwards.
    if (seconds < 0) seconds = 0;
    ++frames_;
    unscaledDelta_ = static_cast<float>(seconds);
    delta_ = static_cast<float>(seconds * timeScale_);
    unscaledTime_ += seconds;
    time_ += seconds * timeScale_;
    if (mode_ == Mode::Manual)
        manualNow_ += std::chrono::duration_cast<WallTime::duration>(std::chrono::duration<double>(seconds));
}

void Clock::skip(std::chrono::milliseconds amount) {
    if (mode_ == Mode::Manual)
        manualNow_ += amount;
    else
        realSkew_ += amount;
}

}  // namespace eng
