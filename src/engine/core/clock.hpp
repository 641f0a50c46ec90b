#pragma once
// The one clock of the game. It gives wall time (UTC, with the device's zone offset), game
// time (scaled by the time scale) and the frame's delta. In Real mode wall time follows the
// system clock; in Manual mode (tests, the harness) it starts where it is told and moves only
// with frames and skips, so the same script gives the same save. SQLite's 'now' reads it too.

#include <chrono>
#include <cstdint>
#include <optional>

namespace eng {

class Clock {
public:
    enum class Mode { Real, Manual };
    using WallTime = std::chrono::system_clock::time_point;

    Clock();

    Mode mode() const { return mode_; }
    /// Switches to Manual mode with wall time `start` and zone offset `utcOffsetSeconds`.
    void useManual(WallTime start, int utcOffsetSeconds = 0);

    /// Current wall time in UTC.
    WallTime now() const;
    /// Milliseconds since the Unix epoch, UTC.
    std::int64_t nowMillis() const;
    /// Seconds the local zone is ahead of UTC (includes daylight saving in Real mode).
    int utcOffsetSeconds() const { return utcOffsetSecondsAt(now()); }
    /// The same at another instant: a time written in local time reads back with the offset of
    /// its own instant, not today's.
    int utcOffsetSecondsAt(WallTime at) const;
    void setUtcOffsetSeconds(int seconds) {
        manualOffset_ = seconds;
        zoneChange_.reset();
    }
    /// Manual mode: from `at` on the zone is `utcOffsetSeconds` ahead of UTC (a daylight-saving
    /// change); before it, the offset set until now.
    void changeZoneAt(WallTime at, int utcOffsetSeconds) { zoneChange_ = ZoneChange{at, utcOffsetSeconds}; }
    /// The instant that a local wall-clock time (read as if it were UTC) names in this zone.
    WallTime fromLocal(WallTime local) const;

    /// Game time since start, scaled; advances with frames.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float deltaTime() const { return delta_; }
    float unscaledDeltaTime() const { return unscaledDelta_; }
    std::uint64_t frameCount() const { return frames_; }

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    /// Called once per frame by the frame loop with the real seconds the frame took.
    void advanceFrame(double seconds);
    /// Moves wall time forward (or back) without running frames: "the device was closed".
    void skip(std::chrono::milliseconds amount);

private:
    Mode mode_ = Mode::Real;
    WallTime manualNow_{};
    std::chrono::milliseconds realSkew_{0};
    int manualOffset_ = 0;
    struct ZoneChange {
        WallTime at;
        int offset;
    };
    std::optional<ZoneChange> zoneChange_;
    bool manualOffsetSet_ = false;
    double time_ = 0, unscaledTime_ = 0;
    float delta_ = 0, unscaledDelta_ = 0;
    float timeScale_ = 1;
    std::uint64_t frames_ = 0;
};

Clock& clock();  // the current context's clock

}  // namespace eng
