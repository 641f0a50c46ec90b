#pragma once
// Keeps the state rows of the energy, boxes and daily-deals blocks in step with refreshes and
// purchases. The energy pack climbs a ladder of discounts, one step per purchase, starting free
// for a new player until a few free packs were taken in all; boxes are on sale from each refresh
// until bought once; daily advert deals get their allowance back at each refresh.

#include <cstdint>
#include <vector>

#include "core/shop_offer_data.hpp"
#include "engine/signals/signal.hpp"

namespace quorbel::qarn::shop {

class ShopSystem;

class ShopOfferStatesController {
public:
    explicit ShopOfferStatesController(ShopSystem& shop) : shop_(shop) {}

    /// Finds the boxes and the energy pack and prices the pack at the stored ladder step.
    void Configure();
    /// Listens to purchases and refreshes until `disable`.
    void enable();
    void disable() { connections_.clear(); }

    /// The energy refresh: the ladder restarts (free only while no free pack was ever taken).
    void RefreshEnergyBlockStates();
    void RefreshDailyDealsStates();
    void RefreshBoxesBlockStates();
    void UpdateNewBoxState(const db::propSO::ShopOffer* offer);
    void UpdateEnergyOfferSale(std::int32_t saleID);
    /// The energy advert offer's state row, when adverts are allowed.
    std::optional<db::orm::ShopOfferStateView> GetCurrentEnergyAdsOfferState();

    const db::propSO::ShopOffer* energyShopOffer() const { return energyShopOffer_; }
    const db::propSO::ShopOffer* energyAdsShopOffer() const;

private:
    void OnPurchaseCompletedSignalHandler(const ShopOfferPtr& offer);
    void UpdateEnergyBlockStatesOnPurchaseMade(const db::propSO::ShopOffer& offer);
    void UpdateEnergyOfferSaleOnPurchaseMade();
    void RefreshAdsEnergyOffersStates();
    void CreateAndSetActiveEnergyAdsOffer(const db::propSO::ShopOffer& offer);
    void markSoldAtFullPrice(BlockType block, const db::propSO::ShopOffer& offer);

    ShopSystem& shop_;
    std::vector<const db::propSO::ShopOffer*> boxesShopOffers_;
    const db::propSO::ShopOffer* energyShopOffer_ = nullptr;
    std::vector<eng::Connection> connections_;
};

}  // namespace quorbel::qarn::shop
