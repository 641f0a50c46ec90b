#pragma once
// The developer's purchase worker: every purchase succeeds about three seconds after it was
// asked for, with no store and no money involved. Only a developer scene gets it, by holding
// an object named "Mocks". Its receipts are its own, marked as mock, and need no confirmation.

#include "shop/workers/a_purchase_worker.hpp"

namespace quorbel::qarn::shop {

class MockPurchaseWorker : public APurchaseWorker {
public:
    static constexpr bool isSuccess = true;

    bool isInitialized() const override { return _isInitialized; }
    eng::Task<bool> purchaseIfCan(std::string productId, Action successAction, Action failAction) override;
    /// The price the shop's configuration gives the offer, as "4,99 USD".
    ProductLocalizedData GetProductLocalizedData(const std::string& offerStringName) const override;
    void initialise(const std::vector<const db::propSO::ShopOffer*>& offers) override { offers_ = offers; }
    std::vector<platform::StorePurchase> unconfirmed() override { return {}; }
    void confirm(const std::string&) override {}
    bool validate(const std::string& receipt) override;

private:
    void onStart() override;
    static eng::Task<> becomeReady(eng::Handle<MockPurchaseWorker> self);
    static eng::Task<> succeedLater(eng::Handle<MockPurchaseWorker> self, std::string productId);
    platform::StorePurchase receiptFor(const std::string& productId);

    bool _isInitialized = false;
    int serial_ = 0;
    std::vector<const db::propSO::ShopOffer*> offers_;
};

}  // namespace quorbel::qarn::shop
