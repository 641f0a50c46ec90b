#pragma once
// The events system's answer to which timed events run now (`core/active_events.hpp`),
// registered for as long as this object lives; the composition root makes it beside the system.

#include <string>
#include <vector>

#include "core/active_events.hpp"
#include "core/inject_service.hpp"

namespace quorbel::qarn {

class SpecialEventsSystem;

class SpecialEventsActive final : public ActiveEvents {
public:
    explicit SpecialEventsActive(const SpecialEventsSystem& system) : system_(system) {}
    SpecialEventsActive(const SpecialEventsActive&) = delete;
    SpecialEventsActive& operator=(const SpecialEventsActive&) = delete;

    std::vector<std::string> currentEventTextIDs() const override;

private:
    const SpecialEventsSystem& system_;
    app::Registration<ActiveEvents> registration_{this};
};

}  // namespace quorbel::qarn
