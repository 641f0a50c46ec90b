#pragma once
// The store stand-in: a sheet marked "Sandbox: no money is charged" with Buy and Cancel, and
// its own receipts in store.json of the services folder. A Buy writes the receipt as
// unconfirmed before answering, so it survives the game being killed before the grant.
// Switches ("store"): answer ask/accept/cancel/fail, delaySeconds, currency, products
// (product id -> price); a product not listed is unknown to the store.

#include "platform/local/services_folder.hpp"
#include "platform/store.hpp"

namespace quorbel::qarn::platform {

class LocalStore : public Store {
public:
    explicit LocalStore(ServicesFolder& folder) : folder_(folder) {}
    void initialise(std::vector<std::string> productIds, std::function<void(std::vector<StoreProduct>)> ready) override;
    void purchase(const std::string& productId, std::function<void(const StoreResult&)> answer) override;
    std::vector<StorePurchase> unconfirmed() override;
    void confirm(const std::string& transactionId) override;
    bool validate(const std::string& receipt) override;

private:
    std::optional<StoreProduct> product(const std::string& id);
    StorePurchase issue(const std::string& productId);
    void settle(const std::string& productId, bool accepted, bool failed,
                const std::function<void(const StoreResult&)>& answer);
    ServicesFolder& folder_;
};

/// "4,99 EUR": the price as the sandbox prints it.
std::string sandboxPriceText(double price, const std::string& currency);

}  // namespace quorbel::qarn::platform
