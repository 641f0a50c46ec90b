/*
 * Declares the adapter through which code that knows just the port interface reaches the shop. It
 * holds a reference to the shop system and a registration that makes it findable as the port.
 */
#pragma once
// The shop's answer to what the folders below it ask (`core/shop_port.hpp`), registered for as
// long as this object lives; the composition root makes it beside the shop system.

#include "core/inject_service.hpp"
#include "core/shop_port.hpp"

namespace quorbel::qarn::shop {

// A declaration is enough for the reference below, so includers of this header do not pull in the
// shop system.
class ShopSystem;

class ShopSystemPort final : public ShopPort {
public:
    explicit ShopSystemPort(ShopSystem& system) : system_(system) {}
    // The registration is tied to this object's address, so the port must not be copied. Declaring
    // these also means that no move operations are generated.
    ShopSystemPort(const ShopSystemPort&) = delete;
    ShopSystemPort& operator=(const ShopSystemPort&) = delete;

    bool shopIsPrepared() const override;
    bool getShopIsReady() const override;
    const std::vector<ShopOfferPtr>& GetActiveFlashSaleOffersList() const override;
    std::optional<std::int32_t> blockSecondsLeft(BlockType block) const override;
    ShopOfferPtr getActiveSpecialOffer(bool includePurchased) override;
    eng::Task<BuyResult> buyOffer(ShopOfferPtr offer, PurchaseLocation location) override;
    std::int32_t getCurrentCellsPurchasedCount() const override;
    const db::StorehouseCellOffer* GetStorehouseCellPurchaseAvailable() const override;
    std::int32_t storehouseCellPrice(const db::StorehouseCellOffer& offer) const override;
    bool buyStorehouseCell(const db::StorehouseCellOffer& offer) override;
    bool IsShopVisible() const override;
    bool ScrollVisibleShopTo(BlockType block) override;
    void ShowShopAt(BlockType block, bool fromKickGenerator) override;
    bool ShowEnergyPopup(bool clickedOnEnergyWidget) override;
    void OfferDoubleCoins(const db::propSO::Task& order) override;

private:
    // Not owned: the shop system must outlive this port.
    ShopSystem& system_;
    // Declared last, so it is built after system_ is bound and destroyed before it.
    app::Registration<ShopPort> registration_{this};
};

}  // namespace quorbel::qarn::shop
