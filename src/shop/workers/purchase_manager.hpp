#pragma once
// The purchase service of the game scene: every real-money payment goes through it, one at a
// time, carried out by its worker (the store's, or the developer's always-paying one in a scene
// with an object named "Mocks"). A purchase resolves to the paid receipt or to none
// (cancelled, failed, not ready, unknown product, or another purchase still running); none
// means nothing was taken. Paid receipts are confirmed to the store only by `confirm`, after
// the game has granted them.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"
#include "platform/store.hpp"
#include "shop/workers/a_purchase_worker.hpp"

namespace quorbel::qarn::shop {

class PurchaseManager : public eng::Component {
public:
    /// Asks the store about the shop's real-money offers; `PurchaseManagerSetReadySignal`
    /// follows once the worker is initialised.
    void initialise(const std::vector<const db::propSO::ShopOffer*>& offers);
    bool isReady() const { return ready_; }
    bool isBusy() const { return busy_; }
    bool isMockPurchaseWorker() const;
    APurchaseWorker* worker() const { return purchaseWorker.get(); }

    /// The store's data of a product it sells, none when it does not know it.
    std::optional<platform::StoreProduct> GetProductLocalizedData(const std::string& productId) const;

    eng::Task<std::optional<platform::StorePurchase>> purchaseFromStore(std::string productId);
    /// Paid purchases not confirmed yet (from an earlier run too).
    std::vector<platform::StorePurchase> unconfirmed();
    void confirm(const std::string& transactionId);
    /// Whether the store issued this receipt and it is intact.
    bool validate(const std::string& receipt);

    /// Shows and hides the busy indicator around a purchase (the game scene sets it).
    std::function<void(bool busy)> onBusy;
    /// The save the first-buy report reads (the shop sets it with its own).
    void setGameState(db::GameState* gs);

protected:
    void onStart() override;

private:
    APurchaseWorker& chooseWorker();
    static eng::Task<> reportReady(eng::Handle<PurchaseManager> self);
    void PaymentSucceededActionHandler();
    void PaymentFailedActionHandler();

    eng::Handle<APurchaseWorker> purchaseWorker;
    db::GameState* gameState_ = nullptr;
    bool wasPaymentSuccessful = false;
    bool ready_ = false, busy_ = false, waitingForReady_ = false;
};

}  // namespace quorbel::qarn::shop
