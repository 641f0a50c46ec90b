#pragma once
// What the merge rules ask of the timed events: the events system answers it, and the composition
// root hands it to the merge system, so the board rules need not know the events above them.
// A caller may rely on this: the object outlives the merge system it was handed to.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/task.hpp"
#include "state/config/records.hpp"
#include "state/records/board.hpp"

namespace quorbel::qarn {
class ATimeConsumer;
class TimeSystem;
}  // namespace quorbel::qarn

namespace quorbel::qarn::db {
class GameState;
class Field;
}  // namespace quorbel::qarn::db

namespace quorbel::qarn::mergeSystem {

class BoardSpecialEvents {
public:
    virtual ~BoardSpecialEvents() = default;

    /// Reads the save and the board the events drop their chips onto.
    virtual void Init(db::GameState* gameState, db::Field* field, TimeSystem* timeSystem) = 0;
    /// Counts a merge for the running events; may drop an event chip near the target.
    virtual eng::Task<> TryToDropChipEvent(const db::Chip* result, db::orm::FieldCellView target) = 0;
    /// Hands an event chip to its event; true when the chip belongs to one.
    virtual eng::Task<bool> IsEventCollectableChip(std::int32_t propID, db::orm::PropView view) = 0;
    /// The chips the event's next level requires; none when it is not running.
    virtual std::optional<std::vector<std::string>> GetRequiredChips(const std::string& eventTextID) = 0;
    /// The timer kind of a locked fallen star.
    virtual ATimeConsumer& fallenStarTimeConsumer() = 0;
};

}  // namespace quorbel::qarn::mergeSystem
