/*
 * Reacts to purchases and block refreshes by rewriting the saved offer states and the energy
 * pack's sale price, then signals the change so that listeners can redraw. Configure has to run
 * first, as it finds the energy pack and the boxes the other methods work on. The energy path is
 * the involved one: a purchase either repeats the free step, moves one step along the discount
 * ladder or ends the sale, and UpdateEnergyOfferSale is where a step is saved and turned into a
 * price.
 */
#include "shop/offers/shop_offer_states_controller.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "shop/shop_signals.hpp"
#include "shop/shop_system.hpp"
#include "state/game_state.hpp"

namespace quorbel::qarn::shop {

using db::propSO::ShopOffer;

void ShopOfferStatesController::enable() {
    connections_.clear();
    connections_.push_back(signals::OfferPurchaseCompletedSignal::connect(
        [this](const ShopOfferPtr& offer) { OnPurchaseCompletedSignalHandler(offer); }));
    connections_.push_back(signals::ShopOfferWasAddedToActiveBlockSignal::connect(
        [this](const ShopOffer* offer) { UpdateNewBoxState(offer); }));
    connections_.push_back(
        signals::AllShopOffersInBlockWereRefreshedSignal::connect([this](std::optional<BlockType> block) {
            // An empty optional does not compare equal to BOXES, so a refresh that names no block
            // leaves the boxes alone.
            if (block == BlockType::BOXES) RefreshBoxesBlockStates();
        }));
}

void ShopOfferStatesController::Configure() {
    // Both members point into the shop configuration, so they are dropped before the early return
    // and never outlast a configuration that has gone.
    boxesShopOffers_.clear();
    energyShopOffer_ = nullptr;
    const auto* conf = shop_.shopConf;
    if (!conf || !shop_.gameState) return;
    const auto* boxes = shop_.firstBlockOfType(BlockType::BOXES);
    const auto* energy = shop_.firstBlockOfType(BlockType::ENERGY);
    for (const auto* offer : conf->shopOffers) {
        if (!offer || !offer->shopBlock) continue;
        if (boxes && boxes->canBeVisible && offer->shopBlock->blockType == BlockType::BOXES)
            boxesShopOffers_.push_back(offer);
        // The first energy offer in configuration order becomes the pack; later ones are ignored.
        if (energy && energy->canBeVisible && !energyShopOffer_ && offer->shopBlock->blockType == BlockType::ENERGY)
            energyShopOffer_ = offer;
    }
    // The sale price lives only on the configuration object, so it is worked out again from the
    // saved step.
    UpdateEnergyOfferSale(shop_.gameState->getEnergyOfferCurrentSaleID());
}

const ShopOffer* ShopOfferStatesController::energyAdsShopOffer() const {
    return shop_.shopConf ? shop_.shopConf->energyAdsShopOffer : nullptr;
}

// Step -1 means free, and 0 and up index the discount ladder. Both the save and the shop
// configuration must be present.
void ShopOfferStatesController::UpdateEnergyOfferSale(std::int32_t saleID) {
    auto& gs = *shop_.gameState;
    const auto& ladder = shop_.shopConf->energyOfferSalesValues;
    // A step outside the ladder is held at its ends; on an empty ladder every step is full price.
    if (saleID < -1) saleID = -1;
    // On a ladder of three steps, a saved step of 7 becomes 2.
    if (!ladder.empty() && saleID >= static_cast<std::int32_t>(ladder.size()))
        saleID = static_cast<std::int32_t>(ladder.size()) - 1;
    // Saved before the pack is checked, so the step is kept even when no energy pack is on show.
    gs.setEnergyOfferCurrentSaleID(std::to_string(saleID));
    if (!energyShopOffer_) return;
    float discount = 0.f;
    if (saleID == -1)
        discount = 100.f;
    else if (!ladder.empty())
        discount = static_cast<float>(ladder[static_cast<std::size_t>(saleID)]);
    auto& pack = const_cast<ShopOffer&>(*energyShopOffer_);  // the sale price is computed, not authored
    // A pack of 50 gems at a discount of 20 costs 80 * 50 / 100 = 40, and step -1 gives 0. The
    // cast drops the fraction: 25 gems at 30 come to 17.5 and sell for 17.
    pack.costGemsOnSale = static_cast<std::int32_t>((100.f - discount) * static_cast<float>(pack.costGems) / 100.f);
    signals::ShopOfferStateUpdatedSignal::dispatch(BlockType::ENERGY, pack.chipTextID);
}

void ShopOfferStatesController::RefreshEnergyBlockStates() {
    RefreshAdsEnergyOffersStates();
    if (!energyShopOffer_) return;
    auto& gs = *shop_.gameState;
    // The row is made if missing. The update after it matters for a row that already exists, such
    // as one whose flags were cleared past the end of the ladder.
    if (const auto state = gs.getExistentOrCreateNewShopOfferState(energyShopOffer_->name, energyShopOffer_->chipTextID,
                                                                   energyShopOffer_->amountAvailableForAds, true, true))
        gs.updateShopOfferState(state->propID, true, true);
    // A player who has taken even one free pack restarts at the first ladder step and not at the
    // free one.
    UpdateEnergyOfferSale(gs.getFreeEnergyPurchaseAmount() == 0 ? -1 : 0);
    signals::ShopBlockOffersUpdatedSignal::dispatch(BlockType::ENERGY);
}

void ShopOfferStatesController::RefreshAdsEnergyOffersStates() {
    const auto* advert = energyAdsShopOffer();
    if (!advert || !advert->adsAbleAndEnabled(shop_.adsAllowed())) return;
    auto& gs = *shop_.gameState;
    // The allowance is written again after the lookup so that an existing row is refilled as well.
    if (const auto state = gs.getExistentOrCreateNewShopOfferState(advert->name, advert->chipTextID,
                                                                   advert->amountAvailableForAds, true, true))
        gs.updateAmountAvailableForAdsOfShopOfferState(state->propID, advert->amountAvailableForAds);
}

void ShopOfferStatesController::CreateAndSetActiveEnergyAdsOffer(const ShopOffer& offer) {
    if (!offer.adsAbleAndEnabled(shop_.adsAllowed())) return;
    auto& gs = *shop_.gameState;
    if (const auto state = gs.getExistentOrCreateNewShopOfferState(offer.name, offer.chipTextID,
                                                                   offer.amountAvailableForAds, true, false))
        gs.updateAmountAvailableForAdsOfShopOfferState(state->propID, offer.amountAvailableForAds);
    signals::ShopBlockOffersUpdatedSignal::dispatch(BlockType::ENERGY);
}

std::optional<db::orm::ShopOfferStateView> ShopOfferStatesController::GetCurrentEnergyAdsOfferState() {
    const auto* advert = energyAdsShopOffer();
    // An empty result can mean that no advert offer may be shown, or that its row has not been
    // made yet.
    if (!advert || !advert->adsAbleAndEnabled(shop_.adsAllowed())) return std::nullopt;
    return shop_.gameState->getExistentShopOfferState(advert->name);
}

void ShopOfferStatesController::RefreshDailyDealsStates() {
    auto& gs = *shop_.gameState;
    // Only existing rows are refilled; a deal without a row is passed over and not given one.
    for (const auto* offer : shop_.shopConf->dailyDealsAdsShopOffers)
        if (offer)
            if (const auto state = gs.getExistentShopOfferState(offer->name))
                gs.updateAmountAvailableForAdsOfShopOfferState(state->propID, offer->amountAvailableForAds);
    signals::ShopBlockOffersUpdatedSignal::dispatch(BlockType::DAILYDEALS);
}

void ShopOfferStatesController::RefreshBoxesBlockStates() {
    auto& gs = *shop_.gameState;
    for (const auto* offer : boxesShopOffers_)
        if (const auto state = gs.getExistentShopOfferState(offer->name)) {
            gs.updateShopOfferState(state->propID, true, true);
            signals::ShopBlockOffersUpdatedSignal::dispatch(BlockType::BOXES);
        }
}

void ShopOfferStatesController::UpdateNewBoxState(const ShopOffer* offer) {
    if (!offer) return;
    auto& gs = *shop_.gameState;
    // The handler does not check the offer's block: a consumable record and a state row under the
    // offer's name decide whether anything is refreshed.
    if (!gs.getExistentConsumable(offer->name)) return;
    const auto state = gs.getExistentShopOfferState(offer->name);
    if (!state) return;
    gs.updateShopOfferState(state->propID, true, true);
    signals::ShopBlockOffersUpdatedSignal::dispatch(BlockType::BOXES);
}

void ShopOfferStatesController::OnPurchaseCompletedSignalHandler(const ShopOfferPtr& offer) {
    if (!offer || !offer->conf || !offer->conf->shopBlock || !shop_.gameState) return;
    switch (offer->conf->shopBlock->blockType) {
        case BlockType::ENERGY:
            UpdateEnergyBlockStatesOnPurchaseMade(*offer->conf);
            break;
        case BlockType::BOXES:
            markSoldAtFullPrice(BlockType::BOXES, *offer->conf);
            break;
        case BlockType::DAILYDEALS:
            markSoldAtFullPrice(BlockType::DAILYDEALS, *offer->conf);
            break;
        default:
            break;
    }
}

void ShopOfferStatesController::markSoldAtFullPrice(BlockType block, const ShopOffer& offer) {
    auto& gs = *shop_.gameState;
    const auto state = gs.getExistentShopOfferState(offer.name);
    // Without a row there is nothing to mark, and no update is signalled.
    if (!state) return;
    gs.updateIsOnSaleOfShopOfferState(state->propID, false);
    gs.updateIsNewOfShopOfferState(state->propID, false);
    signals::ShopOfferStateUpdatedSignal::dispatch(block, offer.name);
}

void ShopOfferStatesController::UpdateEnergyBlockStatesOnPurchaseMade(const ShopOffer& offer) {
    auto& gs = *shop_.gameState;
    // Advert offers leave here, so watching one does not move the pack along its ladder.
    if (offer.AdsAble) {
        // Called only when the row is missing, because it also writes the full allowance and would
        // undo what has been used of an existing one.
        if (!gs.getExistentShopOfferState(offer.name)) CreateAndSetActiveEnergyAdsOffer(offer);
        signals::SomeShopOffersInBlockWereRefreshedSignal::dispatch(BlockType::ENERGY);
        return;
    }
    if (!energyShopOffer_) return;
    const auto state = gs.getExistentShopOfferState(energyShopOffer_->name);
    if (!state) return;
    // The price decides what counts as free, so a ladder step with a discount of 100 is counted as
    // well as step -1.
    if (offer.costGemsOnSale == 0 && state->isOnSale) {
        const auto taken = gs.getFreeEnergyPurchaseAmount() + 1;
        gs.setFreeEnergyPurchaseAmount(std::to_string(taken));
        // With a maximum of 3, the first two free purchases stay at -1; the third brings the count
        // to 3 and falls through to the ladder, which moves to step 0.
        if (gs.getEnergyOfferCurrentSaleID() == -1 && taken < shop_.shopConf->maxFreeEnergyPurchaseAmount) {
            UpdateEnergyOfferSale(-1);
            return;
        }
    }
    UpdateEnergyOfferSaleOnPurchaseMade();
}

void ShopOfferStatesController::UpdateEnergyOfferSaleOnPurchaseMade() {
    auto& gs = *shop_.gameState;
    const auto step = gs.getEnergyOfferCurrentSaleID();
    const auto steps = static_cast<std::int32_t>(shop_.shopConf->energyOfferSalesValues.size());
    // On a three-step ladder purchases lead from -1 to 0, 1 and 2, and the next one ends the sale.
    // An empty ladder ends it straight from -1, since -1 < -1 is false. The saved step does not
    // change then; the row's flags carry the end of the sale.
    if (step < steps - 1) {
        UpdateEnergyOfferSale(step + 1);
        return;
    }
    // Past the last step the pack sells at full price until the next energy refresh.
    if (const auto state = gs.getExistentShopOfferState(energyShopOffer_->name))
        gs.updateShopOfferState(state->propID, false, false);
    signals::ShopOfferStateUpdatedSignal::dispatch(BlockType::ENERGY, energyShopOffer_->chipTextID);
}

}  // namespace quorbel::qarn::shop
