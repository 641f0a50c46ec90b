#pragma once
// The part of the purchase service that talks to one store. It holds at most one purchase: its
// success and fail actions are the lock, set from the request until the store's answer and
// empty whenever no purchase runs, and `lastPurchaseStatus` keeps how the last one ended until
// the next request. A successful purchase leaves its paid receipt in `lastPurchase`, which the
// shop records its grant under before the receipt is confirmed to the store.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/scene/component.hpp"
#include "platform/store.hpp"

namespace quorbel::qarn::db {
class GameState;
namespace propSO {
struct ShopOffer;
}
}  // namespace quorbel::qarn::db

namespace quorbel::qarn::shop {

/// The store's words about one product; `found` is false (and the rest empty) when it has none.
struct ProductLocalizedData {
    std::string isoCurrencyCode;
    double price = 0;
    std::string localizedPriceString;
    bool found = false;
};

class APurchaseWorker : public eng::Component {
public:
    enum class PURCHASE_STATUS { UNDEFINED = 0, SUCCESSFUL = 1, FAILED = 2 };
    using Action = std::function<void()>;

    virtual bool isInitialized() const = 0;
    /// True when the store took the request and paid; false when another purchase runs, or
    /// when the payment was cancelled or failed.
    virtual eng::Task<bool> purchaseIfCan(std::string productId, Action successAction, Action failAction) = 0;
    virtual ProductLocalizedData GetProductLocalizedData(const std::string& offerStringName) const = 0;

    /// Asks the store about the shop's real-money offers (an offer's name is its product id).
    virtual void initialise(const std::vector<const db::propSO::ShopOffer*>& offers) = 0;
    /// Paid purchases the game has not confirmed yet, from earlier runs too.
    virtual std::vector<platform::StorePurchase> unconfirmed() = 0;
    virtual void confirm(const std::string& transactionId) = 0;
    /// Whether the store issued this receipt and it is intact.
    virtual bool validate(const std::string& receipt) = 0;

    bool isPurchasingInProgress() const { return curPurchasingSuccessAction || curPurchasingFailAction; }
    /// Refused (false) while a purchase is in progress; else takes both actions and clears the status.
    bool setPurchaseActions(Action successAction, Action failAction);
    void resetPurchaseActions();

    PURCHASE_STATUS lastPurchaseStatus = PURCHASE_STATUS::UNDEFINED;
    std::optional<platform::StorePurchase> lastPurchase;
    /// The save whose purchase count decides the first-buy report (may be null).
    db::GameState* gameState = nullptr;

protected:
    /// Takes the request's actions and forgets the last receipt; false (logged) while another
    /// purchase runs.
    bool beginPurchase(const std::string& productId, Action successAction, Action failAction);
    /// The purchase waiting for the store's answer settles as paid, with its receipt.
    void settleSuccessful(platform::StorePurchase purchase);
    void settleFailed();

    Action curPurchasingSuccessAction, curPurchasingFailAction;
    std::string requestedProduct;
};

}  // namespace quorbel::qarn::shop
