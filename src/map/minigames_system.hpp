#pragma once
// The card-matching mini-game of the buildings: its levels and what the save holds of it.

namespace quorbel::qarn::db {
class GameState;
}

namespace quorbel::qarn::map {

class MinigamesSystem {
public:
    void Init(db::GameState* gameState);
};

}  // namespace quorbel::qarn::map
