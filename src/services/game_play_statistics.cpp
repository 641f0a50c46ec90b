#include "services/game_play_statistics.hpp"

namespace quorbel::qarn::services {

void GamePlayStatistics::LogPlayerProfileChangeIfNeed(const db::PlayerProfileDiff& diff) {
    // PENDING
}

}  // namespace quorbel::qarn::services
