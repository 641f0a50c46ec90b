#pragma once
// The mini-games of the map's buildings: opens the card game when a building is played, and
// checks the card game's content before the game starts (a bad level would take the player's
// recharge and then fail).

#include <vector>

#include "engine/signals/signal.hpp"

namespace quorbel::qarn::db {
class GameState;
class ConfigStore;
}  // namespace quorbel::qarn::db

namespace quorbel::qarn::map {

class MinigamesSystem {
public:
    void Init(db::GameState* gameState);
    /// Refuses, with a LayoutError naming the level and the key, a level whose deal cannot be
    /// made: no prices, majorCount not below pairSlotsAmount, too few distinct chips, a chip
    /// without a next level, a name used twice; and any mini-game building naming no level.
    static void ValidateLevels(const db::ConfigStore& content);

private:
    std::vector<eng::Connection> listeners_;
};

}  // namespace quorbel::qarn::map
