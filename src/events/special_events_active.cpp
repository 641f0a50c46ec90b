/*
 * Passes each question about the timed events on to the events system and keeps no copy of any
 * answer, so callers see that system's state as it is at the moment of the call;
 * currentEventTextIDs alone reduces the rows to ids.
 */
#include "events/special_events_active.hpp"

#include "events/special_events_system.hpp"

namespace quorbel::qarn {

std::vector<std::string> SpecialEventsActive::currentEventTextIDs() const {
    std::vector<std::string> ids;
    for (const auto& e : system_.GetCurrentSpecialEvents()) ids.push_back(e.textID);
    return ids;
}

std::vector<db::orm::SpecialEvent> SpecialEventsActive::GetCurrentSpecialEvents() const {
    return system_.GetCurrentSpecialEvents();
}

bool SpecialEventsActive::IsSpecialEventStarted(const std::string& id) { return system_.IsSpecialEventStarted(id); }

bool SpecialEventsActive::IsCurrentSpecialEventFinished() { return system_.IsCurrentSpecialEventFinished(); }

std::optional<std::vector<std::int32_t>> SpecialEventsActive::GetSpecialEventStartCycles() {
    return system_.GetSpecialEventStartCycles();
}

}  // namespace quorbel::qarn
