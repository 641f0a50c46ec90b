#pragma once
// The running special events as the board sees them: merges count toward event chips, event
// chips are collected by their event, and fallen stars carry the events' timers.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/a_time_consumer.hpp"
#include "engine/async/task.hpp"
#include "state/config/records.hpp"
#include "state/records/board.hpp"
#include "state/records/story.hpp"

namespace quorbel::qarn::db {
class GameState;
class Field;
}  // namespace quorbel::qarn::db

namespace quorbel::qarn {

class TimeSystem;

class SpecialEventsSystem {
public:
    static constexpr const char* FALLEN_STAR_LOCK = "fallenstar_01";

    SpecialEventsSystem();

    void Init(db::GameState* gameState, db::Field* field, TimeSystem* timeSystem);
    /// Counts a merge for the running events; may drop an event chip near the target.
    eng::Task<> TryToDropChipEvent(const db::Chip* result, db::orm::FieldCellView target);
    /// Hands an event chip to its event; true when the chip belongs to one.
    eng::Task<bool> IsEventCollectableChip(std::int32_t propID, db::orm::PropView view);
    /// The chips the event's next level requires; none when it is not running.
    std::optional<std::vector<std::string>> GetRequiredChips(const std::string& eventTextID);
    /// The running events, in their list order.
    std::vector<db::orm::SpecialEvent> GetCurrentSpecialEvents();
    /// Seconds until the next event begins, then the lengths of the following cycles; empty
    /// when no cycle is scheduled.
    std::vector<std::int32_t> GetStartCycles();

    /// The timer kind of fallen stars.
    ATimeConsumer& fallenStarTimeConsumer() { return fallenStarTimeConsumer_; }

private:
    ATimeConsumer fallenStarTimeConsumer_;
};

}  // namespace quorbel::qarn
