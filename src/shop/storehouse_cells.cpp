/*
 * Sells storehouse places one after another: the number already bought, kept in the game state,
 * picks the next offer, and each purchase raises it by one. Buying checks the gems, then that the
 * offer is the next one, then commits the change, and only afterwards reports it and signals the
 * new amount. Without a game state nothing is offered or sold.
 */
#include <algorithm>

#include "core/game_play_statistics.hpp"
#include "engine/core/log.hpp"
#include "shop/shop_signals.hpp"
#include "shop/shop_system.hpp"
#include "state/config/records.hpp"
#include "state/game_state.hpp"

namespace quorbel::qarn::shop {

using BlockType = db::propSO::ShopBlock::BlockType;

std::int32_t ShopSystem::getCurrentCellsPurchasedCount() const {
    return gameState ? gameState->getCurrentCellsPurchasedCount() : 0;
}

const db::StorehouseCellOffer* ShopSystem::GetStorehouseCellPurchaseAvailable() const {
    if (!gameState) return nullptr;
    const auto bought = getCurrentCellsPurchasedCount();
    if (bought >= static_cast<std::int32_t>(storehouseCellOffers.size())) return nullptr;
    // With 2 places bought this looks for cellNumber 3, so the order of the list does not matter,
    // and a gap in the numbers ends the sale.
    const auto it = std::find_if(storehouseCellOffers.begin(), storehouseCellOffers.end(),
                                 [&](const auto* o) { return o && o->cellNumber == bought + 1; });
    if (it == storehouseCellOffers.end()) return nullptr;
    // A task without a row counts as not completed.
    if (const auto* task = (*it)->visibleSinceTask) {
        const auto row = gameState->getTask(task->name);
        if (!row || !row->isCompleted) return nullptr;
    }
    return *it;
}

// Until the first place is taken the price is 0, whatever the offer says.
std::int32_t ShopSystem::storehouseCellPrice(const db::StorehouseCellOffer& offer) const {
    return gameState && gameState->getFreeInventoryCellWasBought() ? offer.costGems : 0;
}

bool ShopSystem::buyStorehouseCell(const db::StorehouseCellOffer& offer) {
    if (!gameState) return false;
    // Gems first: a player short of them is sent to the shop even for a place not yet open.
    const auto price = storehouseCellPrice(offer);
    if (gameState->gems() < price) {
        eng::logInfo("CAN'T BUY. NOT ENOUGH gems");
        signals::ShowShopWithMessageSignal::dispatch(BlockType::GEMS, glm::vec3(0), InfoMessageType::mergeField);
        return false;
    }
    // Compared by address: the caller must pass the record from the list, since a copy with equal
    // fields is refused.
    if (GetStorehouseCellPurchaseAvailable() != &offer) {
        eng::logInfo("storehouse place {} is not for sale now", offer.name);
        return false;
    }
    {
        // The gems, the free place and the count go together or not at all.
        auto action = gameState->beginAction();
        if (price > 0) {
            db::PlayerProfileDiff diff;
            diff.gems = -price;
            diff.GPS_isShouldLogThisChange = true;
            diff.GPS_changeSource = offer.name;
            diff.GPS_spendAction = db::BalanceSpendAction::shop_buy;
            gameState->commitChangeToPlayerProfile(diff, true, true);
        }
        gameState->setFreeInventoryCellWasBought(true);
        gameState->setCurrentCellsPurchasedCount(std::to_string(getCurrentCellsPurchasedCount() + 1));
        action.done();
    }
    // The price was worked out before the flag was set, so a free place is reported as 0.
    services::GamePlayStatistics::InventoryCellBuy(price);
    signals::StorehouseCellAmountUpdatedSignal::dispatch();
    return true;
}

}  // namespace quorbel::qarn::shop
