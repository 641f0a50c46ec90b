#include "events/special_events_system.hpp"

namespace quorbel::qarn {

SpecialEventsSystem::SpecialEventsSystem() : fallenStarTimeConsumer_("FallenStarTimeConsumer") {}

void SpecialEventsSystem::Init(db::GameState* gameState, db::Field* field, TimeSystem* timeSystem) {
    // PENDING
}

eng::Task<> SpecialEventsSystem::TryToDropChipEvent(const db::Chip* result, db::orm::FieldCellView target) {
    co_return;  // PENDING
}

eng::Task<bool> SpecialEventsSystem::IsEventCollectableChip(std::int32_t propID, db::orm::PropView view) {
    co_return false;  // PENDING
}

std::optional<std::vector<std::string>> SpecialEventsSystem::GetRequiredChips(const std::string& eventTextID) {
    return std::nullopt;  // PENDING
}

std::vector<db::orm::SpecialEvent> SpecialEventsSystem::GetCurrentSpecialEvents() {
    return {};  // PENDING
}

std::vector<std::int32_t> SpecialEventsSystem::GetStartCycles() {
    return {};  // PENDING
}

}  // namespace quorbel::qarn
