/*
 * Walks the player's orders and collects chips for the next flash sale until the wanted number is
 * reached or the orders run out. Game data comes in through the `sources` callbacks, and
 * GetNewFlashSaleChips drives the pass while the private helpers judge one candidate at a time.
 * Those helpers read currentFlashSaleChips_ while it is still growing, so the member has to stay
 * in step with the local pick list until the final shuffle.
 */
#include "shop/offers/flash_sale_offers_controller.hpp"

#include <algorithm>
#include <random>
#include <utility>

#include "state/config/records.hpp"

namespace quorbel::qarn::shop {

namespace {

bool contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

// Levels are one-based positions in the hierarchy, which leaves 0 to mean that the chip is not in
// it.
int levelIn(const db::Hierarchy& h, const std::string& chip) {
    for (std::size_t i = 0; i < h.chips.size(); ++i)
        if (h.chips[i] && h.chips[i]->name == chip) return static_cast<int>(i) + 1;
    return 0;
}

}  // namespace

template <class T>
std::vector<T> FlashSaleOffersController::ShuffleList(const std::vector<T>& list) const {
    // Without a seed source each shuffle starts from 0, so lists of equal length are reordered in
    // the same way.
    std::mt19937 random(sources.seed ? sources.seed() : 0u);
    // Equal keys keep their order: the sort breaks ties by the original index.
    std::vector<std::pair<unsigned, std::size_t>> keyed;
    keyed.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) keyed.emplace_back(random(), i);
    std::sort(keyed.begin(), keyed.end());
    std::vector<T> out;
    out.reserve(keyed.size());
    for (const auto& [key, i] : keyed) out.push_back(list[i]);
    return out;
}

std::vector<std::string> FlashSaleOffersController::GetNewFlashSaleChips() {
    // Emptied first because IsSameHierarchyChipsInList counts in this member; chips of the
    // previous sale would otherwise use up the hierarchy limit.
    currentFlashSaleChips_.clear();
    std::vector<std::string> picked;
    std::vector<std::string> exceptions;
    if (sources.currentOrders)
        for (const auto* order : sources.currentOrders())
            if (order)
                for (const auto& target : order->collectTargets) exceptions.push_back(target.chipTextID);
    const auto orders = sources.activeAndFollowingOrders
                            ? sources.activeAndFollowingOrders(static_cast<std::size_t>(followingOrdersDepth))
                            : std::vector<const db::propSO::Task*>{};
    for (const auto* order : orders) {
        if (!order) continue;
        for (const auto& target : ShuffleList(order->collectTargets)) {
            std::string candidate = target.chipTextID;
            bool secondPhase = false;
            // With the default of 2, the first two picks are order targets as they stand; from the
            // third on, a level 5 target is tried as level 4. A target with no lower level stays
            // as it is and is then refused if a current order asks for it.
            if (static_cast<int>(picked.size()) >= sameAsTargetLevelChipCount) {
                secondPhase = true;
                const auto lower = lowerLevelChip(candidate);
                if (!lower.empty()) candidate = lower.front();
            }
            // A refusal only moves on to the next target of the same order, so an order with no
            // fitting target adds nothing.
            if (!IsChipMetCondition(candidate, exceptions, secondPhase, picked)) continue;
            picked.push_back(candidate);
            currentFlashSaleChips_.push_back(candidate);
            if (static_cast<int>(picked.size()) == flashSaleOffersCount) {
                currentFlashSaleChips_ = ShuffleList(picked);
                return currentFlashSaleChips_;
            }
            break;  // one chip at most per order
        }
    }
    currentFlashSaleChips_ = ShuffleList(picked);
    return currentFlashSaleChips_;
}

std::vector<std::string> FlashSaleOffersController::lowerLevelChip(const std::string& chip) const {
    const auto* h = sources.hierarchyOf ? sources.hierarchyOf(chip) : nullptr;
    if (!h) return {};
    // Level 3 with a difference of 1 gives 2, read at index 1 below.
    const int lower = levelIn(*h, chip) - secondIterationChipLevelDiff;
    if (lower <= 0 || lower > static_cast<int>(h->chips.size()) || !h->chips[lower - 1]) return {};
    return {h->chips[lower - 1]->name};
}

bool FlashSaleOffersController::IsChipMetCondition(const std::string& chip, const std::vector<std::string>& exceptions,
                                                   bool secondPhase, const std::vector<std::string>& picked) const {
    if (contains(picked, chip)) return false;
    if (sources.unlockedBoardChips && contains(sources.unlockedBoardChips(), chip)) return false;
    if (sources.storedChips && contains(sources.storedChips(), chip)) return false;
    if (!IsExistingOffer(chip)) return false;
    if (IsSameHierarchyChipsInList(chip)) return false;
    // Chips the current orders ask for are barred only in the second phase, since the first one
    // looks for exactly those.
    return !(secondPhase && contains(exceptions, chip));
}

bool FlashSaleOffersController::IsExistingOffer(const std::string& chip) const {
    const auto* block = sources.flashSaleBlock ? sources.flashSaleBlock() : nullptr;
    if (!block) return false;
    const auto offers = block->shopOffers();
    return std::any_of(offers.begin(), offers.end(), [&](const auto* o) { return o && o->chipTextID == chip; });
}

bool FlashSaleOffersController::IsSameHierarchyChipsInList(const std::string& chip) const {
    const auto* h = sources.hierarchyOf ? sources.hierarchyOf(chip) : nullptr;
    if (!h) return false;
    const auto same = std::count_if(currentFlashSaleChips_.begin(), currentFlashSaleChips_.end(),
                                    [&](const std::string& c) { return sources.hierarchyOf(c) == h; });
    // With the limit at 2, a third chip of one hierarchy is refused; a chip without a hierarchy is
    // not limited.
    return same >= sameChipHierarchyAmount;
}

}  // namespace quorbel::qarn::shop
