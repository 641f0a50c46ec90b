/*
 * Opens the card game when a building asks for its mini-game, and checks the card levels together
 * with the buildings that name them. The level pass collects the textIDs that the building pass
 * looks up, so it has to run first. The first problem found throws and ends the check.
 */
#include "map/card_game/minigames_system.hpp"

#include <fmt/format.h>

#include <set>

#include "map/card_game/match_cards_game.hpp"
#include "map/map_config.hpp"
#include "map/map_signals.hpp"
#include "state/config/config_store.hpp"

namespace quorbel::qarn::map {

void MinigamesSystem::Init(db::GameState*) {
    // A second connection would open the game twice for one signal.
    if (!listeners_.empty()) return;
    listeners_.push_back(
        signals::AskToStartMinigameSignal::connect([](const db::MiniGameBuilding* building, const bool& upgraded) {
            // A null building or another kind of mini-game is ignored.
            if (building && building->mg_text_id == "MatchCards") MatchCardsGame::open(*building, upgraded);
        }));
}

void MinigamesSystem::ValidateLevels(const db::ConfigStore& content) {
    constexpr const char* file = "config/matchCardLevels.json";
    auto fail = [&](const std::string& level, const std::string& why) {
        throw LayoutError(fmt::format("{}: '{}': {}", file, level, why));
    };
    std::set<std::string> ids;
    for (const auto& l : content.matchCardLevels.all()) {
        if (!ids.insert(l->textID).second) fail(l->name, "textID '" + l->textID + "' is used twice");
        if (l->pricesList.empty()) fail(l->name, "pricesList is empty");
        // At least one pair slot must remain for a minor chip: 3 majors need 4 slots or more.
        if (l->majorCount >= l->pairSlotsAmount) fail(l->name, "majorCount must be below pairSlotsAmount");
        // Counts minor chips without repeats and without those also listed as major. Minors A, A,
        // B, C with major C leave A and B; with majorCount 1 that fills up to 3 slots, and 4 is
        // refused.
        std::set<const db::Chip*> minor(l->minorChipList.begin(), l->minorChipList.end());
        for (const auto* m : l->majorChipList) minor.erase(m);
        if (l->pairSlotsAmount > l->majorCount + static_cast<int>(minor.size()))
            fail(l->name, "too few distinct minor chips for pairSlotsAmount");
        // Both lists are held to this; null entries are passed over.
        for (const auto& list : {l->majorChipList, l->minorChipList})
            for (const auto* chip : list)
                if (chip && !chip->nextLevelChip) fail(l->name, "chip '" + chip->name + "' has no next level");
        if (l->maxAttemptsCount < l->attemptsCount) fail(l->name, "maxAttemptsCount is below attemptsCount");
    }
    for (const auto& b : content.buildings.all()) {
        if (b->cls != db::BaseBuilding::Class::MiniGameBuilding) continue;
        const auto& game = static_cast<const db::MiniGameBuilding&>(*b);
        // Only card game buildings are checked, as the collected ids are card levels.
        if (game.mg_text_id == "MatchCards" && !ids.contains(game.mg1_config_id))
            throw LayoutError(fmt::format("config/buildings.json: '{}'.mg1_config_id: no card level '{}'", b->name,
                                          game.mg1_config_id));
    }
}

}  // namespace quorbel::qarn::map
