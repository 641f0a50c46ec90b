#include "events/special_events_active.hpp"

#include "events/special_events_system.hpp"

namespace quorbel::qarn {

std::vector<std::string> SpecialEventsActive::currentEventTextIDs() const {
    std::vector<std::string> ids;
    for (const auto& e : system_.GetCurrentSpecialEvents()) ids.push_back(e.textID);
    return ids;
}

}  // namespace quorbel::qarn
