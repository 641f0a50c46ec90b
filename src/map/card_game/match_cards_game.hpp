#pragma once
// The card game in its popup. Pairs of chips lie face down; the player opens two cards a turn.
// A pair is taken off the table and puts one chip of the next level into the pocket; a miss uses
// a move. With the free moves gone the player may buy one more at a time for gems (up to the
// level's cap); the game ends when every pair is found, no move can be bought, or the player
// leaves. Closing the popup announces the end once.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/tween.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::db {
struct Chip;
struct MatchCardLevelConfig;
struct MiniGameBuilding;
}  // namespace quorbel::qarn::db

namespace quorbel::qarn::map {

class MatchCardController;
class MatchGameField;

class MatchCardsGame : public eng::Component {
public:
    static constexpr const char* NAME = "MatchGamePopup";
    float tryMatchCardsDelayInSec = 1.0f;

    static MatchCardsGame* open(const db::MiniGameBuilding& building, bool buildingWasUpgraded);
    /// The deal: `majorCount` major chips then distinct minor ones up to `pairSlotsAmount`, each on
    /// two cards, in a random order.
    static std::vector<const db::Chip*> GetRandomChipList(const db::MatchCardLevelConfig& level);

    void load(const eng::Props& props) override;
    /// False (and the popup closes) when the building's level or its table is missing.
    bool Init(const db::MiniGameBuilding& building, bool buildingWasUpgraded);
    const db::MiniGameBuilding* building() const { return building_; }

    bool flipsBlocked() const { return flipsBlocked_; }
    /// A card asks to be opened this turn; false for a third card.
    bool OpenCard(MatchCardController& card);
    int misses() const { return misses_; }
    int pairsFound() const { return pairs_; }
    int movesBought() const { return bought_; }
    int movesLeft() const;
    std::int32_t GetAttemptPurchasePrice() const;
    void OnAttemptBought();
    void FinishGame();
    void ShowExitPopup();
    const std::vector<std::string>& winChips() const { return winChips_; }
    /// The cards dealt this game, in table order.
    const std::vector<eng::Handle<MatchCardController>>& cards() const { return cards_; }
    /// Shows the table of this game; after an upgrade the previous, smaller one leaves first.
    void ShowField(MatchGameField& current, MatchGameField* previous);
    /// The outgoing table has hidden: what was to follow it runs, once.
    void OnHideAnimationFinished();

protected:
    void onEnable() override;
    void onDisable() override;
    void onUpdate(float dt) override;

private:
    enum class Phase { Idle, Turn, Judging, AfterMatch, Buying, Over };
    void TryPlayRound();
    void WinRound();
    /// The prize comes up over the table, the pocket icon rises to take it, and both go back.
    void WinRoundRoutine(MatchCardController& first, MatchCardController& second, const std::string& prize);
    void FlipAllBack();
    void UpdateAttemptsLeft(int value);
    void ShowBuyAttemptPopup();

    const db::MiniGameBuilding* building_ = nullptr;
    const db::MatchCardLevelConfig* level_ = nullptr;
    std::vector<eng::Handle<MatchCardController>> cards_;
    eng::Handle<MatchCardController> first_, second_;
    std::vector<std::string> winChips_;
    int misses_ = 0, pairs_ = 0, bought_ = 0;
    bool flipsBlocked_ = true;
    bool closedAnnounced_ = false;
    Phase phase_ = Phase::Idle;
    float wait_ = 0, labelWait_ = -1;
    eng::Handle<eng::Label> title_, movesLabel_, pairsLabel_;
    eng::Handle<eng::Button> close_;
    eng::Handle<eng::Image> winChip_;
    eng::Handle<eng::Node> winChipTopEffect_, shopIcon_, shopIconDestination_;
    eng::Handle<eng::Animator> attemptsLeftAnimator_;
    eng::Tween mergeAnimationSequence_;
    eng::Handle<MatchGameField> currentField_;
    std::function<void()> callbackHideComplete_;
    eng::Connection closeClick_;
};

}  // namespace quorbel::qarn::map
