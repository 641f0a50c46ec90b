/*
 * Imitates a store with timers: it becomes ready two seconds after the start and pays three
 * seconds after a request. A purchase takes the shared lock, a separate task then settles it with
 * a made-up receipt, and validate accepts receipts by the store name written in them. No path here
 * fails a purchase that has been accepted.
 */
#include "shop/workers/mock_purchase_worker.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>

#include "engine/async/scheduler.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::shop {

namespace {
constexpr const char* kMockStore = "Mock";
}  // namespace

void MockPurchaseWorker::onStart() { startRoutine(becomeReady(this)); }

eng::Task<> MockPurchaseWorker::becomeReady(eng::Handle<MockPurchaseWorker> self) {
    co_await eng::delayRealtime(2.0);
    if (self) self->_isInitialized = true;
}

ProductLocalizedData MockPurchaseWorker::GetProductLocalizedData(const std::string& offerStringName) const {
    const auto it =
        std::find_if(offers_.begin(), offers_.end(), [&](const auto* o) { return o && o->name == offerStringName; });
    if (it == offers_.end()) return {};
    // A costMoney of 4.99 gives "4.99 USD" and then "4,99 USD"; the currency code is left empty.
    std::string text = fmt::format("{:.2f} USD", (*it)->costMoney);
    std::replace(text.begin(), text.end(), '.', ',');
    return {"", (*it)->costMoney, text, true};
}

eng::Task<bool> MockPurchaseWorker::purchaseIfCan(std::string productId, Action successAction, Action failAction) {
    eng::logInfo("MockPurchaseWorker.purchaseIfCan");
    if (!beginPurchase(productId, std::move(successAction), std::move(failAction))) co_return false;
    eng::logInfo("RUN '{} PURCHASING'", productId);
    // The payment settles in this task, so the lock stays held for three seconds after the caller
    // has got true.
    eng::spawn(succeedLater(this, std::move(productId)));
    co_return true;
}

eng::Task<> MockPurchaseWorker::succeedLater(eng::Handle<MockPurchaseWorker> self, std::string productId) {
    eng::logInfo("This purchase of {} should be SUCCESSFUL", productId);
    co_await eng::delayRealtime(3.0);
    if (self) self->settleSuccessful(self->receiptFor(productId));
}

// A receipt shaped like a store's, so the grant is recorded and reported as any other.
platform::StorePurchase MockPurchaseWorker::receiptFor(const std::string& productId) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(eng::clock().now().time_since_epoch());
    platform::StorePurchase p;
    p.productId = productId;
    // The serial keeps apart two receipts made in the same millisecond, such as mock-1000-1 and
    // mock-1000-2.
    p.transactionId = fmt::format("mock-{}-{}", ms.count(), ++serial_);
    const std::string data = nlohmann::json{{"orderId", p.transactionId}, {"productId", productId}}.dump();
    // Data and payload are JSON stored as text inside JSON, so a reader must parse each layer in
    // turn.
    const std::string payload = nlohmann::json{{"json", data}, {"signature", ""}}.dump();
    p.receipt = nlohmann::json{{"Store", kMockStore}, {"TransactionID", p.transactionId}, {"Payload", payload}}.dump();
    return p;
}

bool MockPurchaseWorker::validate(const std::string& receipt) {
    try {
        // A missing Store reads as an empty string and is refused; broken JSON, a non-object or a
        // Store that is not text throws, which also ends as false.
        return nlohmann::json::parse(receipt).value("Store", std::string()) == kMockStore;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

}  // namespace quorbel::qarn::shop
