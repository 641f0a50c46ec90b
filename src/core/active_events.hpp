#pragma once
// What the game asks of the timed events: which of them run now, and when the next ones start.
// The events system answers while its registration (`app::Registration<ActiveEvents>`) lives;
// AppInfo's events query, the task bar and the reminder notifications read through this port, so
// no folder below the events includes them. A caller may rely on this: with nothing registered no
// event runs.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "state/records/story.hpp"

namespace quorbel::qarn {

class ActiveEvents {
public:
    virtual ~ActiveEvents() = default;

    /// The text ids of the events that run now, in the order the events system keeps them.
    virtual std::vector<std::string> currentEventTextIDs() const = 0;
    /// The cached rows of the current events; none before the game is ready.
    virtual std::vector<db::orm::SpecialEvent> GetCurrentSpecialEvents() const = 0;
    /// The event has a timer with time left.
    virtual bool IsSpecialEventStarted(const std::string& id) = 0;
    virtual bool IsCurrentSpecialEventFinished() = 0;
    /// Seconds to each of the next event starts; none without timers.
    virtual std::optional<std::vector<std::int32_t>> GetSpecialEventStartCycles() = 0;
};

}  // namespace quorbel::qarn
