#pragma once
// The purchase worker of the real store: the platform's store service with its catalogue, its
// paid receipts and their confirmation. The store's answers are checked before anything
// counts as paid: a receipt the store does not vouch for is a failed payment. A paid answer
// nobody waits for (late, or for another product) is handed to the shop to grant once; a
// doubled answer is reported once.

#include <map>
#include <set>

#include "shop/workers/a_purchase_worker.hpp"

namespace quorbel::qarn::shop {

class StorePurchaseWorker : public APurchaseWorker {
public:
    bool isInitialized() const override { return initialized_; }
    eng::Task<bool> purchaseIfCan(std::string productId, Action successAction, Action failAction) override;
    ProductLocalizedData GetProductLocalizedData(const std::string& offerStringName) const override;
    void initialise(const std::vector<const db::propSO::ShopOffer*>& offers) override;
    std::vector<platform::StorePurchase> unconfirmed() override;
    void confirm(const std::string& transactionId) override;
    bool validate(const std::string& receipt) override;

    /// The store's events about a purchase.
    void OnPurchaseCompleted(const platform::StorePurchase& purchase);
    void OnPurchaseFailed(const std::string& productId, const std::string& error);

private:
    void onCreate() override;
    void onEnable() override { listening_ = true; }
    void onDisable() override { listening_ = false; }
    void onAnswer(const std::string& productId, const platform::StoreResult& result);
    void reportPayment(const platform::StorePurchase& purchase, bool first) const;
    platform::Store& store();

    platform::Store* store_ = nullptr;
    bool initialized_ = false, listening_ = false;
    std::map<std::string, platform::StoreProduct> products_;
    std::set<std::string> reported_;  // receipts already heard in this run
};

}  // namespace quorbel::qarn::shop
