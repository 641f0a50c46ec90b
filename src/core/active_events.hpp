#pragma once
// What the game asks of the timed events: which of them run now. The events system answers while
// its registration (`app::Registration<ActiveEvents>`) lives; AppInfo's events query reads through
// this port, so no folder below the events includes them. A caller may rely on this: with nothing
// registered no event runs.

#include <string>
#include <vector>

namespace quorbel::qarn {

class ActiveEvents {
public:
    virtual ~ActiveEvents() = default;

    /// The text ids of the events that run now, in the order the events system keeps them.
    virtual std::vector<std::string> currentEventTextIDs() const = 0;
};

}  // namespace quorbel::qarn
