/*
 * Carries one purchase from request to answer: beginPurchase takes the lock and notes the product,
 * then one of the two settle methods records the status, frees the lock and runs the matching
 * action. Status and receipt are written before the action runs, so the action can read them.
 */
#include "shop/workers/a_purchase_worker.hpp"

#include "engine/core/log.hpp"

namespace quorbel::qarn::shop {

bool APurchaseWorker::setPurchaseActions(Action successAction, Action failAction) {
    if (isPurchasingInProgress()) return false;
    curPurchasingSuccessAction = std::move(successAction);
    curPurchasingFailAction = std::move(failAction);
    lastPurchaseStatus = PURCHASE_STATUS::UNDEFINED;
    return true;
}

bool APurchaseWorker::beginPurchase(const std::string& productId, Action successAction, Action failAction) {
    if (!setPurchaseActions(std::move(successAction), std::move(failAction))) {
        eng::logInfo("CAN'T PURCHASE. ALREADY INPROGRESS");
        return false;
    }
    requestedProduct = productId;
    // The old receipt is dropped only once the new request is accepted; a refused request leaves
    // the running purchase's data alone.
    lastPurchase.reset();
    return true;
}

void APurchaseWorker::resetPurchaseActions() {
    curPurchasingSuccessAction = nullptr;
    curPurchasingFailAction = nullptr;
    requestedProduct.clear();
}

void APurchaseWorker::settleSuccessful(platform::StorePurchase purchase) {
    lastPurchaseStatus = PURCHASE_STATUS::SUCCESSFUL;
    lastPurchase = std::move(purchase);
    // The action may start another purchase: the pair is taken before it runs.
    auto success = std::move(curPurchasingSuccessAction);
    resetPurchaseActions();
    if (success) success();
}

void APurchaseWorker::settleFailed() {
    lastPurchaseStatus = PURCHASE_STATUS::FAILED;
    auto fail = std::move(curPurchasingFailAction);
    resetPurchaseActions();
    if (fail) fail();
}

}  // namespace quorbel::qarn::shop
