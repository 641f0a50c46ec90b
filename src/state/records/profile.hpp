#pragma once
// The player's profile row and the signed change record through which every system changes it.
// Both are plain values, copied freely.

#include <cstdint>
#include <string>

#include "engine/core/clock.hpp"

namespace quorbel::qarn::db::orm {

/// The single PlayerProfile row (ID 1), cached by GameState.
struct PlayerProfile {
    std::int32_t ID = 0;
    std::string createdAt;
    std::string updatedAt;
    std::int32_t totalPlayedSeconds = 0;
    std::int32_t exp = 0;
    std::int32_t expLevel = 0;
    std::int32_t coins = 0;
    std::int32_t artifacts = 0;
    std::int32_t energy = 0;
    std::int32_t spentEnergy = 0;
    std::int32_t energyCapacity = 0;
    std::int32_t gems = 0;
};

/// The schema versions a file has passed through.
struct GSDBVersion {
    std::int32_t version = 0;
    std::int32_t migratorVersion = 0;
};

}  // namespace quorbel::qarn::db::orm

namespace quorbel::qarn::db {

/// What a spending was for, for the analytics report.
enum class BalanceSpendAction {
    none = 0,
    sell_chip = 1,
    unblock = 2,
    speed_up = 3,
    undo_sale = 4,
    shop_buy = 5,
    hierarchy_buy = 6,
    card_game_buy_moves = 7,
    card_game_reload = 8
};

/// Signed changes to the profile plus how to report them. A zero diff changes nothing.
struct PlayerProfileDiff {
    std::int32_t totalPlayedSeconds = 0;
    std::int32_t exp = 0;
    std::int32_t expLevel = 0;
    std::int32_t coins = 0;
    std::int32_t artifacts = 0;
    std::int32_t energy = 0;
    std::int32_t energyCapacity = 0;
    std::int32_t gems = 0;
    /// Special-event experience: shown by the visualisation, never applied to the profile.
    std::int32_t seExp = 0;
    bool GPS_isShouldLogThisChange = false;
    bool GPS_isBought = false;
    std::string GPS_changeSource;
    BalanceSpendAction GPS_spendAction = BalanceSpendAction::none;
};

/// Progress summary of a save, compared by the cloud-save service.
struct GameStateProgressMeta {
    std::int32_t completedChaptersCount = 0;
    std::int32_t completedTasksCount = 0;
    std::int32_t expLevel = 0;
    std::int32_t coins = 0;
    std::int32_t gems = 0;
    std::int32_t totalPlayedSeconds = 0;
    eng::Clock::WallTime lastSync{};  // set by the caller
};

}  // namespace quorbel::qarn::db
