/*
 * Shows the popup, finds the game on its node and has it deal, returning the game only if Init
 * succeeds.
 */
#include "map/card_game/match_game_popup.hpp"

#include "core/sound_system.hpp"
#include "engine/scene/node.hpp"
#include "map/card_game/match_cards_game.hpp"

namespace quorbel::qarn::map {

MatchCardsGame* MatchGamePopup::open(const db::MiniGameBuilding& building, bool buildingWasUpgraded) {
    auto* popup = Show(true, true);
    auto* game = popup ? popup->node().component<MatchCardsGame>() : nullptr;
    // The null check comes first, so Init never runs on a missing game.
    if (!game || !game->Init(building, buildingWasUpgraded)) return nullptr;
    return game;
}

void MatchGamePopup::OnClickClose() { SoundSystem::PlaySound("common_Close_Sound"); }

}  // namespace quorbel::qarn::map
