#pragma once
// Chooses the chips of the next flash sale from the player's orders: first chips exactly as the
// orders ask for them, then chips a level lower, one per order, never one the player already
// holds on the board, in the storehouse or in the pocket, and never more than a few of one
// hierarchy. The chosen list is also the block's display order; it lives in memory only.

#include <functional>
#include <string>
#include <vector>

namespace quorbel::qarn::db {
class GameState;
struct Hierarchy;
namespace propSO {
struct ShopBlock;
struct Task;
}  // namespace propSO
}  // namespace quorbel::qarn::db

namespace quorbel::qarn::shop {

class FlashSaleOffersController {
public:
    int secondIterationChipLevelDiff = 1;
    int sameAsTargetLevelChipCount = 2;
    int flashSaleOffersCount = 6;
    int followingOrdersDepth = 10;
    int sameChipHierarchyAmount = 2;

    /// What the controller reads of the game; the shop sets these.
    struct Sources {
        std::function<std::vector<const db::propSO::Task*>()> currentOrders;
        std::function<std::vector<const db::propSO::Task*>(std::size_t)> activeAndFollowingOrders;
        std::function<std::vector<std::string>()> unlockedBoardChips, storedChips;
        std::function<const db::Hierarchy*(const std::string&)> hierarchyOf;
        std::function<const db::propSO::ShopBlock*()> flashSaleBlock;
        std::function<unsigned()> seed;  // a fresh seed for each shuffle
    } sources;

    std::vector<std::string> GetNewFlashSaleChips();
    const std::vector<std::string>& GetCurrentFlashSaleChips() const { return currentFlashSaleChips_; }

private:
    bool IsChipMetCondition(const std::string& chip, const std::vector<std::string>& exceptions, bool secondPhase,
                            const std::vector<std::string>& picked) const;
    bool IsExistingOffer(const std::string& chip) const;
    bool IsSameHierarchyChipsInList(const std::string& chip) const;
    std::vector<std::string> lowerLevelChip(const std::string& chip) const;
    template <class T>
    std::vector<T> ShuffleList(const std::vector<T>& list) const;

    std::vector<std::string> currentFlashSaleChips_;
};

}  // namespace quorbel::qarn::shop
