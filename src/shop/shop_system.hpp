#pragma once
// The shop: its blocks and offers from the save, purchases and their rewards. The game scene
// hands it the game state and the purchase manager, then configures it.

namespace quorbel::qarn::db {
class GameState;
}

namespace quorbel::qarn::shop {

class PurchaseManager;

class ShopSystem {
public:
    db::GameState* gameState = nullptr;
    PurchaseManager* purchaseManager = nullptr;

    /// Configures the shop from stored state.
    void configure();
    /// The shop's blocks are prepared.
    bool shopIsPrepared = false;
    /// Prepared, and the purchase manager too.
    bool getShopIsReady() const;
};

}  // namespace quorbel::qarn::shop
