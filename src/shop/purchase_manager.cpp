#include "shop/purchase_manager.hpp"

#include <memory>

#include "core/popups/throbber_popup.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/log.hpp"
#include "platform/services.hpp"
#include "shop/shop_signals.hpp"

namespace quorbel::qarn::shop {

void PurchaseManager::onCreate() { store_ = &platform::services().store(); }

platform::Store& PurchaseManager::store() {
    if (!store_) store_ = &platform::services().store();
    return *store_;
}

void PurchaseManager::initialise(std::vector<std::string> productIds) {
    eng::Handle<PurchaseManager> self(this);
    store().initialise(std::move(productIds), [self](const std::vector<platform::StoreProduct>& known) {
        if (!self) return;
        self->products_.clear();
        for (auto& p : known) self->products_[p.id] = p;
        self->ready_ = true;
        eng::logInfo("PurchaseManager is ready ({} products)", self->products_.size());
        signals::PurchaseManagerSetReadySignal::dispatch();
    });
}

std::optional<platform::StoreProduct> PurchaseManager::GetProductLocalizedData(const std::string& productId) const {
    const auto it = products_.find(productId);
    if (it == products_.end()) return std::nullopt;
    return it->second;
}

eng::Task<std::optional<platform::StorePurchase>> PurchaseManager::purchaseFromStore(std::string productId) {
    if (!ready_) {
        eng::logError("Purchase manager is not ready");
        co_return std::nullopt;
    }
    if (busy_) {
        eng::logError("CAN'T PURCHASE. ALREADY INPROGRESS");
        eng::logInfo("CAN'T make purchase");
        co_return std::nullopt;
    }
    if (!GetProductLocalizedData(productId)) {
        eng::logError("store: unknown product '{}'", productId);
        co_return std::nullopt;
    }
    busy_ = true;
    ui::ThrobberPopup::SetBusy(true, onBusy);
    eng::logInfo("Processing payment...");
    eng::logInfo("RUN '{} PURCHASING'", productId);
    struct Answer {
        bool arrived = false;
        platform::StoreResult result;
    };
    auto answer = std::make_shared<Answer>();
    store().purchase(productId, [answer](const platform::StoreResult& r) {
        if (answer->arrived) {
            eng::logError("store: a doubled answer for '{}' ignored", r.purchase.productId);
            return;
        }
        answer->arrived = true;
        answer->result = r;
    });
    co_await eng::waitUntil([answer] { return answer->arrived; });
    busy_ = false;
    ui::ThrobberPopup::SetBusy(false, onBusy);
    const auto& r = answer->result;
    if (r.outcome != platform::StoreResult::Outcome::Success) {
        eng::logInfo("FAILED PAYMENT");
        eng::logInfo("Err: {} Product: {} ({})", r.error, productId,
                     r.outcome == platform::StoreResult::Outcome::Cancelled ? "cancelled" : "failed");
        eng::logInfo("CAN'T make purchase");
        co_return std::nullopt;
    }
    if (r.purchase.productId != productId || !store().validate(r.purchase.receipt)) {
        eng::logError("store: the receipt for '{}' does not hold; nothing granted", productId);
        co_return std::nullopt;
    }
    eng::logInfo("SUCCESSFUL PAYMENT");
    eng::logInfo("Product: {}", productId);
    co_return r.purchase;
}

std::vector<platform::StorePurchase> PurchaseManager::unconfirmed() { return store().unconfirmed(); }

void PurchaseManager::confirm(const std::string& transactionId) { store().confirm(transactionId); }

}  // namespace quorbel::qarn::shop
