#pragma once
// The store wrapper of the game scene: reads the store's catalogue and carries out real-money
// purchases, one at a time. A purchase resolves to the paid receipt or to none (cancelled,
// failed, unknown product, or another purchase still waiting); none means nothing was taken.
// Paid receipts are confirmed to the store only by `confirm`, after the game has granted them.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/scene/component.hpp"
#include "platform/store.hpp"

namespace quorbel::qarn::shop {

class PurchaseManager : public eng::Component {
public:
    /// Asks the store about these products; `PurchaseManagerSetReadySignal` follows the answer.
    void initialise(std::vector<std::string> productIds);
    bool isReady() const { return ready_; }
    bool isBusy() const { return busy_; }

    /// The store's data of a product it sells, none when it does not know it.
    std::optional<platform::StoreProduct> GetProductLocalizedData(const std::string& productId) const;

    eng::Task<std::optional<platform::StorePurchase>> purchaseFromStore(std::string productId);
    /// Paid purchases not confirmed yet (from an earlier run too).
    std::vector<platform::StorePurchase> unconfirmed();
    void confirm(const std::string& transactionId);
    /// Whether the store issued this receipt and it is intact.
    bool validate(const std::string& receipt) { return store().validate(receipt); }

    /// Shows and hides the busy indicator around a purchase (the game scene sets it).
    std::function<void(bool busy)> onBusy;

protected:
    void onCreate() override;

private:
    platform::Store& store();
    platform::Store* store_ = nullptr;
    bool ready_ = false, busy_ = false;
    std::map<std::string, platform::StoreProduct> products_;
};

}  // namespace quorbel::qarn::shop
