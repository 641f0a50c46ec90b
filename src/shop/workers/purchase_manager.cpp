/*
 * Carries real-money purchases through a single worker, which is picked on first need and then
 * kept. purchaseFromStore marks the manager busy, gives the worker two handlers that record the
 * outcome, waits, and returns a receipt only if the success handler ran and the worker's last
 * purchase is for the product asked for. Readiness is polled frame by frame and announced once.
 * The component can be destroyed during a wait, so the coroutines hold a Handle and test it
 * afterwards before touching members.
 */
#include "shop/workers/purchase_manager.hpp"

#include "core/popups/throbber_popup.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/world.hpp"
#include "shop/shop_signals.hpp"
#include "shop/workers/mock_purchase_worker.hpp"
#include "shop/workers/store_purchase_worker.hpp"

namespace quorbel::qarn::shop {

namespace {

/// Hides the busy indicator however a purchase ends, unless a handler already did.
struct BusyGuard {
    // Lives in the coroutine frame of purchaseFromStore, so its destructor runs on whichever
    // co_return is taken once the spinner is up, and on an exception too. The handle is tested
    // first because release calls into the manager.
    eng::Handle<PurchaseManager> manager;
    std::function<void()> release;
    ~BusyGuard() {
        if (manager) release();
    }
};

}  // namespace

// initialise starts the same poll, in whichever order the two are called. waitingForReady_ skips a
// new poll while one is waiting, and ready_ stops a later one from sending the signal again.
void PurchaseManager::onStart() {
    chooseWorker();
    if (!waitingForReady_) eng::spawn(reportReady(this));
}

// The developer's scene says so by holding an object named "Mocks"; every other scene pays at the store.
APurchaseWorker& PurchaseManager::chooseWorker() {
    // Both onStart and initialise come through here, so a worker already chosen must be returned
    // as it is; otherwise the node would get a second one.
    if (auto* chosen = purchaseWorker.get()) return *chosen;
    const bool mocks = eng::world().root().findTail("Mocks") != nullptr;
    APurchaseWorker* chosen = nullptr;
    if (mocks)
        chosen = &node().addComponent<MockPurchaseWorker>();
    else
        chosen = &node().addComponent<StorePurchaseWorker>();
    purchaseWorker = chosen;
    chosen->gameState = gameState_;
    eng::logInfo("PurchaseManager: {} chosen", mocks ? "MockPurchaseWorker" : "StorePurchaseWorker");
    return *chosen;
}

// Kept here as well as passed on, because the worker may not exist yet; chooseWorker then copies
// the kept pointer into the new worker.
void PurchaseManager::setGameState(db::GameState* gs) {
    gameState_ = gs;
    if (auto* w = purchaseWorker.get()) w->gameState = gs;
}

bool PurchaseManager::isMockPurchaseWorker() const {
    return dynamic_cast<const MockPurchaseWorker*>(purchaseWorker.get()) != nullptr;
}

void PurchaseManager::initialise(const std::vector<const db::propSO::ShopOffer*>& offers) {
    chooseWorker().initialise(offers);
    if (!waitingForReady_) eng::spawn(reportReady(this));
}

eng::Task<> PurchaseManager::reportReady(eng::Handle<PurchaseManager> self) {
    self->waitingForReady_ = true;
    while (self && !(self->purchaseWorker && self->purchaseWorker->isInitialized())) co_await eng::nextFrame();
    if (!self) co_return;
    self->waitingForReady_ = false;
    if (self->ready_) co_return;
    self->ready_ = true;
    eng::logInfo("PurchaseManager is ready");
    signals::PurchaseManagerSetReadySignal::dispatch();
}

// purchaseFromStore also uses this as its test for a product that can be bought: no result means
// the purchase is refused before the worker is asked.
std::optional<platform::StoreProduct> PurchaseManager::GetProductLocalizedData(const std::string& productId) const {
    const auto* w = purchaseWorker.get();
    if (!w) return std::nullopt;
    const auto data = w->GetProductLocalizedData(productId);
    if (!data.found) return std::nullopt;
    return platform::StoreProduct{productId, data.price, data.isoCurrencyCode, data.localizedPriceString};
}

// Clears busy_ itself, so BusyGuard finds nothing left to do when the coroutine ends.
void PurchaseManager::PaymentSucceededActionHandler() {
    wasPaymentSuccessful = true;
    busy_ = false;
    ui::ThrobberPopup::SetBusy(false, onBusy);
}

void PurchaseManager::PaymentFailedActionHandler() {
    wasPaymentSuccessful = false;
    busy_ = false;
    ui::ThrobberPopup::SetBusy(false, onBusy);
}

eng::Task<std::optional<platform::StorePurchase>> PurchaseManager::purchaseFromStore(std::string productId) {
    auto* worker = purchaseWorker.get();
    if (!ready_ || !worker) {
        eng::logError("Purchase manager is not ready");
        co_return std::nullopt;
    }
    // Refused before the spinner: a second one would outlive the purchase that hides the first.
    if (busy_ || worker->isPurchasingInProgress()) {
        eng::logInfo("CAN'T PURCHASE. ALREADY INPROGRESS");
        eng::logInfo("CAN'T make purchase");
        co_return std::nullopt;
    }
    if (!GetProductLocalizedData(productId)) {
        eng::logError("store: unknown product '{}'", productId);
        co_return std::nullopt;
    }
    eng::Handle<PurchaseManager> self(this);
    wasPaymentSuccessful = false;
    busy_ = true;
    ui::ThrobberPopup::SetBusy(true, onBusy);
    BusyGuard guard{self, [self] {
                        if (self->busy_) self->PaymentFailedActionHandler();
                    }};
    eng::logInfo("Processing payment...");
    const bool requested = co_await worker->purchaseIfCan(
        productId, eng::whileAlive(self, &PurchaseManager::PaymentSucceededActionHandler),
        eng::whileAlive(self, &PurchaseManager::PaymentFailedActionHandler));
    // The wait may have outlived the manager or its worker, so both are checked and the raw worker
    // pointer is fetched again instead of being reused.
    if (!self || !self->purchaseWorker) co_return std::nullopt;
    worker = self->purchaseWorker.get();
    if (!requested) {
        eng::logInfo("CAN'T make purchase");
        co_return std::nullopt;
    }
    // With the mock, a true answer is not yet taken as the outcome: three seconds of real time
    // pass, then the wait goes on until the status leaves UNDEFINED or the manager or worker is
    // gone.
    if (self->isMockPurchaseWorker()) {
        co_await eng::delayRealtime(3.0);
        co_await eng::waitUntil([self] {
            return !self || !self->purchaseWorker ||
                   self->purchaseWorker->lastPurchaseStatus != APurchaseWorker::PURCHASE_STATUS::UNDEFINED;
        });
        if (!self || !self->purchaseWorker) co_return std::nullopt;
        worker = self->purchaseWorker.get();
    }
    const auto& paid = worker->lastPurchase;
    // All three conditions are needed. If "gems_a" was asked for and lastPurchase holds "gems_b",
    // the caller gets none even though a payment was recorded.
    if (!self->wasPaymentSuccessful || !paid || paid->productId != productId) {
        eng::logInfo("FAILED PAYMENT");
        co_return std::nullopt;
    }
    eng::logInfo("SUCCESSFUL PAYMENT");
    co_return paid;
}

std::vector<platform::StorePurchase> PurchaseManager::unconfirmed() {
    auto* w = purchaseWorker.get();
    return w ? w->unconfirmed() : std::vector<platform::StorePurchase>{};
}

void PurchaseManager::confirm(const std::string& transactionId) {
    if (auto* w = purchaseWorker.get()) w->confirm(transactionId);
}

bool PurchaseManager::validate(const std::string& receipt) {
    auto* w = purchaseWorker.get();
    return w && w->validate(receipt);
}

}  // namespace quorbel::qarn::shop
