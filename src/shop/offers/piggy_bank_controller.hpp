#pragma once
// The piggy bank's model: a one-time real-money offer that fills with gems as orders pay coins,
// up to a capacity, and can be bought once a minimum is reached for everything collected so far.
// The count is saved at once; after a purchase the piggy bank never starts again.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/signals/signal.hpp"

namespace quorbel::qarn::db {
struct PiggyBank;
}

namespace quorbel::qarn::shop {

class ShopSystem;

class PiggyBankController {
public:
    explicit PiggyBankController(ShopSystem& shop) : shop_(shop) {}

    void enable();
    void disable() { connections_.clear(); }

    /// Starts the piggy bank when its block has an unlocked offer and it was never started.
    void AskToStartPiggyBankOnStart();
    /// Gems for an order's coins: one per started share of coins, never past the capacity.
    std::int32_t ConvertCoinsToGems(std::int32_t coins) const;
    void AddGems(std::int32_t gems);
    std::int32_t GetGemsCount() const { return gemsCount_; }
    /// What the last order dropped in (less when it filled the bank).
    std::int32_t lastAddedGems() const { return lastAddedGems_; }

    const db::PiggyBank* currentPiggyBank() const;
    std::int32_t MinGemsTarget() const;
    std::int32_t GemsTarget() const;
    bool ReadyToBuy() const { return gemsCount_ >= MinGemsTarget(); }
    bool IsFull() const { return gemsCount_ >= GemsTarget(); }
    /// The piggy bank is on offer, unbought, and may take the coins of an order.
    bool IsCollecting() const;

private:
    void UpdateCurrentPiggyBank();
    void reload();

    ShopSystem& shop_;
    std::int32_t gemsCount_ = 0;
    std::int32_t lastAddedGems_ = 0;
    bool updatingSOIsInProgress_ = false;
    std::vector<eng::Connection> connections_;
};

}  // namespace quorbel::qarn::shop
