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
    explicit SpecialEventsActive(SpecialEventsSystem& system) : system_(system) {}
    SpecialEventsActive(const SpecialEventsActive&) = delete;
    SpecialEventsActive& operator=(const SpecialEventsActive&) = delete;

    std::vector<std::string> currentEventTextIDs() const override;
    std::vector<db::orm::SpecialEvent> GetCurrentSpecialEvents() const override;
    bool IsSpecialEventStarted(const std::string& id) override;
    bool IsCurrentSpecialEventFinished() override;
    std::optional<std::vector<std::int32_t>> GetSpecialEventStartCycles() override;

private:
    SpecialEventsSystem& system_;
    app::Registration<ActiveEvents> registration_{this};
};

}  // namespace quorbel::qarn
