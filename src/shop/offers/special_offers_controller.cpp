/*
 * Chooses the next special offer and runs the separate loop of sale and pause for the non-paying
 * offer. Special offers come from starter, regular and paying cycles, each with its position saved
 * in a cycle row. UpdateCurrentSpecialOffer picks the cycle, the SetNext methods work out the
 * position, and SetCurrentSpecialOffer saves it and announces the offer. The updating_ flag is
 * raised when a choice begins and falls when the offer's timer starts or the choice ends with
 * nothing; until then UpdateCurrentSpecialOffer returns at once.
 */
#include "shop/offers/special_offers_controller.hpp"

#include <algorithm>

#include "engine/async/scheduler.hpp"
#include "engine/core/log.hpp"
#include "shop/shop_signals.hpp"
#include "shop/shop_system.hpp"
#include "state/config/records.hpp"
#include "state/game_state.hpp"

namespace quorbel::qarn::shop {

namespace {

// Waits frame by frame until both the save and the shop are ready. `alive` is tested before `shop`
// is touched, because the controller may be destroyed between two frames.
eng::Task<> scheduleWhenPrepared(SpecialOffersController* self, ShopSystem* shop, std::weak_ptr<bool> alive,
                                 std::function<void()> run) {
    while (!alive.expired() && !(shop->gameState && shop->shopIsPrepared)) co_await eng::nextFrame();
    // The loop ends either because the shop is ready or because the controller is gone, so this
    // has to be asked again.
    if (!alive.expired()) run();
    (void)self;
}

}  // namespace

void SpecialOffersController::enable() {
    connections_.clear();
    connections_.push_back(
        signals::ShopBlockSpecialOfferTimerCompleteSignal::connect([this](const db::orm::QarnTimer&) {
            // An owed paying offer goes ahead of the normal choice and skips the pause.
            if (shop_.gameState && shop_.gameState->getPayingOfferIsPending()) {
                SwitchToPayingCycle();
                return;
            }
            // The choice comes after a pause, so the second handler of this signal looks at the
            // active offer before a new one is chosen.
            eng::spawn(chooseAfterPause(this, alive_));
        }));
    connections_.push_back(signals::ShopBlockSpecialOfferTimerCompleteSignal::connect(
        [this](const db::orm::QarnTimer&) { ShopBlockSpecialOfferTimerCompleteSignalHandler(); }));
    connections_.push_back(signals::ShopHideSignal::connect(
        [this](bool anyPurchaseMade) { ShopPopupIsHiddenSignalHandler(anyPurchaseMade); }));
    connections_.push_back(signals::SpecialOfferTimerStarted::connect([this] { updating_ = false; }));
    // The switch is read once here; turning the non-paying offer on later needs another enable()
    // for the handlers below.
    if (!shop_.nonpayingOfferEnabled()) return;
    connections_.push_back(
        signals::NonpayingOfferCooldownTimerCompleteSignal::connect([this](const db::orm::QarnTimer&) {
            // The end of the pause does not start the sale. It only leaves a mark that
            // ShopPopupIsHiddenSignalHandler acts on when the shop closes.
            if (GetNonpayingOfferIsAvailable()) SetNonpayingTimerStartIsPending(true);
        }));
    connections_.push_back(signals::NonpayingOfferTimerCompleteSignal::connect([this](const db::orm::QarnTimer&) {
        if (GetNonpayingOfferIsAvailable()) AskToStartNonPayingCooldownTimer();
    }));
}

bool SpecialOffersController::GetNonpayingOfferIsAvailable() const {
    if (!shop_.nonpayingOfferEnabled() || !shop_.gameState || !shop_.shopConf->offerNonpaying) return false;
    // One real-money purchase is enough to take the player out of the non-paying loop.
    return shop_.gameState->getRealCurrencyPurchaseCount() == 0;
}

bool SpecialOffersController::GetNonpayingOfferStartConditionIsMet() const {
    // The limit itself does not qualify: with 50 configured, 49 gems meet the condition and 50 do
    // not.
    return shop_.gameState && shop_.gameState->gems() < shop_.shopConf->nonpayingOfferGemsAmountCount;
}

bool SpecialOffersController::GetNonpayingOfferTimerIsActive() const {
    return shop_.isTimerInProgressByConsumerName(ShopSystem::kNonpayingOfferTimer);
}

void SpecialOffersController::SetNonpayingTimerStartIsPending(bool pending) {
    if (shop_.nonpayingOfferEnabled() && shop_.gameState)
        shop_.gameState->setNonpayingTimerStartIsPending(pending ? "True" : "False");
}

bool SpecialOffersController::GetNonpayingTimerStartIsPending() const {
    return shop_.gameState && shop_.gameState->getNonpayingTimerStartIsPending();
}

void SpecialOffersController::ShopPopupIsHiddenSignalHandler(bool anyPurchaseMade) {
    if (!shop_.nonpayingOfferEnabled() || anyPurchaseMade || GetNonpayingOfferTimerIsActive()) return;
    // The pending mark survives a refusal for too many gems, so the next closing of the shop tries
    // again.
    if (!GetNonpayingOfferStartConditionIsMet() || !GetNonpayingTimerStartIsPending()) return;
    AskToStartNonPayingOffer();
}

void SpecialOffersController::AskToStartNonPayingOffer() {
    if (!shop_.nonpayingOfferEnabled()) return;
    // If the timer does not start, the pending mark is left set and a later closing can repeat the
    // attempt.
    if (!shop_.startTimerOfKind(ShopSystem::kNonpayingOfferTimer)) return;
    eng::logInfo("non-paying offer: on sale");
    signals::NonpayingOfferTimerStartedSignal::dispatch();
    SetNonpayingTimerStartIsPending(false);
}

void SpecialOffersController::AskToStartNonPayingCooldownTimer() {
    if (!shop_.nonpayingOfferEnabled() ||
        shop_.isTimerInProgressByConsumerName(ShopSystem::kNonpayingOfferCooldownTimer))
        return;
    // Reached only when no pause is running, so repeated calls do not start it over.
    if (shop_.startTimerOfKind(ShopSystem::kNonpayingOfferCooldownTimer))
        eng::logInfo("non-paying offer: pause before the next one");
}

void SpecialOffersController::ShopBlockSpecialOfferTimerCompleteSignalHandler() {
    // A regular offer (or the last starter pack) ran out unbought: the non-paying loop may begin.
    const auto active = shop_.getActiveSpecialOffer(false);
    if (!active) return;
    const auto* so = shop_.GetSpecialOfferConfigByOfferID(active->conf->name);
    if (!so) return;
    const auto* last = shop_.shopConf->lastStarterPackConf;
    const bool lastPack = last && last->name == so->name;
    // Earlier starter packs are left out, because another pack may still follow them. A running
    // non-paying sale is left alone too, as its own end starts the pause.
    if ((lastPack || !IsStarterPack(so->name)) && GetNonpayingOfferIsAvailable() && !GetNonpayingOfferTimerIsActive())
        AskToStartNonPayingCooldownTimer();
}

// Static, with the controller passed in, because the coroutine can outlive it; `self` is used only
// right after `alive` has been checked.
eng::Task<> SpecialOffersController::chooseAfterPause(SpecialOffersController* self, std::weak_ptr<bool> alive) {
    co_await eng::delayRealtime(1.f);
    // A timer that ran out while the game was closed completes before the shop has its blocks.
    while (!alive.expired() && !self->shop_.shopIsPrepared) co_await eng::nextFrame();
    if (!alive.expired()) self->UpdateCurrentSpecialOffer();
}

// Builds a fresh copy on each call. The fallback name keeps the saved row reachable when the
// configuration lacks the cycle, and an id other than regular or paying yields the starter packs.
SpecialOffersController::Cycle SpecialOffersController::cycle(int id) const {
    const auto* conf = shop_.shopConf;
    auto fromConf = [](const SpecialOfferCycle* c, const char* fallback) {
        Cycle out{c ? c->name : fallback, {}};
        if (c)
            for (const auto* o : c->_specialOffers)
                if (o) out.offers.push_back(o);
        return out;
    };
    if (id == regular) return fromConf(conf ? conf->regularSpecialOffersCycle : nullptr, "regularSpecialOffersCycle");
    if (id == paying) return fromConf(conf ? conf->payingSpecialOffersCycle : nullptr, "payingSpecialOffersCycle");
    Cycle packs = fromConf(conf ? conf->starterPackOffersCycle : nullptr, "starterPackOffersCycle");
    // The configuration supplies only the row name here; the packs themselves come from
    // starterPacks_.
    packs.offers = starterPacks_;
    return packs;
}

int SpecialOffersController::indexIn(const Cycle& c, const std::string& name) const {
    for (std::size_t i = 0; i < c.offers.size(); ++i)
        if (c.offers[i]->name == name) return static_cast<int>(i);
    return -1;
}

bool SpecialOffersController::IsStarterPack(const std::string& name) const {
    // Goes by the name and not by the cycle, so a pack that was taken out of its cycle still
    // counts as one.
    return name.find("starterpack") != std::string::npos;
}
bool SpecialOffersController::IsPayingOffer(const std::string& name) const { return indexIn(cycle(paying), name) >= 0; }
bool SpecialOffersController::IsRegularOffer(const std::string& name) const {
    return indexIn(cycle(regular), name) >= 0;
}
int SpecialOffersController::GetSOPositionInCycle(int cycleId, const std::string& name) const {
    return indexIn(cycle(cycleId == regular || cycleId == paying ? cycleId : starterPacks), name);
}

void SpecialOffersController::AskToStartSpecialOfferTimerOnStart() {
    eng::spawn(scheduleWhenPrepared(this, &shop_, alive_, [this] {
        auto& gs = *shop_.gameState;
        // Done before the timers are read, since dropping an offer already leads to a new choice.
        if (const auto active = shop_.getActiveSpecialOffer(false)) CheckIfOfferToBeAborted(active);
        const bool selling = shop_.isTimerInProgressByConsumerName(ShopSystem::kSpecialOfferTimer);
        const bool held = shop_.isTimerInProgressByConsumerName(ShopSystem::kSpecialOfferCooldownTimer);
        const auto* block = shop_.firstBlockOfType(BlockType::SPECIALOFFER);
        // A running sale or pause must not be replaced by a new choice.
        if (!block || block->offers.empty() || selling || held) return;
        // A paying offer owed without its pause timer (the game was closed in the moment between
        // the purchase and the pause) starts now rather than never.
        if (gs.getPayingOfferIsPending()) {
            SwitchToPayingCycle();
            return;
        }
        UpdateCurrentSpecialOffer();
    }));
}

void SpecialOffersController::CheckIfOfferToBeAborted(const ShopOfferPtr& active) {
    const auto* so = shop_.GetSpecialOfferConfigByOfferID(active->conf->name);
    if (!so) return;
    // Belonging to any one of the cycles is enough to keep the offer.
    for (int id : {starterPacks, paying, regular})
        if (indexIn(cycle(id), so->name) >= 0) return;
    eng::logInfo("special offer {} belongs to no cycle any more: dropped", so->name);
    // Cleared before choosing, because UpdateCurrentSpecialOffer looks up the active offer again.
    // The shown mark goes too: with no saved row, it would make SetNextStarterPackOffer treat the
    // packs as finished.
    shop_.ClearSpecialOfferOnTimerCompleted();
    shop_.gameState->setStarterPackWasShown(false);
    UpdateCurrentSpecialOffer();
}

void SpecialOffersController::UpdateCurrentSpecialOffer() {
    if (updating_) return;
    updating_ = true;
    auto& gs = *shop_.gameState;
    const bool purchased = gs.getSpecialOfferIsPurchased();
    const auto current = shop_.getActiveSpecialOffer(true);
    const std::string name = current ? current->conf->name : std::string();
    const auto payingCycle = cycle(paying);
    // With three paying offers, index 2 leads back to the regular cycle, while 0 and 1 go on to
    // the checks below.
    if (current && IsPayingOffer(name) && indexIn(payingCycle, name) == static_cast<int>(payingCycle.offers.size()) - 1)
        SetRegularOfferAfterPayingCycle();
    else if (current && (purchased || !IsStarterPack(name)))
        SetNextRegularSpecialOffer(current, IsPayingOffer(name) ? paying : regular);
    else if (!current && purchased)
        SetNextRegularSpecialOffer(nullptr, regular);
    else
        SetNextStarterPackOffer(current);
}

void SpecialOffersController::SetNextStarterPackOffer(const ShopOfferPtr& current) {
    auto& gs = *shop_.gameState;
    const auto packs = cycle(starterPacks);
    const auto row = gs.getCycle(packs.rowName);
    int pos = -1;
    // The saved row wins over the active offer, which only helps when no row exists.
    if (row)
        pos = row->position;
    else if (current)
        pos = indexIn(packs, current->conf->name);
    if (!row && gs.getStarterPackWasShown()) {
        gs.setAdsIsUnlocked(true);  // a save from before cycle rows were kept: its starter packs are over
    } else if (pos < static_cast<int>(packs.offers.size()) - 1) {
        // With nothing known the position is -1 and the first pack is chosen; with three packs, 1
        // leads to 2.
        SetCurrentSpecialOffer(starterPacks, pos + 1);
        return;
    }
    // Also reached when there are no packs at all, as -1 is then not below the last index.
    SetNextRegularSpecialOffer(current, regular);
}

void SpecialOffersController::SetNextRegularSpecialOffer(const ShopOfferPtr& current, int target) {
    auto& gs = *shop_.gameState;
    auto c = cycle(target);
    int position = -1;
    const auto row = gs.getCycle(c.rowName);
    if (!row && current) position = indexIn(c, current->conf->name);
    if (row) position = row->position;
    // Created only after the lookup above, which must still be able to tell that no position was
    // saved.
    gs.getExistentOrCreateNewCycle(c.rowName);
    // In a cycle of four, 1 leads to 2, while 3 takes one of the branches below.
    if (position < static_cast<int>(c.offers.size()) - 1) {
        ++position;
    } else if (target == paying) {
        // The paying cycle does not wrap: past its end the regular cycle starts from its first
        // offer.
        target = regular;
        position = 0;
    } else {
        position = 0;
    }
    SetCurrentSpecialOffer(target, position);
}

void SpecialOffersController::SetRegularOfferAfterPayingCycle() {
    auto& gs = *shop_.gameState;
    // Where the regular cycle resumes depends on the last purchase and not on the regular row's
    // saved position.
    const auto [cycleId, position] = shop_.GetLastPurchasedSpecialOfferInfo();
    const auto c = cycle(regular);
    const auto row = gs.getExistentOrCreateNewCycle(c.rowName);
    if (cycleId == starterPacks) {
        SetCurrentSpecialOffer(regular, 0);
    } else if (cycleId == regular) {
        // In a cycle of four, a purchase at 1 resumes at 2 and one at 3 wraps to 0. A cycle of
        // exactly two restarts at 0.
        const int next = c.offers.size() == 2 ? 0 : position + 1;
        SetCurrentSpecialOffer(regular, next < static_cast<int>(c.offers.size()) ? next : 0);
    } else {
        eng::logInfo("special offers: paying cycle over without a known purchase; choosing nothing");
        // No offer is announced here, so no timer start would lower the flag, and later choices
        // would be turned away.
        finishUpdate();
    }
    (void)row;
}

void SpecialOffersController::SwitchToPayingCycle() {
    // Set without testing it first, so an owed paying offer goes through even while another choice
    // is under way. The cycle starts at 0 whatever its row says.
    updating_ = true;
    SetCurrentSpecialOffer(paying, 0);
}

void SpecialOffersController::SetCurrentSpecialOffer(int cycleId, int position) {
    auto& gs = *shop_.gameState;
    auto c = cycle(cycleId);
    if (c.offers.empty() && cycleId != regular) {
        eng::logError("special offers: cycle {} is empty; the regular cycle goes on", c.rowName);
        // The debt is cancelled, or the next timer to run out would lead back to the empty cycle.
        gs.setPayingOfferIsPending(false);
        cycleId = regular;
        position = 0;
        c = cycle(regular);
    }
    // An empty regular cycle also ends here, since position 0 is not below a size of 0.
    if (position < 0 || position >= static_cast<int>(c.offers.size())) {
        eng::logError("special offers: no offer at {} of {}; choosing nothing", position, c.rowName);
        finishUpdate();
        return;
    }
    const auto row = gs.getExistentOrCreateNewCycle(c.rowName);
    // Saved before the signal goes out, so listeners already find the new position in the save. On
    // this path updating_ stays set until the offer's timer starts.
    gs.updateCycle(row.ID, position);
    currentSpecialOffer_ = c.offers[static_cast<std::size_t>(position)];
    eng::logInfo("special offers: next is {} ({} #{})", currentSpecialOffer_->name, c.rowName, position);
    signals::SpecialOfferWasUpdatedSignal::dispatch(currentSpecialOffer_);
}

void SpecialOffersController::finishUpdate() { updating_ = false; }

}  // namespace quorbel::qarn::shop
