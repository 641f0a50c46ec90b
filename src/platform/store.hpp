#pragma once
// The app store: its catalogue, real-money purchases and their receipts. Answers come on a
// later frame, on the main thread. A paid purchase stays unconfirmed, and is reported again by
// `unconfirmed()` at every start, until the game calls `confirm` after granting it: a purchase
// interrupted between payment and grant is never lost, and confirming twice changes nothing.

#include <functional>
#include <string>
#include <vector>

namespace quorbel::qarn::platform {

struct StoreProduct {
    std::string id;
    double price = 0;
    std::string currency;
    std::string priceText;  // localised, as the store prints it
};

struct StorePurchase {
    std::string productId;
    std::string transactionId;
    std::string receipt;  // JSON: {"Payload": "<JSON text with json and signature>"}
};

struct StoreResult {
    enum class Outcome { Success, Cancelled, Failed };
    Outcome outcome = Outcome::Failed;
    StorePurchase purchase;
    std::string error;
};

class Store {
public:
    virtual ~Store() = default;
    /// Looks the products up; `ready` gets those the store sells (unknown ids are left out).
    virtual void initialise(std::vector<std::string> productIds,
                            std::function<void(std::vector<StoreProduct>)> ready) = 0;
    virtual void purchase(const std::string& productId, std::function<void(const StoreResult&)> answer) = 0;
    /// Paid purchases the game has not confirmed yet, oldest first.
    virtual std::vector<StorePurchase> unconfirmed() = 0;
    virtual void confirm(const std::string& transactionId) = 0;
    /// Whether the receipt was issued by this store and is intact.
    virtual bool validate(const std::string& receipt) = 0;
};

}  // namespace quorbel::qarn::platform
