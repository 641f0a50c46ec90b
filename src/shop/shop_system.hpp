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
};

}  // namespace quorbel::qarn::shop
