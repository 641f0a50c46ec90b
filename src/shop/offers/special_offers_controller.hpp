#pragma once
// Decides which special offer the shop runs next. It walks three ordered lists: the starter
// packs, the regular offers (repeated for ever) and the paying offers shown after a purchase;
// the position reached in each is stored as a cycle row named after the list, so the schedule
// survives restarts. The shop stocks the chosen offer, runs its sale timer and sells it.

#include <optional>
#include <string>
#include <vector>

#include "core/shop_offer_data.hpp"
#include "engine/async/task.hpp"
#include "engine/signals/signal.hpp"
#include "state/records/story.hpp"

namespace quorbel::qarn::shop {

class ShopSystem;

class SpecialOffersController {
public:
    enum CycleId { starterPacks = 0, paying = 1, regular = 2 };

    explicit SpecialOffersController(ShopSystem& shop) : shop_(shop) {}

    /// Listens to the sale timer and the shop until `disable`.
    void enable();
    void disable() { connections_.clear(); }

    /// Chooses an offer when none runs, none is held back and no paying offer is owed.
    void AskToStartSpecialOfferTimerOnStart();
    /// The starter packs the shop allows, in the block's order.
    void SetupSPCycleOffers(std::vector<const SpecialOffer*> offers) { starterPacks_ = std::move(offers); }

    bool IsStarterPack(const std::string& name) const;
    bool IsPayingOffer(const std::string& name) const;
    bool IsRegularOffer(const std::string& name) const;
    int GetSOPositionInCycle(int cycleId, const std::string& name) const;

    // ---- the non-paying offer: for players who never paid, after a shop visit without a purchase
    /// Switched on, configured, and no real-money purchase was ever made.
    bool GetNonpayingOfferIsAvailable() const;
    /// The player holds fewer gems than the threshold.
    bool GetNonpayingOfferStartConditionIsMet() const;
    bool GetNonpayingOfferTimerIsActive() const;
    /// Written only while the non-paying offer is switched on.
    void SetNonpayingTimerStartIsPending(bool pending);
    bool GetNonpayingTimerStartIsPending() const;
    void AskToStartNonPayingOffer();
    void AskToStartNonPayingCooldownTimer();

    const SpecialOffer* currentSpecialOffer() const { return currentSpecialOffer_; }
    bool updatingSOIsInProgress() const { return updating_; }
    /// The chosen offer could not be started: the schedule may choose again.
    void finishUpdate();

private:
    struct Cycle {
        std::string rowName;
        std::vector<const SpecialOffer*> offers;
    };
    Cycle cycle(int id) const;
    void ShopPopupIsHiddenSignalHandler(bool anyPurchaseMade);
    void ShopBlockSpecialOfferTimerCompleteSignalHandler();
    void CheckIfOfferToBeAborted(const ShopOfferPtr& active);
    void UpdateCurrentSpecialOffer();
    void SetNextStarterPackOffer(const ShopOfferPtr& current);
    void SetNextRegularSpecialOffer(const ShopOfferPtr& current, int target);
    void SetRegularOfferAfterPayingCycle();
    void SwitchToPayingCycle();
    void SetCurrentSpecialOffer(int cycleId, int position);
    int indexIn(const Cycle& c, const std::string& name) const;
    static eng::Task<> chooseAfterPause(SpecialOffersController* self, std::weak_ptr<bool> alive);

    ShopSystem& shop_;
    std::vector<const SpecialOffer*> starterPacks_;
    const SpecialOffer* currentSpecialOffer_ = nullptr;
    bool updating_ = false;
    std::vector<eng::Connection> connections_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quorbel::qarn::shop
