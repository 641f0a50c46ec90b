/*
 * Buys products through the platform store and turns its callbacks into one settled outcome per
 * request. purchaseIfCan registers the request, sends it and waits for the status to change; the
 * store's answer arrives through onAnswer, which passes it to OnPurchaseCompleted or
 * OnPurchaseFailed to settle. A completed payment has its receipt validated, then checked for
 * repeats, and only then settles the request and is reported. Payments that match no pending
 * request go out as a signal instead. Store callbacks hold a Handle, since they can arrive after
 * the worker is gone.
 */
#include "shop/workers/store_purchase_worker.hpp"

#include <exception>

#include "core/game_play_statistics.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/log.hpp"
#include "platform/services.hpp"
#include "shop/shop_signals.hpp"
#include "state/config/records.hpp"
#include "state/game_state.hpp"

namespace quorbel::qarn::shop {

void StorePurchaseWorker::onCreate() { store_ = &platform::services().store(); }

// Looks the service up on demand, so calls work whether or not onCreate has run.
platform::Store& StorePurchaseWorker::store() {
    if (!store_) store_ = &platform::services().store();
    return *store_;
}

void StorePurchaseWorker::initialise(const std::vector<const db::propSO::ShopOffer*>& offers) {
    std::vector<std::string> ids;
    // Null entries are skipped; the offer's name doubles as the product id at the store.
    for (const auto* offer : offers)
        if (offer) ids.push_back(offer->name);
    eng::Handle<StorePurchaseWorker> self(this);
    store().initialise(std::move(ids), [self](const std::vector<platform::StoreProduct>& known) {
        if (!self) return;
        // The answer replaces the whole catalogue. initialized_ is set only after the map is
        // filled, so a manager that sees the worker ready can look up prices at once.
        self->products_.clear();
        for (const auto& p : known) self->products_[p.id] = p;
        self->initialized_ = true;
        eng::logInfo("store: {} products on sale", self->products_.size());
    });
}

ProductLocalizedData StorePurchaseWorker::GetProductLocalizedData(const std::string& offerStringName) const {
    const auto it = products_.find(offerStringName);
    if (it == products_.end()) return {};
    return {it->second.currency, it->second.price, it->second.priceText, true};
}

eng::Task<bool> StorePurchaseWorker::purchaseIfCan(std::string productId, Action successAction, Action failAction) {
    eng::logInfo("StorePurchaseWorker.purchaseIfCan");
    // A refused request returns before the store is contacted, so no answer will come for it.
    if (!beginPurchase(productId, std::move(successAction), std::move(failAction))) co_return false;
    eng::Handle<StorePurchaseWorker> self(this);
    store().purchase(productId, [self, productId](const platform::StoreResult& result) {
        if (!self) {
            // Paid with nobody left to grant it: the receipt stays unconfirmed for the next start.
            eng::logError("store: the answer for '{}' came after the purchase service was gone", productId);
            return;
        }
        self->onAnswer(productId, result);
    });
    eng::logInfo("RUN '{} PURCHASING'", productId);
    // Waits on the status rather than on the callback itself, so an answer given during the
    // purchase call above is noticed as well. A destroyed worker ends the wait and counts as not
    // paid.
    co_await eng::waitUntil([self] { return !self || self->lastPurchaseStatus != PURCHASE_STATUS::UNDEFINED; });
    co_return self && self->lastPurchaseStatus == PURCHASE_STATUS::SUCCESSFUL;
}

void StorePurchaseWorker::onAnswer(const std::string& productId, const platform::StoreResult& result) {
    if (!listening_) eng::logWarning("store: an answer for '{}' while the purchase service is off", productId);
    if (result.outcome == platform::StoreResult::Outcome::Success) {
        // This settles the request only if the paid product matches it. If "a" was asked for and
        // "b" was paid, "b" goes to the shop by signal and the pending request for "a" is failed
        // just below. A request whose answer was dropped as doubled ends there too, instead of
        // waiting on.
        OnPurchaseCompleted(result.purchase);
        // This answer was the request's own: paid for another product, the request has failed.
        if (isPurchasingInProgress() && requestedProduct == productId) {
            eng::logError("store: asked for '{}', answered for '{}'", productId, result.purchase.productId);
            settleFailed();
        }
    } else
        OnPurchaseFailed(productId, result.outcome == platform::StoreResult::Outcome::Cancelled
                                        ? "cancelled by the player"
                                        : result.error);
}

void StorePurchaseWorker::OnPurchaseCompleted(const platform::StorePurchase& purchase) {
    eng::logInfo("StorePurchaseWorker.OnPurchaseCompleted");
    eng::logInfo("Product: {}", purchase.productId);
    if (!store().validate(purchase.receipt)) {
        eng::logError("store: the receipt for '{}' does not hold; nothing granted", purchase.productId);
        if (isPurchasingInProgress() && purchase.productId == requestedProduct) settleFailed();
        return;
    }
    // insert reports false for a receipt already in the set. The check comes after validation, so
    // a rejected receipt is not remembered, and the set lasts only as long as this worker.
    if (!reported_.insert(purchase.receipt).second) {
        eng::logError("store: a doubled answer for {} ignored", purchase.transactionId);
        return;
    }
    // Both values are read before settling: settling ends the pending request, and what it sets
    // off could change the purchase count that decides whether this is the first payment.
    const bool requested = isPurchasingInProgress() && purchase.productId == requestedProduct;
    const bool first = gameState && gameState->getRealCurrencyPurchaseCount() == 0;
    if (requested) settleSuccessful(purchase);
    reportPayment(purchase, first);
    if (!requested) {
        eng::logInfo("store: '{}' was paid without a request waiting for it; the shop grants it", purchase.productId);
        signals::StorePurchaseWithoutRequestSignal::dispatch(purchase);
    }
}

void StorePurchaseWorker::OnPurchaseFailed(const std::string& productId, const std::string& error) {
    eng::logInfo("StorePurchaseWorker.OnPurchaseFailed");
    eng::logInfo("Err: {} Product: {}", error, productId);
    // A failure for another product must not end the request that is still waiting, so it is only
    // logged.
    if (!isPurchasingInProgress() || productId != requestedProduct) {
        eng::logError("store: a failure for '{}' that no request waits for", productId);
        return;
    }
    settleFailed();
}

// Reports never stand in the way of the payment: a report that throws is logged and the rest go on.
void StorePurchaseWorker::reportPayment(const platform::StorePurchase& purchase, bool first) const {
    const auto data = GetProductLocalizedData(purchase.productId);
    // Wraps the reports one by one, so that a std::exception from the first still lets the second
    // and third run.
    auto guarded = [&](const char* what, auto report) {
        try {
            report();
        } catch (const std::exception& e) {
            eng::logError("store: the {} report of {} failed: {}", what, purchase.transactionId, e.what());
        }
    };
    using services::GamePlayStatistics;
    guarded("payment", [&] {
        GamePlayStatistics::RealCurrencyPayment(purchase.transactionId, data.price, purchase.productId,
                                                data.isoCurrencyCode);
    });
    guarded("purchase complete",
            [&] { GamePlayStatistics::SendPurchaseCompleteEvent(purchase.productId, purchase.receipt, first); });
    guarded("attribution", [&] {
        GamePlayStatistics::Purchase(data.price, purchase.productId, data.isoCurrencyCode, purchase.receipt,
                                     purchase.transactionId);
    });
}

std::vector<platform::StorePurchase> StorePurchaseWorker::unconfirmed() { return store().unconfirmed(); }

void StorePurchaseWorker::confirm(const std::string& transactionId) { store().confirm(transactionId); }

bool StorePurchaseWorker::validate(const std::string& receipt) { return store().validate(receipt); }

}  // namespace quorbel::qarn::shop
