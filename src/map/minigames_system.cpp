/*
 * Gives the mini-games system its entry point for the game state.
 */
#include "map/minigames_system.hpp"

namespace quorbel::qarn::map {

void MinigamesSystem::Init(db::GameState* gameState) {
    // PENDING
}

}  // namespace quorbel::qarn::map
